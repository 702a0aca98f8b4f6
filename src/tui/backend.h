#pragma once
// What stands between the toolkit and a real terminal (or a test script).

#include <cstdint>

#include "tui/keys.h"
#include "tui/screen.h"

namespace kolvar::tui {

/// A display and an input source. The toolkit draws into a Screen and hands it to Present;
/// a backend sends only what changed since the last Present.
class Backend {
 public:
  virtual ~Backend() = default;

  /// The terminal's size now (the screen is resized to it after a kKeyResize event).
  virtual int Rows() const = 0;
  virtual int Columns() const = 0;

  /// Shows the screen: characters, attributes, cursor position, shape and visibility.
  virtual void Present(const Screen& screen) = 0;
  /// Waits for the next key or mouse event.
  virtual InputEvent ReadEvent() = 0;
  /// Waits the given milliseconds (the pause after a mouse click); tests do not sleep.
  virtual void Pause(int milliseconds) = 0;
  /// Milliseconds since an arbitrary fixed point, never going backwards: how long the user
  /// paused between keys. Tests script the time.
  virtual int64_t NowMilliseconds() const = 0;

  /// Asks the terminal to become columns x rows (best effort); Restore undoes it.
  virtual void RequestSize(int columns, int rows) = 0;
  /// Gives the terminal back as it was (size, modes, colours, cleared screen).
  virtual void Restore() = 0;
};

}  // namespace kolvar::tui

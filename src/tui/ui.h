#pragma once
// The toolkit's context: the screen, the backend, the colours in force, the key hook and the
// message line. One Ui exists per run (or per test) and is passed by reference to everything
// that draws or reads keys.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/cp437.h"
#include "base/scope_exit.h"
#include "tui/backend.h"
#include "tui/keys.h"
#include "tui/palette.h"
#include "tui/screen.h"

namespace kolvar::tui {

/// Owns no screen or backend, only refers to them; holds the palette, the key hook, the resize
/// and idle hooks, the notice on the message line, the files in use, a queue of events handed
/// back for re-reading and the user's text encoding.
class Ui {
 public:
  /// Called with every key the reader returns; it may replace the code (0 swallows the key).
  using KeyHook = std::function<void(KeyCode& key)>;

  /// `encoding` is how text written for the user outside the screen (an exported report) is
  /// encoded; the program's entry takes it from the user's locale.
  Ui(Screen& screen, Backend& backend, TextEncoding encoding = TextEncoding::Pc);
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;

  Screen& GetScreen() { return screen_; }
  const Screen& GetScreen() const { return screen_; }
  Backend& GetBackend() { return backend_; }

  TextEncoding Encoding() const { return encoding_; }

  /// The colours in force.
  Palette& Colors() { return palette_; }
  const Palette& Colors() const { return palette_; }

  /// The key reader: shows the screen (with the notice, if one is waiting), calls the idle
  /// hook, then waits for the next event. Events handed back with PushEvent come first and
  /// skip the hooks. A resize event resizes the screen to the backend's row count (80 columns
  /// stay), calls the resize hook and is not returned. Every other key takes the notice down
  /// and goes through the key hook; a key the hook turns into 0 is not returned.
  InputEvent ReadEvent();
  /// ReadEvent().key.
  KeyCode ReadKey() { return ReadEvent().key; }
  /// Hands an event back so that the next ReadEvent returns it (a typed digit that opens a
  /// pop-up editor becomes the editor's first key).
  void PushEvent(InputEvent event) { pending_.push_back(event); }

  /// Puts back what was installed before it, when it goes: a hook lives exactly as long as
  /// the scope that installed it, however that scope ends (a nested dialog that throws leaves
  /// no hook behind that refers to a finished window).
  using HookScope = ScopeExit<std::function<void()>>;

  /// The key hook, until the scope goes (an empty hook: none meanwhile).
  HookScope InstallKeyHook(KeyHook hook) { return Swap(keyHook_, std::move(hook)); }
  /// Called after the screen was resized, so the owner can repaint what lies beneath.
  HookScope InstallResizeHook(std::function<void()> hook) {
    return Swap(resizeHook_, std::move(hook));
  }
  /// Called each time the reader has shown the screen and is about to wait for input: work
  /// that must not hold up the screen's answer to a key (keeping a copy of unsaved work).
  HookScope InstallIdleHook(std::function<void()> hook) { return Swap(idleHook_, std::move(hook)); }

  /// Word of what a command did ("Saved ... as record 12 of 37 in MECHS.MIX"): the text stands
  /// on the message line, over whatever help line is there, from the next time the screen is
  /// shown until the next key; then the message line comes back as it was. A later notice
  /// replaces an earlier one.
  void ShowNotice(std::string text);
  /// The notice waiting or shown ("" when none).
  const std::string& Notice() const { return notice_; }

  /// The backend's clock, in milliseconds.
  int64_t NowMilliseconds() const { return backend_.NowMilliseconds(); }

  /// Names the files the program reads while it runs (the open index file, the tables, the
  /// documentation), until the scope goes. A file prompt that writes asks it afresh and
  /// refuses those files.
  using FileList = std::function<std::vector<std::string>()>;
  HookScope InstallFilesInUse(FileList files) { return Swap(filesInUse_, std::move(files)); }
  /// The files in use now; none when nothing was set.
  std::vector<std::string> FilesInUse() const {
    return filesInUse_ ? filesInUse_() : std::vector<std::string>();
  }

  /// Sends the screen to the backend now.
  void Present() { backend_.Present(screen_); }
  /// The pause after a mouse click; the backend decides whether it really sleeps.
  void Pause(int milliseconds) { backend_.Pause(milliseconds); }

  /// The message line is the last screen row.
  int MessageRow() const { return screen_.Rows(); }
  /// Writes a help line at column 1 of the message row in the message-line colour; the rest
  /// of the row is blanked.
  void ShowHelpLine(std::string_view text);
  /// Blanks the message row in the message-line colour.
  void ClearHelpLine() { ShowHelpLine({}); }

 private:
  template <class Hook>
  HookScope Swap(Hook& slot, Hook hook) {
    Hook before = std::exchange(slot, std::move(hook));
    return HookScope([&slot, before = std::move(before)]() mutable { slot = std::move(before); });
  }
  void PutUpNotice();
  void TakeDownNotice();

  Screen& screen_;
  Backend& backend_;
  TextEncoding encoding_;
  Palette palette_;
  KeyHook keyHook_;
  std::function<void()> resizeHook_;
  std::function<void()> idleHook_;
  FileList filesInUse_;
  std::deque<InputEvent> pending_;
  std::string notice_;
  bool noticeShown_ = false;
  std::vector<Cell> beneathNotice_;  // the message line as it was before the notice
};

}  // namespace kolvar::tui

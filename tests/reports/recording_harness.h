#pragma once
// A toolkit on a scripted backend that keeps the screen the user saw each time the program
// waited for a key, so a test can look at every step of a dialog sequence after it ran. The
// file prompts work in a TempWorkDir of support/temp_dir.h; files are read and written with
// support/files.h, screens searched with support/screen_text.h.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"
#include "tui/screen.h"
#include "tui/scripted_backend.h"
#include "tui/ui.h"

namespace kolvar::testing {

/// Before reading event n, keeps the screen presented then as Seen(n).
class RecordingBackend : public tui::ScriptedBackend {
 public:
  using tui::ScriptedBackend::ScriptedBackend;
  tui::InputEvent ReadEvent() override {
    seen_.push_back(Presented());
    return tui::ScriptedBackend::ReadEvent();
  }
  /// The screen shown while the program waited for event n (from 0); the last one when n is
  /// past the end.
  const tui::Screen& Seen(size_t n) const { return seen_.at(std::min(n, seen_.size() - 1)); }
  size_t ReadCount() const { return seen_.size(); }

 private:
  std::vector<tui::Screen> seen_;
};

struct RecordingUi {
  RecordingUi() : backend(50), screen(50), ui(screen, backend) {}

  /// Runs f; false when it waited for a key beyond the script.
  template <class F>
  bool Run(F&& f) {
    try {
      f();
      return true;
    } catch (const tui::ScriptExhausted&) {
      return false;
    }
  }
  /// The screen seen when the last event was read, i.e. while waiting for the final key.
  const tui::Screen& LastSeen() const { return backend.Seen(backend.ReadCount() - 1); }

  RecordingBackend backend;
  tui::Screen screen;
  tui::Ui ui;
};

}  // namespace kolvar::testing

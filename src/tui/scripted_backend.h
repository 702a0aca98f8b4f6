#pragma once
// A backend for tests: events come from a script, the presented screen is kept for reading
// back, and pauses are recorded instead of slept.

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "tui/backend.h"

namespace kolvar::tui {

/// Thrown by ReadEvent when the script has run out, so that a test whose program waits for
/// more keys than it was given fails instead of hanging.
class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("the key script ran out") {}
};

/// Events are read in the order they were queued. Present keeps a copy of the screen. Time
/// stands still but for the script's waits and the pauses the program makes.
class ScriptedBackend : public Backend {
 public:
  explicit ScriptedBackend(int rows = 50, int columns = Screen::kColumns);

  // The script.
  void PushKey(KeyCode key) { Push(InputEvent{key, 0, 0}); }
  void PushKeys(std::initializer_list<KeyCode> keys);
  /// Each byte of the text as its key code.
  void PushText(std::string_view text);
  void PushMouse(KeyCode button, int column, int row) { Push(InputEvent{button, column, row}); }
  /// The terminal becomes rows x columns before the next event is read.
  void PushResize(int rows, int columns = Screen::kColumns);
  /// The user waits this long before the next event queued.
  void PushWait(int milliseconds) { waitBeforeNext_ += milliseconds; }
  size_t PendingEvents() const { return events_.size(); }

  // What the program did.
  /// The screen as last presented (all blank before the first Present).
  const Screen& Presented() const { return presented_; }
  int PresentCount() const { return presentCount_; }
  const std::vector<int>& Pauses() const { return pauses_; }
  int RequestedColumns() const { return requestedColumns_; }
  int RequestedRows() const { return requestedRows_; }
  bool Restored() const { return restored_; }

  int Rows() const override { return rows_; }
  int Columns() const override { return columns_; }
  void Present(const Screen& screen) override;
  InputEvent ReadEvent() override;
  void Pause(int milliseconds) override;
  int64_t NowMilliseconds() const override { return now_; }
  void RequestSize(int columns, int rows) override;
  void Restore() override { restored_ = true; }

 private:
  struct Scripted {
    InputEvent event;  // a resize carries the new size as column and row
    int waitBefore = 0;
  };
  void Push(InputEvent event);

  int rows_;
  int columns_;
  std::deque<Scripted> events_;
  int waitBeforeNext_ = 0;
  int64_t now_ = 0;
  Screen presented_;
  int presentCount_ = 0;
  std::vector<int> pauses_;
  int requestedColumns_ = 0;
  int requestedRows_ = 0;
  bool restored_ = false;
};

}  // namespace kolvar::tui

/*
 * Plays queued events back to the program and moves a simulated clock instead of waiting. A
 * scripted wait is added when its event is read, a pause when it is made.
 */
#include "tui/scripted_backend.h"

namespace kolvar::tui {

ScriptedBackend::ScriptedBackend(int rows, int columns)
    : rows_(rows), columns_(columns), presented_(rows, Screen::kColumns) {}

void ScriptedBackend::PushKeys(std::initializer_list<KeyCode> keys) {
  for (KeyCode key : keys) PushKey(key);
}

void ScriptedBackend::PushText(std::string_view text) {
  for (char c : text) PushKey(static_cast<uint8_t>(c));
}

void ScriptedBackend::Push(InputEvent event) {
  events_.push_back(Scripted{event, waitBeforeNext_});
  // The wait gathered by PushWait belongs to this one event, so the next starts from zero.
  waitBeforeNext_ = 0;
}

void ScriptedBackend::PushResize(int rows, int columns) {
  Push(InputEvent{kKeyResize, columns, rows});
}

void ScriptedBackend::Pause(int milliseconds) {
  pauses_.push_back(milliseconds);
  // A zero or negative pause is recorded but leaves the clock alone.
  if (milliseconds > 0) now_ += milliseconds;
}

void ScriptedBackend::Present(const Screen& screen) {
  presented_ = screen;
  ++presentCount_;
}

InputEvent ScriptedBackend::ReadEvent() {
  if (events_.empty()) throw ScriptExhausted();
  InputEvent event = events_.front().event;
  now_ += events_.front().waitBefore;
  events_.pop_front();
  // The new size takes effect only on reading, and is stripped from the event, so the program
  // learns it from Rows and Columns.
  if (event.key == kKeyResize) {
    columns_ = event.column;
    rows_ = event.row;
    event.column = 0;
    event.row = 0;
  }
  return event;
}

void ScriptedBackend::RequestSize(int columns, int rows) {
  requestedColumns_ = columns;
  requestedRows_ = rows;
}

}  // namespace kolvar::tui

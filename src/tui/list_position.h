#pragma once
// Where a list of lines stands: the first visible line, the highlighted line and the
// sideways offset. Pure arithmetic, shared by the list window and the list items of forms.

#include <algorithm>

#include "tui/keys.h"

namespace kolvar::tui {

/// Lines count from 1. The setters store what they are given (a list is often placed before
/// its lines are known); Normalize, which every movement ends with, brings it into range:
/// 1 <= top <= max(count, 1); current is 0 for an empty list, else 1..count and on the page
/// (top <= current < top + page), the page moving as little as possible. The top may stand
/// past count - page + 1: a list can show its last line alone at the top.
class ListPosition {
 public:
  int Count() const { return count_; }
  void SetCount(int count) { count_ = std::max(count, 0); }
  int Page() const { return page_; }
  void SetPage(int rows) { page_ = std::max(rows, 1); }

  int Top() const { return top_; }
  int Current() const { return current_; }
  void SetTop(int line) { top_ = line; }
  void SetCurrent(int line) { current_ = line; }
  void Set(int top, int current) {
    top_ = top;
    current_ = current;
  }
  /// The highlighted line's row in the page, from 1.
  int HighlightRow() const { return current_ - top_ + 1; }

  /// The highest top that still fills the page.
  int FullTop() const { return std::max(count_ - page_ + 1, 1); }

  // Pick-list movement: the highlight moves and the page follows it.
  void Move(int delta) {
    current_ = std::max(current_ + delta, 1);
    Normalize();
  }
  void PageDown() {
    const int top = std::max(std::min(top_ + page_, FullTop()), top_);
    Set(top, std::min(current_ + page_, count_));
    Normalize();
  }
  void PageUp() {
    Set(std::max(top_ - page_, 1), std::max(current_ - page_, 1));
    Normalize();
  }
  void Home() {
    Set(1, 1);
    Normalize();
  }
  void End() {
    Set(FullTop(), count_);
    Normalize();
  }

  // Browse movement: only the page moves, never down past a full last page; the highlight
  // (unused in a browse list) stays on the top line.
  void ScrollBy(int delta) {
    top_ = std::clamp(top_ + delta, 1, std::max(FullTop(), top_));
    current_ = top_;
    Normalize();
  }

  void Normalize() {
    top_ = std::clamp(top_, 1, std::max(count_, 1));
    if (count_ == 0) {
      current_ = 0;
      return;
    }
    current_ = std::clamp(current_, 1, count_);
    if (current_ < top_) top_ = current_;
    if (current_ >= top_ + page_) top_ = current_ - page_ + 1;
  }

 private:
  int count_ = 0;
  int page_ = 1;
  int top_ = 1;
  int current_ = 1;
};

/// The list keys that move a highlight: Up, Down, PgUp, PgDn, Home, End. False for any other.
inline bool MoveByKey(ListPosition& position, KeyCode key) {
  switch (key) {
    case kKeyUp:
      position.Move(-1);
      return true;
    case kKeyDown:
      position.Move(+1);
      return true;
    case kKeyPgUp:
      position.PageUp();
      return true;
    case kKeyPgDn:
      position.PageDown();
      return true;
    case kKeyHome:
      position.Home();
      return true;
    case kKeyEnd:
      position.End();
      return true;
    default:
      return false;
  }
}

/// The sideways offset of lines wider than the space that shows them.
class SideScroll {
 public:
  int Offset() const { return offset_; }
  void SetLimits(int widest, int width) {
    max_ = std::max(widest - width, 0);
    offset_ = std::min(offset_, max_);
  }
  bool Needed() const { return max_ > 0; }
  int Max() const { return max_; }
  void By(int delta) { offset_ = std::clamp(offset_ + delta, 0, max_); }
  void Reset() { offset_ = 0; }

 private:
  int offset_ = 0;
  int max_ = 0;
};

}  // namespace kolvar::tui

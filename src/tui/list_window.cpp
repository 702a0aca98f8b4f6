/*
 * Shows a framed list of lines with optional heading rows above it, scroll bars on the frame and
 * an optional tag for each line. Position setters just store values; Sync later brings position_
 * and side_ into range for the current lines and window size, and Draw and HandleEvent call it
 * before using them. Run alternates between reading an event and drawing until HandleEvent returns
 * a key that ends it. pick_ chooses between a moving highlight and plain page scrolling. Show
 * saves the cells under the heading and Hide puts them back.
 */
#include "tui/list_window.h"

#include <algorithm>

#include "tui/draw.h"

namespace kolvar::tui {

namespace {

// A list taller than the rows the terminal shows at once would have lines no key brings into
// view: it is made as tall as those rows.
Rect Fitted(const Ui& ui, Rect place) {
  // Only the bottom edge moves, and only upwards: top 5, bottom 40 and 25 shown rows give bottom
  // 29. The inner maximum keeps the limit at three rows or more, enough for the frame and one
  // line.
  place.bottom = std::min(place.bottom, std::max(place.top + ui.ShownRows() - 1, place.top + 2));
  return place;
}

}  // namespace

namespace {

constexpr KeyCode kTagAllKey = AltKey('T');
constexpr KeyCode kUntagAllKey = AltKey('U');

}  // namespace

ListWindow::ListWindow(Ui& ui, ListWindowOptions options)
    : ui_(ui), window_(ui, Fitted(ui, options.place), options.style, std::move(options.title)) {
  window_.SetCloseIcon(true);
}

ListWindow::~ListWindow() { Hide(); }

void ListWindow::SetPlace(Rect place) { window_.SetBounds(Fitted(ui_, place)); }

// Drops any line source and clears the tags, since they belong to the old lines by index. The
// position is kept, and the next Sync clamps it to the new count.
void ListWindow::SetLines(std::vector<std::string> lines) {
  source_ = nullptr;
  sourceCount_ = 0;
  lines_ = std::move(lines);
  tags_.assign(lines_.size(), false);
  widest_ = 0;
  for (const std::string& line : lines_) widest_ = std::max(widest_, static_cast<int>(line.size()));
  if (Shown()) Draw();
}

// The caller supplies the widest width because the lines are not scanned here; it sets how far the
// list can scroll sideways. A negative count is taken as 0.
void ListWindow::SetLineSource(int count, int widest, LineSource source) {
  lines_.clear();
  source_ = std::move(source);
  sourceCount_ = std::max(count, 0);
  tags_.assign(static_cast<size_t>(sourceCount_), false);
  widest_ = widest;
  if (Shown()) Draw();
}

std::string_view ListWindow::LineText(int line) const {
  if (line < 1 || line > LineCount()) return {};
  return source_ ? source_(line) : std::string_view(lines_[static_cast<size_t>(line - 1)]);
}

void ListWindow::SetHeading(std::vector<std::string> rows) {
  const bool shown = headingShown_;
  // A different number of rows covers a different area of the screen, so the saved cells go back
  // before heading_ changes, and Show then saves the new area. With the same number of rows the
  // text is simply drawn over.
  if (shown && rows.size() != heading_.size()) {
    Hide();
    heading_ = std::move(rows);
    Show();
    return;
  }
  heading_ = std::move(rows);
  if (shown) DrawHeading();
}

void ListWindow::DrawHeading() {
  Screen& screen = ui_.GetScreen();
  const Attribute attr = ui_.Colors().windowTitle;
  for (size_t i = 0; i < heading_.size(); ++i) {
    const int row = HeadingTop() + static_cast<int>(i);
    // Heading rows above the top of the screen are skipped here and by the save and restore loops.
    if (row < 1) continue;
    screen.Fill(window_.Left(), row, window_.Right(), row, ' ', attr);
    const int width = window_.Right() - TextLeft() + 1;
    std::string_view text = heading_[i];
    screen.PutText(TextLeft(), row, text.substr(0, static_cast<size_t>(std::max(width, 0))), attr);
  }
}

void ListWindow::Hide() {
  if (headingShown_) {
    Screen& screen = ui_.GetScreen();
    size_t i = 0;
    // These loops must visit the same cells in the same order as the ones in Show, including the r
    // >= 1 test, because beneathHeading_ is a flat list without coordinates.
    for (int r = HeadingTop(); r < window_.Top(); ++r)
      for (int c = window_.Left(); c <= window_.Right(); ++c)
        if (r >= 1) screen.Set(c, r, beneathHeading_[i++]);
    beneathHeading_.clear();
    headingShown_ = false;
  }
  window_.Hide();
}

bool ListWindow::Tagged(int line) const {
  return line >= 1 && line <= LineCount() && tags_[line - 1];
}

void ListWindow::SetTagged(int line, bool tagged) {
  if (line >= 1 && line <= LineCount()) tags_[line - 1] = tagged;
}

void ListWindow::SetAllTags(bool tagged) { tags_.assign(lines_.size(), tagged); }

int ListWindow::TaggedCount() const {
  return static_cast<int>(std::count(tags_.begin(), tags_.end(), true));
}

void ListWindow::SetTitle(std::string title) {
  window_.SetTitle(std::move(title));
  if (Shown()) DrawBars();  // the frame was redrawn over the bars
}

void ListWindow::SetFirstVisible(int line) {
  const int row = position_.HighlightRow();
  position_.Set(line, line + row - 1);
}

void ListWindow::SetHighlightRow(int row) { position_.SetCurrent(position_.Top() + row - 1); }

void ListWindow::SetHighlightedLine(int line) { position_.SetCurrent(line); }

int ListWindow::TextLeft() const { return window_.InsideLeft() + (tagging_ ? 1 : 0); }

int ListWindow::TextWidth() const {
  return std::max(window_.InsideWidth() - (tagging_ ? 1 : 0), 0);
}

// The count and page must be set before Normalize, which clamps against both. A browse list then
// has its current line put on the top line, so a later Normalize does not shift the page to follow
// a stale highlight.
void ListWindow::Sync() {
  position_.SetCount(LineCount());
  position_.SetPage(PageSize());
  position_.Normalize();
  if (!pick_) position_.SetCurrent(position_.Top());
  side_.SetLimits(widest_, TextWidth());
}

void ListWindow::Show() {
  if (!headingShown_ && !heading_.empty()) {
    const Screen& screen = ui_.GetScreen();
    beneathHeading_.clear();
    // Saved before the window and the heading are drawn, while the screen still holds what lay
    // there.
    for (int r = HeadingTop(); r < window_.Top(); ++r)
      for (int c = window_.Left(); c <= window_.Right(); ++c)
        if (r >= 1) beneathHeading_.push_back(screen.At(c, r));
    headingShown_ = true;
  }
  window_.Show();
  Draw();
}

void ListWindow::Draw() {
  if (!Shown()) return;
  Sync();
  Screen& screen = ui_.GetScreen();
  const Palette& p = ui_.Colors();
  const int width = TextWidth();
  const int left = window_.InsideLeft();
  const int textLeft = TextLeft();
  for (int r = 0; r < PageSize(); ++r) {
    const int row = window_.InsideTop() + r;
    const int line = position_.Top() + r;
    if (line > LineCount()) {
      screen.Fill(left, row, window_.Right() - 1, row, ' ', p.windowBody);
      continue;
    }
    Attribute attr = p.windowBody;
    if (pick_) attr = line == position_.Current() ? p.listOn : p.listOff;
    if (tagging_)
      screen.Set(left, row, Cell{Tagged(line) ? cp437::kCheckMark : uint8_t{' '}, attr});
    std::string_view text = LineText(line);
    const size_t offset = static_cast<size_t>(side_.Offset());
    // substr throws when the offset lies past the end, so a line shorter than the sideways offset
    // becomes an empty view. The fill below then blanks the rest of the row, so nothing of an
    // earlier line remains.
    text =
        offset < text.size() ? text.substr(offset, static_cast<size_t>(width)) : std::string_view{};
    screen.PutText(textLeft, row, text, attr);
    screen.Fill(textLeft + static_cast<int>(text.size()), row, textLeft + width - 1, row, ' ',
                attr);
  }
  // The bars lie on the frame's right and bottom edges, so the frame has to be drawn first.
  window_.DrawFrame();
  DrawBars();
  if (headingShown_) DrawHeading();
  // The highlighted line is where the user looks; a browse list has the whole window.
  screen.SetFocusRow(pick_ && position_.Current() > 0
                         ? window_.InsideTop() + position_.Current() - position_.Top()
                         : 0);
}

// Two rows are the least that hold both arrows.
bool ListWindow::VerticalBarShown() const { return LineCount() > PageSize() && PageSize() >= 2; }

int ListWindow::VerticalThumbRow() const {
  // The track lies between the two arrows.
  const int first = window_.Top() + 2;
  const int length = window_.Bottom() - 2 - first + 1;
  if (length <= 0) return first;
  const int at = pick_ ? position_.Current() - 1 : position_.Top() - 1;
  const int span = pick_ ? LineCount() - 1 : position_.FullTop() - 1;
  if (span <= 0) return first;
  return first + std::min(at, span) * (length - 1) / span;
}

int ListWindow::HorizontalThumbColumn() const {
  const int first = window_.Left() + 2;
  const int length = window_.Right() - 2 - first + 1;
  if (length <= 0 || side_.Max() == 0) return first;
  // Offset 0 gives the first column of the track and Max() the last: with left 10, right 30 and a
  // maximum of 40, offset 20 gives 12 + 20 * 16 / 40 = 20.
  return first + side_.Offset() * (length - 1) / side_.Max();
}

void ListWindow::DrawBars() {
  Screen& screen = ui_.GetScreen();
  const Attribute attr = ui_.Colors().windowIcons;
  if (VerticalBarShown()) {
    const int column = window_.Right();
    screen.Set(column, window_.Top() + 1, Cell{cp437::kArrowUp, attr});
    screen.Set(column, window_.Bottom() - 1, Cell{cp437::kArrowDown, attr});
    screen.Fill(column, window_.Top() + 2, column, window_.Bottom() - 2, cp437::kShadeLight, attr);
    // A page of two rows has room for the arrows alone, so no thumb is drawn.
    if (PageSize() > 2) screen.Set(column, VerticalThumbRow(), Cell{cp437::kSmallSquare, attr});
  }
  if (side_.Needed() && window_.InsideWidth() >= 2) {
    const int row = window_.Bottom();
    screen.Set(window_.Left() + 1, row, Cell{cp437::kArrowLeft, attr});
    screen.Set(window_.Right() - 1, row, Cell{cp437::kArrowRight, attr});
    screen.Fill(window_.Left() + 2, row, window_.Right() - 2, row, cp437::kShadeLight, attr);
    if (window_.InsideWidth() > 2)
      screen.Set(HorizontalThumbColumn(), row, Cell{cp437::kSmallSquare, attr});
  }
}

bool ListWindow::PreviewKey(const InputEvent&) { return false; }

// Returns the key that ended the list and leaves the window on screen, so the caller decides when
// to hide it.
KeyCode ListWindow::Run() {
  if (!Shown()) Show();
  Draw();
  for (;;) {
    const InputEvent event = ui_.ReadEvent();
    // The handler comes first, then PreviewKey; an event either of them uses never reaches
    // HandleEvent and cannot end the loop, but the list is still redrawn after it.
    const bool used = (keyHandler_ && keyHandler_(event)) || PreviewKey(event);
    const KeyCode end = used ? kKeyNone : HandleEvent(event);
    if (end != kKeyNone) {
      lastKey_ = end;
      Sync();
      return lastKey_;
    }
    Draw();
  }
}

// Returns kKeyNone for a click that is dealt with or ignored, and otherwise the key it stands for:
// Esc on the close icon, Enter for a double click on a line.
KeyCode ListWindow::HandleMouse(const InputEvent& event) {
  const int c = event.column;
  const int r = event.row;
  if (event.key == kMouseRight) return kKeyNone;
  if (window_.OnCloseIcon(c, r)) return kKeyEsc;
  const bool onVertical =
      VerticalBarShown() && c == window_.Right() && r > window_.Top() && r < window_.Bottom();
  if (onVertical) {
    auto lineUp = [&] { pick_ ? position_.Move(-1) : position_.ScrollBy(-1); };
    auto lineDown = [&] { pick_ ? position_.Move(+1) : position_.ScrollBy(+1); };
    if (r == window_.Top() + 1)
      lineUp();
    else if (r == window_.Bottom() - 1)
      lineDown();
    else if (r < VerticalThumbRow())
      pick_ ? position_.PageUp() : position_.ScrollBy(-PageSize());
    else if (r > VerticalThumbRow())
      pick_ ? position_.PageDown() : position_.ScrollBy(PageSize());
    return kKeyNone;
  }
  const bool onHorizontal =
      side_.Needed() && r == window_.Bottom() && c > window_.Left() && c < window_.Right();
  if (onHorizontal) {
    if (c == window_.Left() + 1)
      side_.By(-1);
    else if (c == window_.Right() - 1)
      side_.By(+1);
    else if (c < HorizontalThumbColumn())
      side_.By(-TextWidth());
    else if (c > HorizontalThumbColumn())
      side_.By(TextWidth());
    return kKeyNone;
  }
  const bool inside = c >= window_.InsideLeft() && c < window_.Right() &&
                      r >= window_.InsideTop() && r < window_.Bottom();
  if (!inside || !pick_) return kKeyNone;
  const int line = position_.Top() + (r - window_.InsideTop());
  if (line > LineCount()) return kKeyNone;
  position_.SetCurrent(line);
  position_.Normalize();
  if (event.key != kMouseDoubleClick) return kKeyNone;
  // In a tagging list a double click toggles the tag, as Enter does, and the list stays open.
  if (tagging_) {
    SetTagged(line, !Tagged(line));
    return kKeyNone;
  }
  return kKeyEnter;
}

KeyCode ListWindow::HandleEvent(const InputEvent& event) {
  // A handler may have changed the lines since the last draw, so the limits are renewed before any
  // movement uses them.
  Sync();
  const KeyCode key = event.key;
  if (key == kMouseLeft || key == kMouseRight || key == kMouseDoubleClick)
    return HandleMouse(event);
  switch (key) {
    case kKeyEsc:
    case kKeyF10:
      return key;
    case kKeyLeft:
      side_.By(-1);
      return kKeyNone;
    case kKeyRight:
      side_.By(+1);
      return kKeyNone;
    default:
      break;
  }
  if (!pick_) {
    switch (key) {
      case kKeyUp:
        position_.ScrollBy(-1);
        break;
      case kKeyDown:
        position_.ScrollBy(+1);
        break;
      case kKeyPgUp:
        position_.ScrollBy(-PageSize());
        break;
      case kKeyPgDn:
        position_.ScrollBy(PageSize());
        break;
      case kKeyHome:
        position_.ScrollBy(-LineCount());
        break;
      case kKeyEnd:
        position_.ScrollBy(LineCount());
        break;
      default:
        break;
    }
    return kKeyNone;
  }
  if (MoveByKey(position_, key)) return kKeyNone;
  switch (key) {
    case kKeyEnter:
      // Without tagging, Enter ends the list even when it is empty, and the current line is then
      // 0. With tagging it toggles the highlighted line, and Esc, F10 or the close icon ends the
      // list.
      if (!tagging_) return kKeyEnter;
      SetTagged(position_.Current(), !Tagged(position_.Current()));
      break;
    default:
      if (tagging_ && key == kTagAllKey) SetAllTags(true);
      if (tagging_ && key == kUntagAllKey) SetAllTags(false);
      break;
  }
  return kKeyNone;
}

}  // namespace kolvar::tui

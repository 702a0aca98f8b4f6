/*
 * Lists the records of the open index file in a window, sorted, filtered and tagged as the user
 * asks. Rebuild is the centre: it works out shown_, the record number behind each line, and then
 * refits the window, the tags, the highlight and the heading to it. Tags belong to lines in the
 * base list but to record numbers in tagged_, so they are copied across before the lines change
 * and back afterwards. Build has to run first, and each key then checks the file for changes
 * before it acts.
 */
#include "editor/index_list_window.h"

#include <algorithm>
#include <numeric>

#include "base/text_format.h"
#include "tui/form.h"
#include "tui/text_field.h"
#include "tui/window.h"

namespace kolvar {

namespace {

constexpr int kMaxListHeight = 42;  // both frame rows included
constexpr tui::KeyCode kSortKey = tui::AltKey('S');
constexpr tui::KeyCode kReverseKey = tui::AltKey('R');
constexpr tui::KeyCode kFilterKey = tui::AltKey('F');
constexpr tui::KeyCode kUntagAllKey = tui::AltKey('U');

// FormatThousands pads to 16 columns; the blanks in front are taken off so the number can stand
// inside a sentence.
std::string Grouped(int64_t n) {
  std::string text = FormatThousands(n, 16);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

/// "MECHS.MIX" of a path, for messages.
std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The window starts with three rows, the frame and one line; Fit sets the real height once Build
// has filled the list.
IndexListWindow::IndexListWindow(tui::Ui& ui, IndexFile& index, IndexListModel& model,
                                 IndexListSettings& settings, int top, std::string title)
    : SearchListWindow(ui, {.place = {1, top, 80, top + 2}, .title = std::move(title)}),
      index_(index),
      model_(model),
      settings_(settings),
      top_(top) {}

bool IndexListWindow::Build() {
  static_cast<void>(index_.CheckUnchanged());  // a change is taken in; the list shows it
  model_.Sync();
  // Sized only after Sync, which brings Count up to date with the file.
  tagged_.assign(static_cast<size_t>(model_.Count()), false);
  error_.clear();
  Rebuild();
  return error_.empty();
}

// Loads the designs of the visible lines ahead of drawing. Line returns an empty text on a failed
// read and leaves the reason in the model, which is why the error is collected after the loop.
bool IndexListWindow::ReadPage() {
  const int last = std::min(FirstVisible() + PageSize() - 1, LineCount());
  for (int line = FirstVisible(); line <= last; ++line) {
    const int record = RecordOfLine(line);
    if (record >= 0) static_cast<void>(model_.Line(record));
  }
  error_ = model_.TakeError();
  return error_.empty();
}

int IndexListWindow::LineOfRecord(int record) const {
  const auto at = std::find(shown_.begin(), shown_.end(), record);
  return at == shown_.end() ? 0 : static_cast<int>(at - shown_.begin()) + 1;
}

// Gives -1 for a line outside the list and also for the empty line that Rebuild adds while a
// record is left out.
int IndexListWindow::RecordOfLine(int line) const {
  if (line < 1 || line > static_cast<int>(shown_.size())) return -1;
  return shown_[static_cast<size_t>(line - 1)];
}

void IndexListWindow::LeaveOut(int record) {
  KeepTags();
  // The scroll position and highlight are read before Rebuild, which moves both.
  const int top = FirstVisible();
  const int row = HighlightRow();
  const int line = top + row - 1;
  leftOut_ = record;
  fileChanged_ = false;
  Rebuild();
  // The same scroll position, unless it would leave the window short of lines it could show
  // (the record chosen after End stands alone at the top): then the page ends at the empty
  // line, so the records stay in view. The highlight stays on the same line either way.
  const int filledTop = std::clamp(top, 1, std::max(1, LineCount() - PageSize() + 1));
  SetFirstVisible(filledTop);
  SetHighlightRow(line - filledTop + 1);
}

// Indexed by record number, and includes tagged records that the filter hides at the moment.
std::vector<bool> IndexListWindow::TaggedRecords() {
  KeepTags();
  return tagged_;
}

int IndexListWindow::TaggedRecordCount() {
  KeepTags();
  return static_cast<int>(std::count(tagged_.begin(), tagged_.end(), true));
}

// Copies the tags of the listed lines into tagged_; records the filter hides keep what they had.
// It must run while shown_ still matches the lines, or the tags would go to other records.
void IndexListWindow::KeepTags() {
  if (!Tagging()) return;
  for (int line = 1; line <= LineCount(); ++line) {
    const int record = RecordOfLine(line);
    // After a file change tagged_ may already have the new, smaller size while shown_ still names
    // the old records.
    if (record >= 0 && record < static_cast<int>(tagged_.size()))
      tagged_[static_cast<size_t>(record)] = Tagged(line);
  }
}

void IndexListWindow::Rebuild() {
  KeepTags();
  const int highlighted = ChosenRecord();
  const IndexFilter& filter = settings_.filter;
  const IndexOrder order = settings_.order;
  // Reads no more than needed: all designs for totals, names for any other filter or order, and
  // nothing ahead for the plain file order.
  const bool totals = filter.NeedsTotals() || OrderNeedsTotals(order);
  const bool names = totals || !filter.Empty() || order != IndexOrder{};
  bool known = true;
  if (totals)
    known = model_.EnsureAll();
  else if (names)
    known = model_.EnsureNames();
  if (!known) {
    error_ = model_.TakeError();
    GetUi().ShowNotice(error_);
  }
  if (names && known) {
    shown_ = SelectAndSort(model_.Entries(), filter, order);
  } else {
    // File order without a filter, used also when the read failed, so there is still a list to
    // show: three records give 0, 1, 2.
    shown_.resize(static_cast<size_t>(model_.Count()));
    std::iota(shown_.begin(), shown_.end(), 0);
  }
  // Counted before the left-out record is removed and the empty line added, so neither alters the
  // heading.
  passing_ = static_cast<int>(shown_.size());
  if (leftOut_ >= 0) {
    const auto at = std::find(shown_.begin(), shown_.end(), leftOut_);
    if (at != shown_.end()) shown_.erase(at);
    shown_.push_back(-1);
  }
  SetLineSource(static_cast<int>(shown_.size()), static_cast<int>(kIndexLineLength),
                [this](int line) {
                  const int record = RecordOfLine(line);
                  return record < 0 ? std::string_view() : model_.Line(record);
                });
  SetSearchKeys([this](int line) {
    const int record = RecordOfLine(line);
    return record < 0 ? std::string_view() : model_.SearchKey(record);
  });
  for (int line = 1; line <= LineCount(); ++line) {
    const int record = RecordOfLine(line);
    SetTagged(line, record >= 0 && record < static_cast<int>(tagged_.size()) &&
                        tagged_[static_cast<size_t>(record)]);
  }
  Fit();
  // The highlight stays with its record wherever that has moved, and goes to the top when the
  // record is no longer listed.
  const int line = LineOfRecord(highlighted);
  if (line > 0) {
    SetHighlightedLine(line);
  } else {
    SetFirstVisible(1);
    SetHighlightedLine(1);
  }
  UpdateHeading();
}

void IndexListWindow::Fit() {
  // Five lines make a height of 7, an empty list still gets 3, and 100 lines stop at 42 and
  // scroll.
  const int height = std::min(std::max(LineCount(), 1) + 2, kMaxListHeight);
  if (GetWindow().Bottom() - GetWindow().Top() + 1 == height) return;
  const bool shown = Shown();
  if (shown) Hide();
  SetPlace({1, top_, 80, top_ + height - 1});
  if (shown) Show();
}

void IndexListWindow::UpdateHeading() {
  std::string status = Grouped(passing_) + " of " + Grouped(model_.Count()) +
                       (model_.Count() == 1 ? " design" : " designs") +
                       "   Order: " + DescribeOrder(settings_.order);
  if (!settings_.filter.Empty()) status += "   Filter: " + settings_.filter.words;
  SetHeading({std::move(status), std::string(IndexLineHeading())});
}

void IndexListWindow::ShowKeys() {
  GetUi().ShowHelpLine(Tagging() ? "Alt-T tag all  Alt-U untag all  Alt-S sort  Alt-R reverse  "
                                   "Alt-F filter"
                                 : "Enter chooses  Esc leaves  Alt-S sort  Alt-R reverse  "
                                   "Alt-F filter  letters find");
}

void IndexListWindow::AskFilter() {
  tui::Ui& ui = GetUi();
  tui::Window window(ui, tui::Rect{3, 20, 78, 22}, tui::BorderStyle::Single,
                     " Filter: the designs that meet every word ");
  window.Show();
  tui::Form form(ui, window);
  auto& field = form.Make<tui::TextField>(1, 1, 1, 74, 200);
  field.SetText(settings_.filter.words);
  field.SetHelpLine(
      "Part of a name, tons (55 or 45-60), is, clan, legal, illegal, jump, quad, omni");
  const tui::FormAction action = form.RunPass();
  window.Hide();
  // The filter field has a help line of its own, so the list's keys are put back.
  ShowKeys();
  // Leaving the form in another way keeps the old filter and the list as they are.
  if (action != tui::FormAction::DoneAction) return;
  IndexFilterWords words = ParseIndexFilter(field.Text());
  settings_.filter = std::move(words.filter);
  Rebuild();
  if (!words.unknown.empty()) ui.ShowNotice(UnknownWordsMessage(words.unknown) + "; ignored");
}

bool IndexListWindow::TakeInFileChange() {
  static_cast<void>(index_.CheckUnchanged());
  if (!model_.Sync()) return false;
  fileChanged_ = true;
  tagged_.assign(static_cast<size_t>(model_.Count()), false);
  // Noted before leftOut_ is reset. The old number may now mean a different record, which Rebuild
  // would otherwise leave out.
  const bool moving = leftOut_ >= 0;
  leftOut_ = -1;
  Rebuild();
  std::string notice = BaseName(index_.FileName()) + " was changed by another program";
  if (moving || model_.Count() == 0) {
    // The record being moved may be another now, or there is nothing left to list.
    GetUi().PushEvent(tui::InputEvent{tui::kKeyEsc});
    GetUi().ShowNotice(notice + "; nothing was done");
  } else {
    GetUi().ShowNotice(notice + ": the list was read again (" + Grouped(model_.Count()) +
                       (model_.Count() == 1 ? " record)" : " records)"));
  }
  return true;
}

bool IndexListWindow::PreviewKey(const tui::InputEvent& event) {
  if (TakeInFileChange()) return true;  // the key was meant for the lines as they were
  // A line that failed to load while being drawn left its reason in the model; it is shown at the
  // next key.
  if (const std::string error = model_.TakeError(); !error.empty()) GetUi().ShowNotice(error);
  switch (event.key) {
    case kSortKey:
      settings_.order = {NextSortKey(settings_.order.key), false};
      Rebuild();
      return true;
    case kReverseKey:
      settings_.order.reversed = !settings_.order.reversed;
      Rebuild();
      return true;
    case kFilterKey:
      AskFilter();
      return true;
    case kUntagAllKey:
      // This clears the tags of records the filter hides as well, which the list itself cannot
      // reach.
      if (Tagging()) tagged_.assign(tagged_.size(), false);
      return false;  // the list takes the tags off the lines shown
    default:
      return SearchListWindow::PreviewKey(event);
  }
}

}  // namespace kolvar

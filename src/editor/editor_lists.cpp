// The list windows of the editor: the index list behind List, Delete and Move, and the
// equipment selection list of a row.

#include <algorithm>

#include "editor/editor.h"
#include "editor/equipment_line.h"
#include "editor/index_list_window.h"
#include "editor/search_list_window.h"
#include "form/load_design.h"
#include "model/recalculate.h"
#include "storage/index_edit.h"

namespace kolvar {

namespace {

constexpr int kListTop = 4;

}  // namespace

std::vector<std::string> Editor::TaggedNames(const std::vector<bool>& tagged) const {
  // The first few are enough for the question; each is read again for its whole name (the
  // list shows 20 characters of it).
  constexpr size_t kFew = 5;
  std::vector<std::string> names;
  for (size_t record = 0; record < tagged.size() && names.size() < kFew; ++record) {
    if (!tagged[record]) continue;
    const auto read = index_.ReadRecord(static_cast<int>(record));
    names.push_back(read ? ReadMechRecord(read.Value()).Name()
                         : "record " + std::to_string(record + 1));
  }
  return names;
}

bool Editor::RestoreStartingDesign(int start) {
  if (start < index_.RecordCount()) return LoadRecord(start);
  NewDesign();
  return true;
}

bool Editor::RestoreAfterFailedRewrite(int start, int countBefore) {
  // The file may have changed under the command (that is why it failed): a design never
  // stored stays the new design after the last record, whatever that is now, and a stored
  // one whose place is gone gives way to the last record.
  const int count = index_.RecordCount();
  return RestoreStartingDesign(
      start >= countBefore ? count : std::clamp(start, 0, count > 0 ? count - 1 : 0));
}

bool Editor::BuildIndexList(IndexListWindow& list, int start) {
  // Lines are worked out as they come into view, each record loaded as the editor loads it
  // (LoadDesign), so that the list opens at once however long the file; the current design
  // and the form are left alone, since every way out of the list makes a design current again.
  if (!list.Build()) {
    ShowWarning(list.Error());
    return false;
  }
  PlaceIndexList(list, list.LineOfRecord(start) - 1);
  if (!list.ReadPage()) {
    ShowWarning(list.Error());
    return false;
  }
  list.ShowKeys();
  return true;
}

// The list opens on the starting record's line p (from 0): past the first page it starts
// scrolled so that line (p div v) * v - 1 comes first. A record not shown opens on the first line.
void Editor::PlaceIndexList(SearchListWindow& list, int line) {
  const int visible = list.PageSize();
  const int p = std::clamp(line, 0, std::max(list.LineCount() - 1, 0));
  const int first = p > visible ? (p / visible) * visible - 1 : 0;
  list.SetFirstVisible(first + 1);
  list.SetHighlightRow(p - first + 1);
}

bool Editor::ShowIndexList() {
  const int start = currentPosition_;
  IndexListWindow list(ui_, index_, listModel_, listSettings_, kListTop);
  if (!BuildIndexList(list, start)) return RestoreStartingDesign(start);
  const tui::KeyCode end = list.Run();
  list.Hide();
  if (end == tui::kKeyEnter && list.ChosenRecord() >= 0) {
    if (LoadRecord(list.ChosenRecord())) return true;
  }
  return RestoreStartingDesign(start);
}

bool Editor::DeleteTaggedRecords() {
  const int start = currentPosition_;
  IndexListWindow list(ui_, index_, listModel_, listSettings_, kListTop,
                       "Enter to Tag Mechs for Deletion. Press F10 When Done.");
  list.SetTagging(true);
  if (!BuildIndexList(list, start)) return RestoreStartingDesign(start);
  const tui::KeyCode end = list.Run();
  list.Hide();
  const int tagged = list.TaggedRecordCount();
  if (end != tui::kKeyF10 || tagged == 0 ||
      !ConfirmDelete(tagged, TaggedNames(list.TaggedRecords())) ||
      !ConfirmLosingTrailingBytes(false))
    return RestoreStartingDesign(start);
  const std::vector<bool> tags = list.TaggedRecords();
  const int countBefore = index_.RecordCount();
  if (const auto deleted = DeleteRecords(index_, tags); !deleted) {
    ShowWarning(deleted.Error().Text());
    return RestoreAfterFailedRewrite(start, countBefore);
  }
  const bool loaded = RestoreStartingDesign(0);
  ui_.ShowNotice("Deleted " + std::to_string(tagged) + (tagged == 1 ? " design" : " designs") +
                 " from " + ShownFileName());
  return loaded;
}

bool Editor::MoveRecordCommand() {
  const int start = currentPosition_;
  IndexListWindow list(ui_, index_, listModel_, listSettings_, kListTop, "Move Which Mech?");
  if (!BuildIndexList(list, start)) return RestoreStartingDesign(start);
  if (list.Run() != tui::kKeyEnter || list.ChosenRecord() < 0) {
    list.Hide();
    return RestoreStartingDesign(start);
  }
  const int source = list.ChosenRecord();
  // The other records and an empty line for "at the end", in the same window with the same
  // scroll position and highlighted row.
  list.LeaveOut(source);
  list.SetTitle("Insert Before Which Record?");
  const tui::KeyCode end = list.Run();
  list.Hide();
  if (end != tui::kKeyEnter || list.HighlightedLine() < 1 || list.FileChanged())
    return RestoreStartingDesign(start);
  // The moved record goes in front of the chosen one, which moves up by one when it lay
  // behind the source; the empty line puts it last.
  const int chosen = list.ChosenRecord();
  const int count = index_.RecordCount();
  const int target = chosen < 0 ? count - 1 : (chosen < source ? chosen : chosen - 1);
  if (source != target && !ConfirmLosingTrailingBytes(false)) return RestoreStartingDesign(start);
  const int countBefore = count;
  if (const auto moved = MoveRecord(index_, source, target); !moved) {
    ShowWarning(moved.Error().Text());
    return RestoreAfterFailedRewrite(start, countBefore);
  }
  if (!LoadRecord(target)) return false;
  ui_.ShowNotice("Moved '" + state_.currentDesign.record.Name() + "' to record " +
                 std::to_string(target + 1));
  return true;
}

bool Editor::ChooseEquipment(EquipmentItemField& field) {
  const EquipmentList& equipment = *state_.equipmentList;
  const int entries = equipment.Count();
  const int rows = ui_.GetScreen().Rows();
  const int y = field.Row();
  int height = std::min(entries + 1, 15);
  if (y + height > rows - 2) height = rows - 2 - y;
  if (height < 2) height = 2;
  SearchListWindow list(
      ui_, {.place = {1, y - 1, 80, y - 1 + height}, .style = tui::BorderStyle::Double});
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(entries));
  for (const EquipmentItem& item : equipment.Items()) lines.push_back(EquipmentLineText(&item));
  list.SetLines(std::move(lines));
  list.SetPickMode(true);
  // The list opens with the current entry highlighted and in view.
  const int p = field.State().itemPosition;
  const int v = height - 1;
  if (p > v) {
    list.SetFirstVisible((p / v) * v);
    list.SetHighlightRow(p % v + 1);
  } else {
    list.SetFirstVisible(1);
    list.SetHighlightRow(std::max(p, 1));
  }
  const tui::KeyCode end = list.Run();
  list.Hide();
  if (end != tui::kKeyEnter) return false;
  const int chosen = list.FirstVisible() + list.HighlightRow() - 1;
  if (chosen == p) return false;
  field.State().itemPosition = chosen;
  return true;
}

}  // namespace kolvar

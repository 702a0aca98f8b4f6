// The list windows of the editor: the index list behind List, Delete and Move, and the
// equipment selection list of a row.

#include <algorithm>

#include "editor/editor.h"
#include "editor/equipment_line.h"
#include "editor/search_list_window.h"
#include "form/load_design.h"
#include "model/recalculate.h"
#include "storage/index_edit.h"

namespace kolvar {

namespace {

constexpr int kListTop = 4;
constexpr int kMaxListHeight = 42;  // both frame rows included

}  // namespace

void Editor::RestoreStartingDesign(int start) {
  if (start < index_.RecordCount())
    LoadRecord(start);
  else
    NewDesign();
}

void Editor::RestoreAfterFailedRewrite(int start, int countBefore) {
  // The file may have changed under the command (that is why it failed): a design never
  // stored stays the new design after the last record, whatever that is now, and a stored
  // one whose place is gone gives way to the last record.
  const int count = index_.RecordCount();
  RestoreStartingDesign(start >= countBefore ? count
                                             : std::clamp(start, 0, count > 0 ? count - 1 : 0));
}

bool Editor::BuildIndexList(SearchListWindow& list, int start) {
  // Each record is loaded as the editor loads it, to show its movement, value and cost; the
  // current design and the form are left alone, since every way out of the list makes a design
  // current again. The file is read a block at a time, so that only its lines are held whole.
  constexpr int kBlock = 1024;
  const int count = index_.RecordCount();
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(count));
  MechRecordBlock design;
  for (int first = 0; first < count; first += kBlock) {
    auto records = index_.ReadRecords(first, std::min(kBlock, count - first));
    if (!records) {
      ShowWarning(records.Error().Text());
      return false;
    }
    for (const RawRecord& bytes : records.Value()) {
      LoadDesign(ReadMechRecord(bytes), tables_, design);
      lines.push_back(FormatIndexLine(design));
    }
  }
  const int height = std::min(static_cast<int>(lines.size()) + 2, kMaxListHeight);
  list.SetBounds(1, kListTop, 80, kListTop + height - 1);
  list.SetLines(std::move(lines));
  list.SetPickMode(true);
  PlaceIndexList(list, start);
  return true;
}

// The list opens on the starting record: past the first page it starts scrolled so that the
// record (p div v) * v - 1 comes first.
void Editor::PlaceIndexList(SearchListWindow& list, int start) {
  const int visible = list.PageSize();
  const int p = std::min(start, std::max(list.LineCount() - 1, 0));
  const int first = p > visible ? (p / visible) * visible - 1 : 0;
  list.SetFirstVisible(first + 1);
  list.SetHighlightRow(p - first + 1);
}

void Editor::ShowIndexList() {
  const int start = currentPosition_;
  SearchListWindow list(ui_, 1, kListTop, 80, kListTop + 2, tui::BorderStyle::Single);
  if (!BuildIndexList(list, start)) return RestoreStartingDesign(start);
  const tui::KeyCode end = list.Run();
  list.Hide();
  if (end == tui::kKeyEnter && list.HighlightedLine() >= 1) {
    if (LoadRecord(list.HighlightedLine() - 1)) return;
  }
  RestoreStartingDesign(start);
}

void Editor::DeleteTaggedRecords() {
  if (RefuseReadOnly("delete from")) return;
  const int start = currentPosition_;
  SearchListWindow list(ui_, 1, kListTop, 80, kListTop + 2, tui::BorderStyle::Single,
                        "Enter to Tag Mechs for Deletion. Press F10 When Done.");
  if (!BuildIndexList(list, start)) return RestoreStartingDesign(start);
  list.SetTagging(true);
  const tui::KeyCode end = list.Run();
  list.Hide();
  const int tagged = list.TaggedCount();
  if (end != tui::kKeyF10 || tagged == 0 || !ConfirmDelete(tagged) ||
      !ConfirmLosingTrailingBytes(false))
    return RestoreStartingDesign(start);
  std::vector<bool> tags(static_cast<size_t>(list.LineCount()));
  for (int line = 1; line <= list.LineCount(); ++line) tags[line - 1] = list.Tagged(line);
  const int countBefore = index_.RecordCount();
  if (const auto deleted = DeleteRecords(index_, tags); !deleted) {
    ShowWarning(deleted.Error().Text());
    return RestoreAfterFailedRewrite(start, countBefore);
  }
  if (index_.RecordCount() > 0)
    LoadRecord(0);
  else
    NewDesign();
  ui_.ShowNotice("Deleted " + std::to_string(tagged) + (tagged == 1 ? " design" : " designs") +
                 " from " + ShownFileName());
}

void Editor::MoveRecordCommand() {
  if (RefuseReadOnly("move records in")) return;
  const int start = currentPosition_;
  SearchListWindow list(ui_, 1, kListTop, 80, kListTop + 2, tui::BorderStyle::Single,
                        "Move Which Mech?");
  if (!BuildIndexList(list, start)) return RestoreStartingDesign(start);
  if (list.Run() != tui::kKeyEnter || list.HighlightedLine() < 1) {
    list.Hide();
    return RestoreStartingDesign(start);
  }
  const int source = list.HighlightedLine() - 1;
  // The other records in file order and an empty line for "at the end", in the same window
  // with the same scroll position and highlighted row.
  std::vector<std::string> lines = list.Lines();
  lines.erase(lines.begin() + source);
  lines.emplace_back();
  const int top = list.FirstVisible();
  const int row = list.HighlightRow();
  list.SetLines(std::move(lines));
  list.SetTitle("Insert Before Which Record?");
  list.SetFirstVisible(top);
  list.SetHighlightRow(row);
  const tui::KeyCode end = list.Run();
  list.Hide();
  if (end != tui::kKeyEnter || list.HighlightedLine() < 1) return RestoreStartingDesign(start);
  const int target = list.HighlightedLine() - 1;
  if (source != target && !ConfirmLosingTrailingBytes(false)) return RestoreStartingDesign(start);
  const int countBefore = index_.RecordCount();
  if (const auto moved = MoveRecord(index_, source, target); !moved) {
    ShowWarning(moved.Error().Text());
    return RestoreAfterFailedRewrite(start, countBefore);
  }
  if (LoadRecord(target))
    ui_.ShowNotice("Moved '" + state_.currentDesign.record.Name() + "' to record " +
                   std::to_string(target + 1));
}

bool Editor::ChooseEquipment(EquipmentItemField& field) {
  const EquipmentList& equipment = *state_.equipmentList;
  const int entries = equipment.Count();
  const int rows = ui_.GetScreen().Rows();
  const int y = field.Row();
  int height = std::min(entries + 1, 15);
  if (y + height > rows - 2) height = rows - 2 - y;
  if (height < 2) height = 2;
  SearchListWindow list(ui_, 1, y - 1, 80, y - 1 + height, tui::BorderStyle::Double);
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

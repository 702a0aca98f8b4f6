// The editor's Open of an MTF file: its design as a new, unsaved design at the end of the open
// index file.

#include "base/cp437.h"
#include "base/file_io.h"
#include "editor/editor.h"
#include "interchange/mtf_import.h"
#include "interchange/mtf_names.h"
#include "storage/data_files.h"
#include "tui/message_box.h"

namespace kolvar {

namespace {

// An MTF text is UTF-8; the screen shows PC bytes.
std::string ForScreen(const std::string& utf8) {
  const PcText pc = Utf8ToCp437(utf8);
  return pc.problem == Utf8Problem::None ? pc.bytes : utf8;
}

}  // namespace

bool Editor::OpenMtfFile(const std::string& path) {
  if (state_.designModified && !ConfirmDiscardChanges()) return false;
  const FileContent text = ReadWholeFile(path, kMaxTextFileBytes);
  if (!text) {
    ShowWarning("Cannot open " + path + ": " + text.Error().reason);
    return false;
  }
  MtfNames names;
  std::string error = "Cannot find MTFNAMES, the MTF names of the equipment.";
  const auto namesPath = FindDataFile("MTFNAMES");
  if (!namesPath || !LoadMtfNames(*namesPath, names, error)) {
    ShowWarning(error);
    return false;
  }
  const MtfImport imported = ImportMtf(*text, tables_, names);
  if (!imported.Accepted()) {
    ShowWarning(path + " cannot be held here: " + ForScreen(imported.refusal) + ".");
    return false;
  }
  if (!imported.changes.empty()) {
    // The box stays within the 50 rows: what does not fit is counted, and the batch lists it.
    constexpr size_t kMostLines = 36;
    std::vector<std::string> lines = {"", " " + path + " was changed on the way in: "};
    size_t shown = 0;
    for (const std::string& change : imported.changes) {
      std::vector<std::string> wrapped = tui::BoxTextLines("- " + ForScreen(change));
      if (lines.size() + wrapped.size() > kMostLines) break;
      for (std::string& line : wrapped) lines.push_back(std::move(line));
      ++shown;
    }
    if (shown < imported.changes.size())
      lines.push_back(" and " + std::to_string(imported.changes.size() - shown) +
                      " more (kolvar --import-mtf --dry-run lists every one) ");
    lines.emplace_back("");
    tui::ShowMessageBox(ui_, " Warning ", lines);
  }
  // A blank new design first, as Create makes it: discarding the changes brings it back.
  NewDesign();
  state_.browseMode = false;
  history_.Start(state_.currentDesign.record, true);
  state_.savedCopy = state_.currentDesign;
  LoadDesignNow(imported.record);
  state_.designModified = true;
  history_.Record(state_.currentDesign.record, StepKind::Other);
  return true;
}

}  // namespace kolvar

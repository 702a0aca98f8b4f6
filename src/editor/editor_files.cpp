// The index-file commands of the editor: open, load, write, a new design, and the two
// questions that guard against losing work.

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "editor/editor.h"
#include "form/load_design.h"
#include "interchange/mtf_import.h"
#include "storage/data_files.h"
#include "tui/directory_listing.h"
#include "tui/file_chooser.h"
#include "tui/message_box.h"
#include "tui/path_display.h"

namespace kolvar {

namespace {

constexpr int kFilesNotDirectories = tui::file_attribute::kAllFiles;

// The first "*.MIX" file of the current directory (names compared without case), or "".
std::string FirstIndexFileHere() {
  const tui::DirectoryListing listing = tui::ReadDirectory(".", "*.MIX", kFilesNotDirectories);
  return listing.files.empty() ? std::string() : listing.files.front();
}

// The sample designs of the data directory, when it holds them ("" when not).
std::string SampleDesignsPath() {
  const std::string path = DataDirectory() + "/SAMPLES.MIX";
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  // "/usr/local/bin/../share/kolvar/..." reads better as the path it leads to.
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                       &std::free);
  return resolved ? std::string(resolved.get()) : path;
}

}  // namespace

void Editor::ShowWarning(const std::string& text) {
  tui::ShowMessageBox(ui_, " Warning ", tui::BoxLines(text));
}

bool Editor::OpenFirstIndexFile() {
  // Started where there is no index file: say where the sample designs are, so the first
  // question does not leave a newcomer with an empty list and no idea what to open.
  if (fileName_.empty() && FirstIndexFileHere().empty())
    if (const std::string samples = SampleDesignsPath(); !samples.empty()) {
      // The message line is 80 columns: a long path shows its end, the file name.
      const std::string said = "No index file here. Sample designs: ";
      ui_.ShowNotice(said + tui::FitPath(samples, tui::Screen::kColumns - said.size()));
    }
  for (;;) {
    switch (OpenIndexFile("Open What Index File?")) {
      case OpenOutcome::Existing:
      case OpenOutcome::Created:
        return true;
      case OpenOutcome::Cancelled:
        return false;
      case OpenOutcome::Failed:
      case OpenOutcome::MtfFile:  // not offered here
        break;                    // the warning was shown; ask again
    }
  }
}

OpenOutcome Editor::OpenIndexFile(const std::string& title, IndexAccess access, bool takeMtf) {
  if (fileName_.empty()) fileName_ = FirstIndexFileHere();
  tui::FileChooser chooser(ui_);
  chooser.SetTitle(title);
  chooser.SetUp(".", takeMtf ? "*.MIX;*.mtf" : "*.MIX", fileName_, kFilesNotDirectories);
  if (chooser.Run() != tui::FormAction::DoneAction) return OpenOutcome::Cancelled;
  // The name is used whole: a path cut short would open some other file.
  const std::string chosen = chooser.ChosenFile();
  if (takeMtf && NamesMtfFile(chosen)) {
    return OpenMtfFile(chosen) ? OpenOutcome::MtfFile : OpenOutcome::Failed;
  }
  // A file that cannot be opened (or, to write into, may only be read) leaves the open file,
  // the design and the mode as they were.
  auto opened = index_.Open(chosen, access);
  if (!opened) {
    ShowWarning(opened.Error().Text());
    return OpenOutcome::Failed;
  }
  fileName_ = chosen;
  recovery_.Follow(index_.Path());
  // A file this session may not write gets no copy from it, and its kept copy is not offered:
  // the editor that holds the file may be keeping that copy right now.
  if (index_.ReadOnly() != ReadOnlyReason::None) recovery_.Block();
  // A file we may not write is marked on the status panel; one that another editor is
  // writing is worth a word now, since it could be written by us a minute later.
  if (opened.Value().readOnly == ReadOnlyReason::InUse)
    ShowWarning(chosen + " is open for writing in another editor; here it may only be read.");
  if (std::string undone = opened.Value().undoneAppend; !undone.empty()) {
    undone[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(undone[0])));
    ShowWarning(undone + ".");
  }
  if (const int trailing = index_.TrailingBytes(); trailing > 0)
    ShowWarning(TrailingBytesText(chosen, index_.RecordCount(), trailing) +
                ". They are kept; a command that would replace them asks first.");
  return opened.Value().existed ? OpenOutcome::Existing : OpenOutcome::Created;
}

void Editor::TakeInFileChange(const StorageError& error, int countBefore) {
  const int count = index_.RecordCount();
  const bool replaced = error.kind == StorageErrorKind::FileReplaced && error.code == 0;
  if (error.kind != StorageErrorKind::FileChanged && !replaced) return;
  if (replaced || currentPosition_ >= countBefore || currentPosition_ > count)
    currentPosition_ = count;
}

bool Editor::RefuseReadOnly(const std::string& action) {
  if (index_.ReadOnly() == ReadOnlyReason::None) return false;
  ShowWarning(index_.ReadOnlyError(action).Text());
  return true;
}

bool Editor::LoadRecord(int position) {
  if (state_.designModified && !ConfirmDiscardChanges()) return false;
  auto record = index_.ReadRecord(position);
  if (!record) {
    if (record.Error().kind != StorageErrorKind::NoSuchRecord) ShowWarning(record.Error().Text());
    return false;
  }
  LoadDesignNow(ReadMechRecord(record.Value()));
  currentPosition_ = position;
  state_.designModified = false;
  for (RowState& row : form_.rows) {
    row.item.typedPrefix.clear();
    row.location.typedPrefix.clear();
  }
  return true;
}

bool Editor::WriteRecord(int position) {
  if (position < 0 || position > index_.RecordCount()) return false;
  FormToRecordNow();
  // The storage checks the file first: one we may only read, or one another program changed,
  // takes no write, and the design stays on the form as it is.
  if (position == index_.RecordCount() && !ConfirmLosingTrailingBytes(true)) return false;
  const int countBefore = index_.RecordCount();
  const auto written = index_.WriteRecord(position, RecordBytes(state_.currentDesign.record));
  if (!written) {
    if (written.Error().kind != StorageErrorKind::NoSuchRecord) ShowWarning(written.Error().Text());
    TakeInFileChange(written.Error(), countBefore);
    return false;
  }
  currentPosition_ = position;
  state_.designModified = false;
  return true;
}

void Editor::NewDesign() {
  currentPosition_ = index_.RecordCount();
  LoadDesignNow(NewDesignRecord());
}

bool Editor::ConfirmDiscardChanges() {
  const std::vector<std::string> lines = {"", " This Mech has been modified since ",
                                          " you last saved. If you proceed, ",
                                          " these changes will be lost. ", ""};
  return tui::AskProceed(ui_, lines);
}

bool Editor::ConfirmLosingTrailingBytes(bool append) {
  const int trailing = index_.TrailingBytes();
  if (trailing == 0) return true;
  const std::vector<std::string> lines = {
      "",
      " " + ShownFileName() + " ends in " + std::to_string(trailing) + " bytes ",
      " that are not a whole record. ",
      append ? " Appending writes over them. " : " Rewriting the file drops them. ",
      " If you proceed, they will be lost. ",
      ""};
  if (!tui::AskProceed(ui_, lines)) return false;
  index_.AcceptLosingTrailingBytes();
  return true;
}

bool Editor::ConfirmDelete(int count, const std::vector<std::string>& names) {
  // Five names fit the box; of more, four and a count of the rest.
  constexpr int kAllNamed = 5;
  constexpr int kNamedOfMore = 4;
  constexpr size_t kNameWidth = 60;
  const bool one = count == 1;
  std::vector<std::string> lines = {
      "", " This operation will delete " + std::to_string(count) + " ",
      one ? " mech irrevocably. If you wish " : " mechs irrevocably. If you wish ",
      one ? " to keep this mech, abort now! " : " to keep these mechs, abort now! ", ""};
  const int named =
      std::min<int>(count <= kAllNamed ? count : kNamedOfMore, static_cast<int>(names.size()));
  for (int i = 0; i < named; ++i)
    lines.push_back(" " + names[static_cast<size_t>(i)].substr(0, kNameWidth) + " ");
  if (named < count) lines.push_back(" and " + std::to_string(count - named) + " more ");
  if (named > 0) lines.emplace_back();
  return tui::AskProceed(ui_, lines);
}

}  // namespace kolvar

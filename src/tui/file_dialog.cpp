/*
 * Runs a modal form whose lists show the process's current directory, so moving about in the
 * dialog really changes that directory. Picking a directory or entering a pattern changes the
 * directory or mask, reloads both lists and keeps the dialog open. Each time a form pass ends, the
 * closing state is recorded; a pass ending in DoneAction must then satisfy the dialog's own rule
 * and the caller's check, or another pass begins. The caller's directory is restored on the way
 * out.
 */
#include "tui/file_dialog.h"

#include <filesystem>

#include "base/scope_exit.h"
#include "base/text_format.h"
#include "tui/directory_listing.h"
#include "tui/list_box.h"
#include "tui/message_box.h"
#include "tui/path_display.h"
#include "tui/push_button.h"
#include "tui/text_field.h"

namespace kolvar::tui {

namespace fs = std::filesystem;

namespace {

// Layout inside the window (44 columns by 18 rows).
constexpr int kListTop = 5;
constexpr int kListHeight = 10;
constexpr int kPathRow = 16;
constexpr int kButtonRow = 18;
constexpr int kPathWidth = 42;

std::string CurrentDirectory() {
  std::error_code error;
  const fs::path path = fs::current_path(error);
  return error ? std::string(".") : path.string();
}

// On failure the current directory stays as it was, and false tells the caller not to reload.
bool ChangeDirectory(const std::string& directory) {
  std::error_code error;
  fs::current_path(directory, error);
  return !error;
}

}  // namespace

/// The name field: Enter takes the name, or a pattern as the new mask; the arrows leave the
/// field at the text's edges.
class FileDialog::NameField : public TextField {
 public:
  NameField(FileDialog& dialog)
      : TextField(kNameFieldId, 13, 2, 31, kMaxNameLength), dialog_(dialog) {
    SetLabel("File ~N~ame:");
    SetHelpLine("Type a file name, or a pattern such as *.MIX and Enter to list it.");
    SetReplaceOnFirstKey(true);
  }

  FormAction HandleKey(Form& form, const InputEvent& event) override {
    // A pattern is a request to list files, so it must not end the pass as a plain name does.
    if (event.key == kKeyEnter)
      return HasWildcard(Text()) ? dialog_.ApplyPattern() : FormAction::DoneAction;
    // At either edge the key is left unused, so that the form's own binding for the arrows, set in
    // the FileDialog constructor, can move to another field.
    if (event.key == kKeyLeft && CursorPosition() == 0) return FormAction::KeyNotUsed;
    if (event.key == kKeyRight && CursorPosition() == static_cast<int>(Text().size()))
      return FormAction::KeyNotUsed;
    return TextField::HandleKey(form, event);
  }

 private:
  FileDialog& dialog_;
};

FileDialog::FileDialog(Ui& ui)
    : ui_(ui),
      window_(ui, Rect{kLeft, kTop, kRight, kBottom}, BorderStyle::Single, " Choose a file "),
      form_(ui, window_) {
  form_.SetKey(kKeyLeft, FormAction::PreviousFieldAction);
  form_.SetKey(kKeyRight, FormAction::NextFieldAction);
  form_.SetHelpHook([this](int) { ShowHelp(); });

  name_ = &form_.Make<NameField>(*this);
  form_.Make<TextItem>(2, 4, "Files:");
  form_.Make<TextItem>(25, 4, "Directories:");
  files_ = &form_.Make<ListBox>(kFileListId, 2, kListTop, 21, kListHeight);
  files_->SetPlaceholder("No Files");
  files_->SetHelpLine("Pick a file with the arrows and press Enter.");
  files_->SetChooseHook([](int) { return FormAction::DoneAction; });
  directories_ = &form_.Make<ListBox>(kDirectoryListId, 25, kListTop, 19, kListHeight);
  directories_->SetHelpLine("Enter opens the highlighted directory; .. goes up one level.");
  directories_->SetChooseHook([this](int line) { return EnterDirectory(line); });
  path_ = &form_.Make<TextItem>(2, kPathRow, std::string(kPathWidth, ' '));
  form_.Make<PushButton>(kOkId, 5, kButtonRow, "   ~O~K   ", FormAction::DoneAction,
                         "Take the file named or highlighted.");
  form_.Make<PushButton>(kCancelId, 19, kButtonRow, " ~C~ancel ", FormAction::CancelAction,
                         "Close without choosing a file.");
  form_.Make<PushButton>(kHelpId, 33, kButtonRow, "  ~H~elp  ", FormAction::HelpAction,
                         "How to use this dialog.");
}

FileDialog::~FileDialog() = default;

// Reads "." and so must run after any change of directory or mask, or the lists and the path line
// would no longer agree with them.
void FileDialog::Reload() {
  const std::string here = CurrentDirectory();
  DirectoryListing listing = ReadDirectory(".", mask_, attributes_);
  hasFiles_ = !listing.files.empty();
  files_->SetLines(std::move(listing.files));
  directories_->SetLines(std::move(listing.directories));
  std::string shown = here;
  if (shown.empty() || shown.back() != '/') shown += '/';
  shown += mask_;
  path_->SetText(LeftJustify(FitPath(shown, kPathWidth), kPathWidth));
  // Run loads the lists before it shows the window, so nothing is drawn on that first call.
  if (window_.Shown()) form_.DrawAll();
}

FormAction FileDialog::ApplyPattern() {
  std::string pattern = name_->Text();
  const size_t slash = pattern.rfind('/');
  if (slash != std::string::npos) {
    const std::string directory = slash == 0 ? "/" : pattern.substr(0, slash);
    // Returns before the mask or the name field is touched, so a directory that cannot be entered
    // leaves the typed text in place to be corrected.
    if (!ChangeDirectory(directory)) return FormAction::NoAction;
    pattern = pattern.substr(slash + 1);
  }
  // Text that ends in a slash changes the directory only and keeps the mask in force.
  if (!pattern.empty()) mask_ = pattern;
  name_->SetText(mask_);
  Reload();
  return FormAction::NoAction;
}

FormAction FileDialog::EnterDirectory(int line) {
  if (line < 1) return FormAction::NoAction;
  if (ChangeDirectory(directories_->Lines()[line - 1])) Reload();
  return FormAction::NoAction;
}

bool FileDialog::Acceptable() const {
  const std::string& name = name_->Text();
  if (!name.empty() && !HasWildcard(name)) return true;
  // A file from the list only when the user went there for it, or listed files by a pattern:
  // an empty name and Enter must not take whatever file happens to be highlighted.
  if (!hasFiles_) return false;
  return form_.ActiveId() == kFileListId || HasWildcard(name);
}

bool FileDialog::AcceptCheckAgrees(const std::string& callerDirectory) {
  if (!acceptCheck_) return true;
  // A relative name means what it will mean to the caller once the dialog has closed.
  const std::string here = CurrentDirectory();
  // The recorded closing directory is not affected, as it was taken before this change.
  ChangeDirectory(callerDirectory);
  const bool agrees = acceptCheck_();
  // Back to the directory being listed, since a refusal keeps the dialog open and the next reload
  // reads ".".
  ChangeDirectory(here);
  return agrees;
}

void FileDialog::RecordClosingState() {
  closingName_ = name_->Text();
  closingFieldId_ = form_.ActiveId();
  // An empty list records an empty name, which ChosenFileOf relies on to fall back to the typed
  // name.
  closingFile_ = hasFiles_ ? files_->CurrentText() : std::string();
  closingDirectory_ = CurrentDirectory();
}

void FileDialog::ShowHelp() { ShowMessageBox(ui_, " File Load Help ", FileLoadHelpLines()); }

FormAction FileDialog::Run() {
  // Changes back to the directory of the caller however the dialog is left.
  const std::string before = CurrentDirectory();
  const ScopeExit backHome([&before] { ChangeDirectory(before); });
  // A relative start directory counts from the caller's directory. If the change fails, the dialog
  // opens in the caller's directory instead.
  if (!startDirectory_.empty()) ChangeDirectory(startDirectory_);
  name_->SetText(defaultName_);
  Reload();
  window_.Show();
  form_.SetActive(kNameFieldId);
  FormAction result = FormAction::CancelAction;
  for (;;) {
    const FormAction action = form_.RunPass();
    // Must come before the accept check, which may read the closing values: FileChooser's check
    // builds the chosen name from them.
    RecordClosingState();
    if (action == FormAction::DoneAction) {
      // A refusal starts another pass with the window still up and the name, mask and directory as
      // the user left them.
      if (!Acceptable() || !AcceptCheckAgrees(before)) continue;
      result = FormAction::DoneAction;
    }
    // An ending other than DoneAction arrives here with the result still CancelAction.
    break;
  }
  window_.Hide();
  return result;
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const std::vector<std::string>& FileLoadHelpLines() {
  static const std::vector<std::string> lines = {
      "",
      " Tab and Shift-Tab, or the Left and Right arrows, move between ",
      " the name field, the two lists and the buttons.                ",
      "",
      " Type a file name and press Enter or F10 to take it.           ",
      " Type a pattern such as *.MIX and press Enter to list only the ",
      " files that match it.                                          ",
      "",
      " Files: move with the arrows, Enter takes the highlighted file.",
      " Directories: Enter opens the highlighted directory; .. goes   ",
      " up one level.                                                 ",
      "",
      " Esc or Cancel closes the dialog without choosing a file.      ",
      "",
  };
  return lines;
}

}  // namespace kolvar::tui

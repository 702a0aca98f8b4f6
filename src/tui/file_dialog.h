#pragma once
// The toolkit's file dialog: a name field, the files of the current directory that match the
// mask, its subdirectories, and OK, Cancel and Help.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tui/form.h"
#include "tui/form_action.h"
#include "tui/ui.h"
#include "tui/window.h"

namespace kolvar::tui {

class ListBox;
class PushButton;
class TextField;
class TextItem;

/// The window stands at (18,3)-(63,22) with a single border, titled " Choose a file " unless
/// another title is set. Run changes to the start directory, opens with the name field
/// active holding the default name, and works in the dialog until a pass ends:
/// - DoneAction (OK, F10, Enter in the name field or on a file) closes it only when the name
///   field holds a plain name (not empty, without "*" or "?"), or a file is highlighted in the
///   file list and either the list is the active field or the name field holds a pattern; an
///   empty name never takes a file by itself. Otherwise the dialog stays open. The accept
///   check, when set, has the last word;
/// - any other end closes it with CancelAction.
/// The name field holds a path of any length a system takes and scrolls sideways through it.
/// Enter on a directory changes to it; a pattern typed in the name field ("*.COL",
/// "../*.MIX") and Enter change the mask (and directory). Tab, Shift-Tab and the Left and
/// Right arrows move between the fields (in the name field the arrows move the cursor until
/// it stands at the text's edge). When it closes, Run records the current directory and
/// changes back to the directory that was current before.
class FileDialog {
 public:
  static constexpr int kNameFieldId = 100;
  static constexpr int kFileListId = 101;
  static constexpr int kDirectoryListId = 102;
  static constexpr int kOkId = 103;
  static constexpr int kCancelId = 104;
  static constexpr int kHelpId = 105;
  /// The id of the form's navigation keys (Tab, Shift-Tab, F10, Esc); never an active field.
  static constexpr int kKeysId = 106;

  static constexpr int kLeft = 18, kTop = 3, kRight = 63, kBottom = 22;
  /// The longest name the name field holds: a whole path.
  static constexpr int kMaxNameLength = 4095;

  explicit FileDialog(Ui& ui);
  ~FileDialog();
  FileDialog(const FileDialog&) = delete;
  FileDialog& operator=(const FileDialog&) = delete;

  void SetTitle(std::string title) { window_.SetTitle(std::move(title)); }
  const std::string& Title() const { return window_.Title(); }
  void SetStartDirectory(std::string directory) { startDirectory_ = std::move(directory); }
  void SetMask(std::string mask) { mask_ = std::move(mask); }
  const std::string& Mask() const { return mask_; }
  /// The text the name field holds when the dialog opens.
  void SetDefaultName(std::string name) { defaultName_ = std::move(name); }
  /// The attribute set of the file search (file_attribute::kAllFiles, kPlainFiles).
  void SetAttributes(int attributes) { attributes_ = attributes; }
  /// Runs when a pass would close the dialog with DoneAction, with the closing state below
  /// already recorded and the caller's working directory current again (so a relative name
  /// means what it will mean to the caller); false keeps the dialog open (the user may choose
  /// again or cancel).
  void SetAcceptCheck(std::function<bool()> check) { acceptCheck_ = std::move(check); }

  /// Runs the dialog; DoneAction when a file was accepted, else CancelAction.
  FormAction Run();

  // What Run left behind.
  /// The text of the name field when the dialog closed.
  const std::string& ClosingName() const { return closingName_; }
  /// The id of the field that was active when the dialog closed.
  int ClosingFieldId() const { return closingFieldId_; }
  /// The file highlighted in the file list when it closed; empty when the list had none.
  const std::string& ClosingFile() const { return closingFile_; }
  /// The directory that was current inside the dialog when it closed.
  const std::string& ClosingDirectory() const { return closingDirectory_; }

 private:
  class NameField;
  void Reload();
  FormAction ApplyPattern();
  FormAction EnterDirectory(int line);
  bool Acceptable() const;
  void RecordClosingState();
  bool AcceptCheckAgrees(const std::string& callerDirectory);
  void ShowHelp();

  Ui& ui_;
  Window window_;
  Form form_;
  std::string startDirectory_ = ".";
  std::string mask_ = "*.*";
  std::string defaultName_;
  int attributes_ = 47;
  std::function<bool()> acceptCheck_;
  NameField* name_ = nullptr;
  ListBox* files_ = nullptr;
  ListBox* directories_ = nullptr;
  TextItem* path_ = nullptr;
  bool hasFiles_ = false;

  std::string closingName_;
  int closingFieldId_ = 0;
  std::string closingFile_;
  std::string closingDirectory_;
};

/// The lines of the dialog's help box, titled " File Load Help ".
const std::vector<std::string>& FileLoadHelpLines();

}  // namespace kolvar::tui

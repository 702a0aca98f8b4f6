#pragma once
// The one file dialog behind every file prompt: the toolkit's file dialog with the set-up of
// each use and the rule by which the chosen name is returned.

#include <string>

#include "tui/file_dialog.h"
#include "tui/form_action.h"
#include "tui/ui.h"

namespace kolvar::tui {

/// What the chooser keeps from the dialog's close for ChosenFile.
struct ChooserResult {
  std::string nameText;         // the text of the file-name field
  int closingFieldId = 0;       // the field active when the dialog closed
  std::string highlightedFile;  // the file highlighted in the file list ("" when none)
  std::string directory;        // the directory current inside the dialog when it closed
};

/// The chosen name, whole: the name field's text exactly as typed when the file list was not
/// the active field and the text is a plain name (not empty, no "*" or "?"); otherwise the
/// directory, a "/" unless it already ends with one, and the highlighted file. When the file
/// list was active but held no file (it showed "No Files"), the plain name is taken.
std::string ChosenFileOf(const ChooserResult& result);

/// A file dialog set up for one prompt (title, start directory, mask, default name,
/// attribute set); Run then ChosenFile.
class FileChooser {
 public:
  explicit FileChooser(Ui& ui) : ui_(ui), dialog_(ui) {}

  /// " Choose a file " unless set.
  void SetTitle(std::string title) { dialog_.SetTitle(std::move(title)); }
  /// The start directory, the file list's mask, the name field's initial text and the
  /// attribute set (47 every file, 32 plain files only). Names are kept whole.
  void SetUp(std::string startDirectory, std::string mask, std::string defaultName, int attributes);
  /// The chosen file is to be written: before the dialog closes, MayWriteFile has its say (a
  /// file the program reads is refused, an existing one taken only after Proceed); when it
  /// says no, the dialog stays open for another name.
  void SetForWriting();
  /// DoneAction when a file was accepted, else CancelAction. The working directory is the
  /// one it was before.
  FormAction Run();
  /// Valid after Run returned DoneAction.
  std::string ChosenFile() const { return ChosenFileOf(result_); }

 private:
  ChooserResult ClosingResult() const;

  Ui& ui_;
  FileDialog dialog_;
  ChooserResult result_;
};

}  // namespace kolvar::tui

#include "tui/file_chooser.h"

#include "tui/directory_listing.h"
#include "tui/write_check.h"

namespace kolvar::tui {

std::string ChosenFileOf(const ChooserResult& result) {
  const bool plainName = !result.nameText.empty() && !HasWildcard(result.nameText);
  if (result.closingFieldId != FileDialog::kFileListId && plainName) return result.nameText;
  // The dialog also closes from an empty file list when the name is plain; a directory with
  // no file name would be no answer, so the name stands.
  if (result.highlightedFile.empty() && plainName) return result.nameText;
  std::string name = result.directory;
  if (name.empty() || name.back() != '/') name += '/';
  return name + result.highlightedFile;
}

void FileChooser::SetUp(std::string startDirectory, std::string mask, std::string defaultName,
                        int attributes) {
  dialog_.SetStartDirectory(std::move(startDirectory));
  dialog_.SetMask(std::move(mask));
  dialog_.SetDefaultName(std::move(defaultName));
  dialog_.SetAttributes(attributes);
}

void FileChooser::SetForWriting() {
  dialog_.SetAcceptCheck([this] { return MayWriteFile(ui_, ChosenFileOf(ClosingResult())); });
}

ChooserResult FileChooser::ClosingResult() const {
  return ChooserResult{dialog_.ClosingName(), dialog_.ClosingFieldId(), dialog_.ClosingFile(),
                       dialog_.ClosingDirectory()};
}

FormAction FileChooser::Run() {
  const FormAction action = dialog_.Run();
  result_ = ClosingResult();
  return action;
}

}  // namespace kolvar::tui

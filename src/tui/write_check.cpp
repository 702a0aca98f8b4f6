/*
 * Decides whether a file may be written, asking the user before an existing one is replaced.
 * MayWriteFile looks the path up, refuses a file the program reads, then asks about a regular
 * file. A path that stat cannot look up, such as a new name, passes without a question.
 */
#include "tui/write_check.h"

#include <sys/stat.h>

#include <optional>
#include <vector>

#include "tui/message_box.h"
#include "tui/path_display.h"

namespace kolvar::tui {

namespace {

// Room for the file name in the boxes: the screen less the border and the blanks around it.
constexpr size_t kShownPathWidth = 70;

struct FileIdentity {
  dev_t device;
  ino_t inode;
  bool regular;
};

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  struct stat status {};
  if (path.empty() || ::stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino, S_ISREG(status.st_mode)};
}

bool InUse(const FileIdentity& file, const std::vector<std::string>& filesInUse) {
  for (const std::string& path : filesInUse) {
    // Device and inode together identify a file, so another spelling of the path or a link to it
    // still matches.
    const std::optional<FileIdentity> used = IdentityOf(path);
    if (used && used->device == file.device && used->inode == file.inode) return true;
  }
  return false;
}

}  // namespace

bool MayWriteFile(Ui& ui, const std::string& path) {
  const std::optional<FileIdentity> file = IdentityOf(path);
  if (!file) return true;
  const std::string shown = " " + FitPath(path, kShownPathWidth) + " ";
  if (InUse(*file, ui.FilesInUse())) {
    ShowMessageBox(ui, " Warning ",
                   {"", " The program reads this file: ", shown, " Choose another name. ", ""});
    return false;
  }
  // The question is about replacing contents, so it is kept for regular files; a device, for
  // example, passes once the in-use check is done.
  if (!file->regular) return true;
  return AskProceed(
      ui, {"", shown, " already exists. If you proceed, ", " its contents will be replaced. ", ""});
}

}  // namespace kolvar::tui

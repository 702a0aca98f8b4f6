#pragma once
// Whole files in and out, and the lines of a text.
//
// Every reader of a named file goes through OpenOrdinaryFile: what is not an ordinary file (a
// FIFO, a device, a directory, a socket) is refused from fstat before a byte is read, and the
// open itself cannot block on a FIFO. ReadWholeFile adds a ceiling on the size, so a huge or
// sparse file ends in a message rather than in an exhausted memory. WriteWholeFile never
// truncates the old file: the new content goes to a temporary file beside it, which replaces
// it in one rename.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace kolvar {

/// The ceilings of whole-file reads. The shipped files are far below them (WEAPONS 18 KB,
/// KOLVAR.DOC 50 KB, the 37 sample designs as JSON 41 KB, about 1.1 KB a design, so a full
/// index file of 32,767 designs is some 36 MB of JSON).
inline constexpr size_t kMaxTableFileBytes = size_t{4} << 20;  // ENGINES, WEAPONS
inline constexpr size_t kMaxTextFileBytes = size_t{8} << 20;   // the text viewer, KOLVAR.DOC
inline constexpr size_t kMaxJsonFileBytes = size_t{64} << 20;  // designs to import

/// What a failed whole-file write was doing: the name could not be created (or opened for
/// writing), or the bytes could not be written once it was.
inline constexpr std::string_view kCreateAction = "create";
inline constexpr std::string_view kWriteAction = "write to";

/// Opens an existing ordinary file with `flags` (O_RDONLY or O_RDWR, and O_CLOEXEC is added).
/// The name is looked at first, so a device is never opened; the open uses O_NONBLOCK, so a
/// FIFO that takes the name meanwhile cannot block it, and fstat then confirms an ordinary
/// file before O_NONBLOCK is cleared. Returns the descriptor (its status in `st`), or why it
/// could not be opened: a System failure (its errno), or NotOrdinaryFile.
Result<int> OpenOrdinaryFile(const std::string& path, int flags, struct stat& st);

/// An ordinary file's whole content, at most `maxBytes` of it: a larger file is TooLarge
/// before anything is read (and so is one that grows past the ceiling while it is read). A
/// failure is OpenOrdinaryFile's, a System failure of the "read", or OutOfMemory.
Result<std::string> ReadWholeFile(const std::string& path, size_t maxBytes);

/// Writes every byte to the descriptor; 0 when all arrived, else the errno of the failure.
int WriteAll(int fd, std::string_view bytes);

/// Makes the bytes the whole content of the file at `path`. They go to a temporary file in
/// the same directory, which is flushed and then renamed over the name, so the name holds
/// the old content or the new at every moment, and the old file stays as it was when
/// anything fails. A file that exists keeps its permission bits (and its owner, as far as
/// the process may keep it); a new one gets 0666 less the umask; a name that is a symbolic
/// link has its target replaced. A character device (a printer port, /dev/null) or a FIFO is
/// written to as it is (a FIFO without a reader is CannotCreate at once, never waited for);
/// a directory, a socket or a disk cannot be created: none is ever replaced by a file. A
/// file we may not write cannot be created either, nor can one in a directory where no
/// temporary file can be made. A failure's action is kCreateAction for those, kWriteAction
/// when the bytes could not be written (or flushed, or renamed into place).
Status WriteWholeFile(const std::string& path, std::string_view bytes);

/// Writes the content to an open file; 0 when all of it arrived, else an errno.
using FileContentWriter = std::function<int(int fd)>;
/// WriteWholeFile for content made while it is written (a long document need not be held
/// whole): `write` writes it to the temporary file, and a failure it returns leaves the old
/// file as a failing write does.
Status WriteWholeFileWith(const std::string& path, const FileContentWriter& write);

/// Creates a new temporary file beside `target` (in its directory), open for reading and
/// writing, with `mode` as the open gives it (the umask applies). Its name is
/// ".STEM.PID.XXXXXX.$$$.TMP": STEM is the target's base name (a long one is cut and completed
/// by a hash of the whole, so the name stays well within the 255 bytes of a file name), PID
/// the writing process and XXXXXX six random letters and digits. Returns the descriptor and
/// the path in `temp`, or -1 with errno set.
int CreateTemporaryFileBeside(const std::string& target, mode_t mode, std::string& temp);
/// The writing process of a temporary file of `target` named `name` (a base name), or
/// nothing when the name is not one of that target's temporary files.
std::optional<pid_t> TemporaryFileWriter(const std::string& target, std::string_view name);

/// The directory part of a path ("." for a bare name, "/" for a name in the root).
std::string DirectoryOf(const std::string& path);
/// The last component of a path.
std::string BaseNameOf(const std::string& path);
/// Flushes a directory so that a name just created or renamed in it survives a crash. Best
/// effort: some file systems refuse fsync on directories, and by then the change has
/// happened, so a failure is not reported.
void SyncDirectory(const std::string& directory);

/// Calls visit(number, line) for each line of a text, numbered from 1: a line ends at LF, at
/// CR LF or at a lone CR (the line end is not part of the line), so files written on any
/// system read alike. A last line without an end counts; an empty text has no lines.
template <typename Visit>
void ForEachTextLine(std::string_view text, Visit visit) {
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) {
      visit(++number, text);
      return;
    }
    const std::string_view line = text.substr(0, end);
    const size_t endLength =
        text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1;
    text.remove_prefix(end + endLength);
    visit(++number, line);
  }
}

}  // namespace kolvar

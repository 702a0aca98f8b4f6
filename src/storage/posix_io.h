#pragma once
// Small wrappers over the POSIX file calls that storage needs: whole reads and writes at an
// offset that survive EINTR and short transfers, and the path pieces of a rewrite.
// Internal to storage; the editor uses index_file.h and index_edit.h.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace kolvar::posix {

/// Writes all `size` bytes at `offset`. Returns 0, or the errno of the failure; a write that
/// makes no progress without an errno counts as ENOSPC.
int WriteAllAt(int fd, const uint8_t* data, size_t size, off_t offset);

/// Reads up to `size` bytes at `offset` into `data`, stopping early only at end of file.
/// Returns 0 and the byte count in `got`, or the errno of the failure.
int ReadAllAt(int fd, uint8_t* data, size_t size, off_t offset, size_t& got);

/// Flushes a directory so that a name just created or renamed in it survives a crash.
/// Best effort: some file systems refuse fsync on directories, and by then the change has
/// already happened, so a failure is not reported.
void SyncDirectory(const std::string& directory);

/// The directory part of a path ("." for a bare name, "/" for a name in the root).
std::string DirectoryOf(const std::string& path);
/// The last component of a path.
std::string BaseNameOf(const std::string& path);

/// close(2) that reports the errno of a failure (0 on success). EINTR counts as closed.
int CloseFile(int fd);

}  // namespace kolvar::posix

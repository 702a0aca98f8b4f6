#pragma once
// Small wrappers over the POSIX file calls that storage needs: whole reads and writes at an
// offset that survive EINTR and short transfers, and the write lock of an open file.
// Internal to storage; the editor uses index_file.h and index_edit.h.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace kolvar::posix {

/// Writes all `size` bytes at `offset`. Returns 0, or the errno of the failure; a write that
/// makes no progress without an errno counts as ENOSPC.
int WriteAllAt(int fd, const uint8_t* data, size_t size, off_t offset);

/// Reads up to `size` bytes at `offset` into `data`, stopping early only at end of file.
/// Returns 0 and the byte count in `got`, or the errno of the failure.
int ReadAllAt(int fd, uint8_t* data, size_t size, off_t offset, size_t& got);

/// close(2) that reports the errno of a failure (0 on success). EINTR counts as closed.
int CloseFile(int fd);

/// Takes the advisory write lock of the whole file behind `fd` (an open file description
/// lock: it belongs to this open of the file, so two opens conflict even in one process, and
/// it goes when the last descriptor of the open is closed). 0 when taken, EAGAIN when another
/// open holds a lock on the file, else the errno of the failure.
int LockForWriting(int fd);

/// Whether another open of the file holds a lock that would keep us from writing. The
/// descriptor need not be open for writing. False also when the system cannot tell.
bool LockedByAnother(int fd);

}  // namespace kolvar::posix

#pragma once
// A finished document put in its place whole: a reader of the name sees the old file or the
// new one, never a part.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kolvar {

/// Writes the bytes as the whole content of the file at `path`. A regular file (or a name not
/// yet taken) is replaced at once: the bytes go to a temporary file beside it, which is renamed
/// over it when all arrived, so a failure leaves the old file (or none) and no partial one. A
/// replaced file keeps its permissions; a new one gets 0666 less the umask. A symbolic link is
/// followed to the file it names. A device or a pipe is written to directly. Nothing when done;
/// otherwise "cannot write PATH: " and the system's reason.
std::optional<std::string> WriteFileReplacing(const std::string& path, std::string_view bytes);
/// The same, giving 0 when done and otherwise the errno of the failure.
int ReplaceFileContent(const std::string& path, std::string_view bytes);

/// Writes the content to the open file; 0 when all of it arrived, else an errno.
using ContentWriter = std::function<int(int fd)>;
/// The same for content made while it is written (a long document need not be held whole):
/// a failure the writer returns leaves no file behind, as a failing write does.
int ReplaceFileContent(const std::string& path, const ContentWriter& write);

}  // namespace kolvar

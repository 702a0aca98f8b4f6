#pragma once
// A finished document put in its place whole: a reader of the name sees the old file or the
// new one, never a part.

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

}  // namespace kolvar

#pragma once
// Directory search for the file dialog: DOS-style masks and attribute sets over POSIX
// directories.

#include <string>
#include <string_view>
#include <vector>

namespace kolvar::tui {

/// The DOS attribute bits a directory search selects by. On POSIX: every regular file is an
/// archive file, one we may not write is read-only as well, a name beginning with "." is
/// hidden, and whatever is neither a regular file nor a directory (device, pipe, socket) is a
/// system entry. Nothing is a volume label.
namespace file_attribute {
constexpr int kReadOnly = 1;
constexpr int kHidden = 2;
constexpr int kSystem = 4;
constexpr int kVolumeLabel = 8;
constexpr int kDirectory = 16;
constexpr int kArchive = 32;
/// Every entry but directories.
constexpr int kAllFiles = 47;
/// Plain files only.
constexpr int kPlainFiles = 32;
}  // namespace file_attribute

/// True when the name matches the mask: "*" any run of characters, "?" any one, letters
/// compared without case. As on DOS, "*.*" matches every name and "NAME.*" also matches
/// "NAME" without an extension. Masks separated by ";" ("*.MIX;*.mtf") match what any of
/// them matches.
bool MatchesMask(std::string_view name, std::string_view mask);
/// True when the text holds "*" or "?".
bool HasWildcard(std::string_view text);

/// What a directory holds, each list sorted by name without regard to case.
struct DirectoryListing {
  std::vector<std::string> files;        // entries that match the mask and the attribute set
  std::vector<std::string> directories;  // ".." first (except at the root), then the others
  bool readable = true;                  // false when the directory could not be read
};

/// Reads a directory: ordinary files whose attributes all lie within `attributes` and whose
/// names match the mask; directories (hidden ones only when the set takes hidden entries).
/// System entries (devices, FIFOs, sockets, broken links) are never listed.
DirectoryListing ReadDirectory(const std::string& directory, std::string_view mask, int attributes);

}  // namespace kolvar::tui

/*
 * Reads one directory into two sorted name lists, for files and for subdirectories. Each entry's
 * file status is first turned into DOS attribute bits. Those bits decide whether it is dropped,
 * listed as a directory or tested as a file against the attribute set and the mask. The mask test
 * splits the mask at ";" and hands each part to a wildcard matcher that ignores case.
 */
#include "tui/directory_listing.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace kolvar::tui {

namespace fs = std::filesystem;

namespace {

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool Glob(std::string_view name, std::string_view mask) {
  // Iterative matcher with one backtracking point for the last "*".
  size_t n = 0, m = 0, starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || Upper(mask[m]) == Upper(name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (starMask != std::string_view::npos) {
      // A mismatch after a "*" lets that star swallow one more character and retries from there.
      // With "AAB" against "*AB", the first A matches, the second fails against B, so the star
      // takes one A and "AB" then matches.
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

bool LessWithoutCase(const std::string& a, const std::string& b) {
  const auto lower = std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Upper(x) < Upper(y); });
  const auto higher = std::lexicographical_compare(
      b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) { return Upper(x) < Upper(y); });
  // Names equal but for case fall back to byte order, so "A.MIX" sorts before "a.mix" and the
  // order stays the same on every reading.
  if (lower != higher) return lower;
  return a < b;
}

int AttributesOf(const fs::path& path, const std::string& name, const fs::file_status& status) {
  int attributes = 0;
  if (!name.empty() && name[0] == '.') attributes |= file_attribute::kHidden;
  if (fs::is_directory(status)) return attributes | file_attribute::kDirectory;
  if (fs::is_regular_file(status)) {
    attributes |= file_attribute::kArchive;
    if (::access(path.c_str(), W_OK) != 0) attributes |= file_attribute::kReadOnly;
  } else {
    attributes |= file_attribute::kSystem;
  }
  return attributes;
}

}  // namespace

bool HasWildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

bool MatchesMask(std::string_view name, std::string_view mask) {
  if (const size_t separator = mask.find(';'); separator != std::string_view::npos)
    return MatchesMask(name, mask.substr(0, separator)) ||
           MatchesMask(name, mask.substr(separator + 1));
  if (mask.empty() || mask == "*.*") return true;
  if (Glob(name, mask)) return true;
  // "NAME" against "NAME.*" fails above for want of a dot, so the mask is tried again without its
  // last two characters.
  if (mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos)
    return Glob(name, mask.substr(0, mask.size() - 2));
  return false;
}

DirectoryListing ReadDirectory(const std::string& directory, std::string_view mask,
                               int attributes) {
  DirectoryListing listing;
  std::error_code error;
  const fs::path dir = directory.empty() ? fs::path(".") : fs::path(directory);
  fs::directory_iterator it(dir, error);
  if (error) {
    listing.readable = false;
    return listing;
  }
  const bool takeHidden = (attributes & file_attribute::kHidden) != 0;
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error) break;
    const fs::path& path = it->path();
    const std::string name = path.filename().string();
    std::error_code statError;
    fs::file_status status = fs::status(path, statError);
    // A link whose target cannot be reached is then seen as the link itself, neither file nor
    // directory, and so counts as a system entry.
    if (statError) status = fs::symlink_status(path, statError);
    const int entry = AttributesOf(path, name, status);
    // Only what a file prompt can open is offered: a device, a FIFO or a socket is never
    // read as a file, whatever the attribute set takes.
    if (entry & file_attribute::kSystem) continue;
    if (entry & file_attribute::kDirectory) {
      if (takeHidden || !(entry & file_attribute::kHidden)) listing.directories.push_back(name);
      continue;
    }
    // Each bit of the entry must be in the set: a read-only file is 32 + 1 = 33, which a set of 32
    // leaves out and 47 takes.
    if ((entry & ~attributes) == 0 && MatchesMask(name, mask)) listing.files.push_back(name);
  }
  std::sort(listing.files.begin(), listing.files.end(), LessWithoutCase);
  std::sort(listing.directories.begin(), listing.directories.end(), LessWithoutCase);
  const fs::path absolute = fs::absolute(dir, error);
  // Inserted after the sort so that it stays first. The path is normalised because "." in the root
  // becomes "/.", which would not equal "/" as it stands.
  if (error || absolute.lexically_normal() != absolute.root_path())
    listing.directories.insert(listing.directories.begin(), "..");
  return listing;
}

}  // namespace kolvar::tui

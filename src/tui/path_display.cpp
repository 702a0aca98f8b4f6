#include "tui/path_display.h"

namespace kolvar::tui {

namespace {

constexpr std::string_view kElided = "...";

}  // namespace

std::string FitPath(std::string_view path, size_t width) {
  if (path.size() <= width) return std::string(path);
  if (width <= kElided.size()) return std::string(path.substr(path.size() - width));
  std::string_view tail = path.substr(path.size() - (width - kElided.size()));
  // Start the end shown at a directory separator, unless that would leave only the separator.
  const size_t slash = tail.find('/');
  if (slash != std::string_view::npos && slash + 1 < tail.size()) tail.remove_prefix(slash);
  return std::string(kElided) + std::string(tail);
}

}  // namespace kolvar::tui

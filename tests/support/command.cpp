/*
 * Runs a command line through popen and hands back its output and exit status; the two text
 * helpers serve either end of that, quoting arguments before the run and cutting the output into
 * lines after it.
 */
#include "support/command.h"

#include <sys/wait.h>

#include <cstdio>

namespace kolvar::testing {

CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[8192];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    result.output.append(buffer, n);
  const int status = ::pclose(pipe);
  // pclose gives a wait status, which has to be decoded; a shell that was ended by a signal has no
  // exit code and becomes -1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  // Within single quotes sh takes every character literally except the quote itself, so a quote
  // closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // A line end closes a line and does not open another: "a\n\nb\n" gives "a", "" and "b", and an
  // empty text gives no lines.
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace kolvar::testing

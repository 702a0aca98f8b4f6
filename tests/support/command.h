#pragma once
// Shell command lines run from a test: what they write on standard output and how they end,
// with names quoted for sh.
//
//   const CommandResult run = RunCommand("pdfinfo " + Quoted(path) + " 2>&1");
//   ASSERT_EQ(run.status, 0) << run.output;

#include <string>
#include <vector>

namespace kolvar::testing {

/// What a shell command wrote on its standard output, and its exit status (-1 when it did not
/// exit normally or could not be started).
struct CommandResult {
  int status = -1;
  std::string output;
};

/// Runs a command line with sh.
CommandResult RunCommand(const std::string& command);

/// A path or text in single quotes for sh.
std::string Quoted(const std::string& text);

/// The lines of a text, without their line ends; a last line without one counts too.
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace kolvar::testing

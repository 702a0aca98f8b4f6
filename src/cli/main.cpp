// The kolvar program: the batch interface for its options, else the screen editor on the
// terminal. This is the one place that opens the terminal and reads the user's locale.

#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/fd_output.h"
#include "editor/startup.h"
#include "tui/terminal/terminal_backend.h"

namespace {

constexpr int kExitOutputFailed = 2;

// The encoding of the user's locale: UTF-8, or the PC bytes for any other.
kolvar::TextEncoding UserEncoding() {
  std::setlocale(LC_ALL, "");
  // Numbers in data files and reports keep the decimal point whatever the locale says.
  std::setlocale(LC_NUMERIC, "C");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ? kolvar::TextEncoding::Utf8
                                                         : kolvar::TextEncoding::Pc;
}

int RunEditor(const std::vector<std::string>& args, kolvar::TextEncoding encoding) {
  std::string error;
  auto backend = kolvar::tui::terminal::TerminalBackend::Open(error);
  if (!backend) {
    std::cerr << "kolvar: " << error << "\n";
    return kolvar::kExitAborted;
  }
  backend->RequestSize(kolvar::tui::Screen::kColumns, 50);
  // The screen is 80x50 whatever the terminal: a smaller terminal shows the part around the
  // active field, a larger one shows it centred.
  kolvar::tui::Screen screen(50, kolvar::tui::Screen::kColumns);
  kolvar::tui::Ui ui(screen, *backend, encoding);
  const int status = kolvar::RunEditorSession(ui, args);
  backend->Restore();
  return status;
}

// A batch command writes its data through a buffer that keeps the reason of a failed write:
// output that did not arrive (a full disk, /dev/full, a closed pipe) is an error, exit 2.
// A reader that closed the pipe early (kolvar --report index X | head) took what it wanted,
// so a broken pipe ends with status 2 but without a message, as a program ended by SIGPIPE
// would be quiet.
int RunBatchCommand(const std::vector<std::string>& args, kolvar::TextEncoding encoding) {
  std::signal(SIGPIPE, SIG_IGN);  // a closed pipe is EPIPE from write, not the end of us
  // The PC bytes 0x80..0x9F would reach a terminal of another character set as control codes;
  // a file or a pipe gets them as they are.
  if (encoding == kolvar::TextEncoding::Pc && ::isatty(STDOUT_FILENO))
    encoding = kolvar::TextEncoding::PcTerminal;
  kolvar::FdOutputBuffer buffer(STDOUT_FILENO);
  std::ostream out(&buffer);
  const int status = kolvar::RunBatch(args, encoding, out, std::cerr);
  out.flush();
  if (out && buffer.Error() == 0) return status;
  const int error = buffer.Error() != 0 ? buffer.Error() : EIO;
  if (error != EPIPE)
    std::cerr << "kolvar: cannot write standard output: " << std::strerror(error) << "\n";
  return kExitOutputFailed;
}

}  // namespace

int main(int argc, char** argv) {
  // A write beyond a file size limit fails with an error that the editor shows and the batch
  // interface reports (an import then takes back what it appended); it does not end the
  // program.
  std::signal(SIGXFSZ, SIG_IGN);
  const kolvar::TextEncoding encoding = UserEncoding();
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (const auto editorArgs = kolvar::EditorArguments(args))
    return RunEditor(*editorArgs, encoding);
  return RunBatchCommand(args, encoding);
}

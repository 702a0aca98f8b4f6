// The kolvar program: the batch interface for "--" options, else the screen editor on the
// terminal. This is the one place that opens the terminal.

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "editor/startup.h"
#include "tui/terminal/terminal_backend.h"

namespace {

int RunEditor(const std::vector<std::string>& args) {
  // A write beyond a file size limit should fail with an error the editor shows, not end
  // the program.
  std::signal(SIGXFSZ, SIG_IGN);
  std::string error;
  auto backend = kolvar::tui::terminal::TerminalBackend::Open(error);
  if (!backend) {
    std::cerr << "kolvar: " << error << "\n";
    return kolvar::kExitAborted;
  }
  backend->RequestSize(kolvar::tui::Screen::kColumns, 50);
  kolvar::tui::Screen screen(backend->Rows(), kolvar::tui::Screen::kColumns);
  kolvar::tui::Ui ui(screen, *backend);
  const int status = kolvar::RunEditorSession(ui, args);
  backend->Restore();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (kolvar::IsBatchCommand(args)) return kolvar::RunBatch(args, std::cout, std::cerr);
  return RunEditor(args);
}

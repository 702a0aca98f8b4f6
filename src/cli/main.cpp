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
  // A write beyond a file size limit fails with an error that the editor shows and the batch
  // interface reports (an import then takes back what it appended); it does not end the
  // program.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (kolvar::IsBatchCommand(args)) return kolvar::RunBatch(args, std::cout, std::cerr);
  return RunEditor(args);
}

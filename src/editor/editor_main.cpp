#include "editor/editor_main.h"

#include <csignal>
#include <iostream>

#include "editor/startup.h"
#include "tui/terminal/terminal_backend.h"

namespace kolvar {

int RunEditor(const std::vector<std::string>& args) {
  // A write beyond a file size limit should fail with an error the editor shows, not end
  // the program.
  std::signal(SIGXFSZ, SIG_IGN);
  std::string error;
  auto backend = tui::terminal::TerminalBackend::Open(error);
  if (!backend) {
    std::cerr << "kolvar: " << error << "\n";
    return kExitAborted;
  }
  backend->RequestSize(tui::Screen::kColumns, 50);
  tui::Screen screen(backend->Rows(), tui::Screen::kColumns);
  tui::Ui ui(screen, *backend);
  const int status = RunEditorSession(ui, args);
  backend->Restore();
  return status;
}

}  // namespace kolvar

#include "report_ui/documentation_viewer.h"

#include "base/report_lines.h"
#include "reports/text_file_lines.h"
#include "storage/data_files.h"
#include "tui/list_window.h"
#include "tui/message_box.h"

namespace kolvar {

namespace {

constexpr const char* kDocumentationFile = "KOLVAR.DOC";

}  // namespace

void ShowDocumentation(tui::Ui& ui) {
  ReportLines lines;
  const auto path = FindDataFile(kDocumentationFile);
  if (!path || !LoadTextFile(*path, lines)) {
    tui::ShowMessageBox(ui, " Warning ", {"", " Documentation Not Found ", ""});
    return;
  }
  tui::Screen& screen = ui.GetScreen();
  const bool cursorVisible = screen.CursorVisible();
  screen.SetCursorVisible(false);
  tui::ListWindow viewer(ui, 1, 4, 80, 40, tui::BorderStyle::Double, " KOLVAR.DOC ");
  viewer.SetLines(lines.Lines());
  viewer.Run();
  viewer.Hide();
  screen.SetCursorVisible(cursorVisible);
}

}  // namespace kolvar

#include "editor/startup.h"

#include <strings.h>

#include "config/color_menu.h"
#include "config/color_set.h"
#include "editor/editor.h"
#include "editor/main_screen.h"
#include "report_ui/documentation_viewer.h"
#include "report_ui/printer.h"
#include "report_ui/report_viewer.h"
#include "report_ui/view_menu.h"
#include "storage/data_files.h"
#include "storage/table_loading.h"
#include "tui/message_box.h"

namespace kolvar {

namespace {

constexpr int kWantedRows = 50;

// Fewer than 50 rows: the user decides whether to go on with an odd-looking screen, which the
// terminal then shows through a window that follows the active field.
bool ProceedWithFewRows(tui::Ui& ui, int columns, int rows) {
  const std::vector<std::string> lines = {
      "",
      " The program is unable to ",
      " change to 50 row screen, ",
      " If you proceed, be prepared. ",
      " for an ODD looking display. ",
      " Needed: 80x50, found: " + std::to_string(columns) + "x" + std::to_string(rows) + ". ",
      ""};
  return tui::AskProceed(ui, lines);
}

// A terminal narrower than the screen: the right-hand columns are cut off.
bool ProceedWithFewColumns(tui::Ui& ui, int columns) {
  const std::vector<std::string> lines = {"",
                                          " The program is unable to ",
                                          " use 80 columns, the terminal ",
                                          " has " + std::to_string(columns) + ". If you proceed, ",
                                          " be prepared for a display ",
                                          " cut off on the right. ",
                                          ""};
  return tui::AskProceed(ui, lines);
}

// The box's lines with the reason a table file could not be read below them: "ENGINES: not
// found here or in /usr/share/kolvar", "WEAPONS: Permission denied".
std::vector<std::string> WithReason(std::vector<std::string> lines, const std::string& name,
                                    const Status& status) {
  const std::string reason = NotFound(status.Error()) ? WhyNoDataFile(name) : status.Error().reason;
  for (std::string& line : tui::BoxTextLines(name + ": " + reason)) lines.push_back(line);
  lines.emplace_back();
  return lines;
}

// ENGINES missing only warns; WEAPONS missing ends the run. A WEAPONS that gives no item
// warns too: every design loaded with it loses its equipment rows, and saving keeps the loss.
bool LoadTables(tui::Ui& ui, DataTables& tables) {
  const TableLoad load = LoadDataTables(tables);
  if (!load.engines)
    tui::ShowMessageBox(
        ui, " Warning ",
        WithReason({"", " Unable To Locate Engine Tables. ", " Ignoring Engine Weights "},
                   "ENGINES", load.engines));
  if (!load.weapons) {
    tui::ShowMessageBox(
        ui, " Fatal Error ",
        WithReason({"", " Unable To Locate Equipment Table. ", ""}, "WEAPONS", load.weapons));
    return false;
  }
  if (tables.equipment.HoldsNoItems())
    tui::ShowMessageBox(ui, " Warning ",
                        {"", " The Equipment Table Holds No Items. ",
                         " Saving A Design Clears Its Equipment ", ""});
  return true;
}

// What a file prompt that writes must never write over: the open index file and the files
// read from the data directory. Asked afresh each time, as the open file changes.
std::vector<std::string> FilesTheProgramReads(const Editor& editor) {
  std::vector<std::string> files;
  if (editor.Index().IsOpen()) files.push_back(editor.Index().Path());
  for (const char* name : {"ENGINES", "WEAPONS", "KOLVAR.DOC"})
    if (auto found = FindDataFile(name)) files.push_back(*found);
  return files;
}

// The colour file: a name given with /C as it stands, DEFAULT.COL where the data files are.
std::string ColorFilePath(const std::string& colorFileName) {
  if (::strcasecmp(colorFileName.c_str(), "DEFAULT.COL") == 0)
    if (auto found = FindDataFile(colorFileName)) return *found;
  return colorFileName;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  for (const std::string& arg : args) {
    if (arg.size() >= 2 && arg[0] == '/' && (arg[1] == 'C' || arg[1] == 'c'))
      line.colorFileName = arg.substr(2);
    else
      line.fileName = arg;
  }
  return line;
}

int RunEditorSession(tui::Ui& ui, const std::vector<std::string>& args) {
  const CommandLine commandLine = ParseCommandLine(args);
  const int columns = ui.GetBackend().Columns();
  if (columns < tui::Screen::kColumns && !ProceedWithFewColumns(ui, columns)) return kExitAborted;
  const int rows = ui.GetBackend().Rows();
  if (rows < kWantedRows && !ProceedWithFewRows(ui, columns, rows)) return kExitAborted;

  DataTables tables;
  if (!LoadTables(ui, tables)) return kExitAborted;

  ColorState colors;
  // A missing colour file is the usual case and says nothing; one that is there but cannot
  // be used is worth a word on the message line.
  const std::string colorFile = ColorFilePath(commandLine.colorFileName);
  if (const Status loaded = LoadColorFile(colorFile, colors, ui.Colors());
      !loaded && !NotFound(loaded.Error()))
    ui.ShowNotice(BaseNameOf(colorFile) + " not used: " + loaded.Error().reason);
  const tui::Palette& palette = ui.Colors();
  DrawMainWindow(ui.GetScreen(), palette.labelActive, palette.labelActiveHotkey,
                 palette.messageLine);

  Editor editor(ui, tables, commandLine.fileName);
  // The printer is opened at the first print and kept for the run.
  Printer printer(Printer::SettingFromEnvironment());
  editor.SetServices(EditorServices{
      .showViewMenu = [&] { ShowViewMenu(ui, printer, editor.Design(), tables); },
      .showDocumentation = [&ui] { ShowDocumentation(ui); },
      .showColorMenu = [&] { return ShowColorMenu(ui, colors, commandLine.colorFileName); },
  });
  // The hooks go with the editor and the printer they call, however the session ends. No
  // resize hook: the screen keeps its size and the terminal shows it whole again by itself.
  const auto filesInUse = ui.InstallFilesInUse([&editor] { return FilesTheProgramReads(editor); });
  // A print command left at work that fails later is reported at the next key.
  const auto printWatch = ui.InstallKeyHook(PrintJobWatch(ui, printer));
  const bool opened = editor.OpenFirstIndexFile();
  if (opened) editor.Run();
  return opened ? kExitNormal : kExitAborted;
}

}  // namespace kolvar

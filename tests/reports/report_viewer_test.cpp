// The report viewer, the print dialog and its key-hook swap, the view menu and the text-file
// viewer, driven key by key; every screen the user saw is looked at afterwards.

#include "report_ui/report_viewer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "model/recalculate.h"
#include "recording_harness.h"
#include "report_ui/report_output.h"
#include "report_ui/view_menu.h"
#include "reports/playing_sheet.h"
#include "reports/status_sheet.h"

namespace kolvar {
namespace {

using testing::ReadBytes;
using testing::RecordingUi;
using testing::Shows;
using testing::TempWorkDir;
using testing::WriteBytes;

// These press buttons by their Alt letter: F is Save to File and C is Cancel in the print dialog;
// B, S, A, D and R belong to the view menu. P has two meanings: inside a report it opens the print
// dialog, in the view menu it picks the playing sheet.
constexpr tui::KeyCode kAltP = tui::AltKey('P');
constexpr tui::KeyCode kAltF = tui::AltKey('F');
constexpr tui::KeyCode kAltB = tui::AltKey('B');
constexpr tui::KeyCode kAltS = tui::AltKey('S');
constexpr tui::KeyCode kAltA = tui::AltKey('A');
constexpr tui::KeyCode kAltC = tui::AltKey('C');
constexpr tui::KeyCode kAltD = tui::AltKey('D');
constexpr tui::KeyCode kAltR = tui::AltKey('R');

// Finding one of these texts on a kept screen is the tests' sign that the print dialog or the
// export chooser was open at that key.
constexpr std::string_view kPrintOptions = "Print Options:";
constexpr std::string_view kExportPrompt = "Filename to Export to:";

// The three trailing blanks make lost or trimmed blanks visible in the exported and printed bytes.
// Sixty lines are more than the 50-row screen holds, and the count returns in the expected message
// "Exported 60 lines to B.TXT".
ReportLines SampleLines() {
  ReportLines lines;
  for (int i = 1; i <= 60; ++i) lines.Append("Report line " + std::to_string(i) + "   ");
  return lines;
}

// Queue the whole script with Keys first, then run, then look at the kept screens. A run that asks
// for more keys than were queued returns false, so ASSERT_TRUE on it also checks the number of
// keys; keys left over go unnoticed unless a test asks PendingEvents.
class ReportViewerTest : public ::testing::Test {
 protected:
  // Runs ShowReport on the sample lines; false when it wanted more keys than were queued.
  bool RunReport(const ReportWindow& window = kBillingWindow, bool condensed = false) {
    return ui_.Run([&] { ShowReport(ui_.ui, printer_, lines_, window, condensed); });
  }
  // Appends to the queue, so several calls, with PushText between them, build one script.
  void Keys(std::initializer_list<tui::KeyCode> keys) { ui_.backend.PushKeys(keys); }
  // n counts the reads since the fixture was made, not since the last run, and a number past the
  // end gives the last screen instead of failing.
  const tui::Screen& Seen(size_t n) const { return ui_.backend.Seen(n); }

  // Must stay ahead of printer_, whose path is built from it; members are initialized in the order
  // they are declared.
  TempWorkDir dir_{"viewer"};
  RecordingUi ui_;
  // A path printer, so a job ends up in the file LPT1 of the work directory. The file is absent
  // until something is printed, which lets tests prove that nothing was.
  Printer printer_{dir_ / "LPT1"};
  ReportLines lines_ = SampleLines();
};

TEST_F(ReportViewerTest, ShowsEachReportInItsWindowAndPutsTheScreenBack) {
  struct Case {
    ReportWindow window;
    const char* name;
  };
  const Case cases[] = {
      {kBillingWindow, "billing"},
      {kStatusSheetWindow, "status"},
      {kPlayingSheetWindow, "playing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingUi ui;
    // Dots cover the screen so that cells beside the window can be told from cells the window
    // drew, and so that the row below its border can be compared after closing.
    ui.screen.Fill(1, 1, 80, 50, '.', 0x07);
    const tui::Screen before = ui.screen;
    ui.backend.PushKey(tui::kKeyEsc);
    ASSERT_TRUE(ui.Run([&] { ShowReport(ui.ui, printer_, lines_, c.window, false); }));
    const tui::Screen& seen = ui.backend.Seen(0);
    const tui::BoxChars box = tui::BoxCharsOf(c.window.style);
    EXPECT_EQ(seen.At(c.window.place.left, c.window.place.top).ch, box.topLeft);
    EXPECT_EQ(seen.At(c.window.place.right, c.window.place.bottom).ch, box.bottomRight);
    // A window that starts in column 1 has no cell to its left to check.
    if (c.window.place.left > 1) {
      EXPECT_EQ(seen.At(c.window.place.left - 1, c.window.place.top).ch, '.');
    }
    EXPECT_NE(seen.RowText(c.window.place.top).find(c.window.title), std::string::npos);
    // 17 columns are the 13 characters of the text, its 3 own blanks and 1 blank of the window
    // behind the line's end.
    EXPECT_EQ(seen.TextAt(c.window.place.left + 1, c.window.place.top + 1, 17),
              "Report line 1    ");
    EXPECT_FALSE(seen.CursorVisible()) << "the cursor is hidden while a report is shown";

    EXPECT_TRUE(ui.screen.CursorVisible());
    EXPECT_EQ(ui.screen.GetCursorShape(), tui::CursorShape::Underline);
    // The key goes straight to ReadKey after ShowReport has returned. A print hook left installed
    // would take it and open the dialog instead of handing it back.
    ui.backend.PushKey(kAltP);
    EXPECT_EQ(ui.ui.ReadKey(), kAltP) << "after the viewer Alt-P is an ordinary key";
    EXPECT_EQ(ui.screen.RowText(c.window.place.top), before.RowText(c.window.place.top));
  }
}

// The handler is called directly with events, without a viewer around it. Its result tells whether
// it used the key; false leaves the key to the caller. The target holds a pointer to lines_, which
// therefore has to outlive the handler.
TEST_F(ReportViewerTest, PrintKeyHandlerTurnsAltPIntoThePrintDialogAndLeavesOtherKeys) {
  const auto handler = PrintKeyHandler(ui_.ui, printer_, PrintTarget{&lines_, false});
  for (tui::KeyCode key :
       {tui::KeyCode{'p'}, tui::KeyCode{'P'}, tui::AltKey('O'), tui::kKeyF10, tui::kKeyEsc})
    EXPECT_FALSE(handler(tui::InputEvent{key})) << key;
  EXPECT_EQ(ui_.backend.ReadCount(), 0u) << "no dialog for other keys";

  // Alt-P makes the handler run the whole dialog before it returns, so an Esc must be waiting. The
  // earlier events never came from the backend, which is why the dialog is screen 0.
  Keys({tui::kKeyEsc});
  bool used = false;
  ASSERT_TRUE(ui_.Run([&] { used = handler(tui::InputEvent{kAltP}); }));
  EXPECT_TRUE(used);
  EXPECT_TRUE(Shows(Seen(0), kPrintOptions));
}

TEST_F(ReportViewerTest, AltPInsideThePrintDialogIsAnOrdinaryKeyAndTheHookComesBackAfter) {
  // Screen by screen: 0 is the report, 1 and 2 the dialog before and after the inner Alt-P, 3 the
  // report again, 4 the reopened dialog, and 5 the report that the last Esc closes.
  Keys({kAltP, kAltP, tui::kKeyEsc, kAltP, tui::kKeyEsc, tui::kKeyEsc});
  // A second dialog opened by the inner Alt-P would want one Esc more than the script has.
  ASSERT_TRUE(RunReport());
  EXPECT_TRUE(Shows(Seen(1), kPrintOptions));
  EXPECT_TRUE(Shows(Seen(2), kPrintOptions));
  EXPECT_FALSE(Shows(Seen(3), kPrintOptions)) << "Esc closed it; the report is on screen";
  EXPECT_TRUE(Shows(Seen(3), "Report line 1"));
  EXPECT_TRUE(Shows(Seen(4), kPrintOptions)) << "Alt-P opens it again";
  EXPECT_FALSE(std::filesystem::exists("LPT1")) << "nothing printed";
}

TEST_F(ReportViewerTest, PrintDialogHasItsWindowButtonsAndHelpLines) {
  // Each Tab moves to the next button, and row 50 shows the help of the button in focus: screen 1
  // has Save to File, 2 Send to LPT1, 3 Cancel.
  Keys({kAltP, tui::kKeyTab, tui::kKeyTab, tui::kKeyEsc, tui::kKeyEsc});
  ASSERT_TRUE(RunReport());
  const tui::Screen& dialog = Seen(1);
  EXPECT_EQ(dialog.At(20, 10).ch, tui::BoxCharsOf(tui::BorderStyle::Single).topLeft);
  EXPECT_EQ(dialog.At(60, 16).ch, tui::BoxCharsOf(tui::BorderStyle::Single).bottomRight);
  EXPECT_EQ(dialog.TextAt(22, 12, 16), "  Save to File  ");
  EXPECT_EQ(dialog.TextAt(22, 14, 16), "  Send to LPT1  ");
  EXPECT_EQ(dialog.TextAt(50, 12, 8), " Cancel ");
  EXPECT_EQ(dialog.TextAt(1, 50, 33), "Export form to disk as ASCII text");
  EXPECT_EQ(Seen(2).TextAt(1, 50, 38), "Dump form to printer attached to LPT1.");
  EXPECT_EQ(Seen(3).TextAt(1, 50, 31), "Stop this nonsense and go home!");
}

TEST_F(ReportViewerTest, CancelF10AndEscCloseThePrintDialogWithoutOutput) {
  for (tui::KeyCode close : {kAltC, tui::kKeyF10, tui::kKeyEsc}) {
    SCOPED_TRACE(close);
    // A fresh UI in each round starts the screen numbers at 0 again: 0 is the report, 1 the
    // dialog, 2 the report after the closing key.
    RecordingUi ui;
    ui.backend.PushKeys({kAltP, close, tui::kKeyEsc});
    ASSERT_TRUE(ui.Run([&] { ShowReport(ui.ui, printer_, lines_, kBillingWindow, false); }));
    EXPECT_FALSE(Shows(ui.backend.Seen(2), kPrintOptions));
  }
  // The three rounds share printer_, so one look at the end covers them together.
  EXPECT_FALSE(std::filesystem::exists("LPT1"));
}

TEST_F(ReportViewerTest, CancellingTheExportChooserReturnsToTheDialogWhichCanThenPrint) {
  // Esc in the chooser steps back one level only, to the dialog on screen 3. Alt-1 then presses
  // Send to LPT1, and the last Esc closes the report on screen 4.
  Keys({kAltP, kAltF, tui::kKeyEsc, tui::kKeyAlt1, tui::kKeyEsc});
  ASSERT_TRUE(RunReport(kPlayingSheetWindow, true));
  EXPECT_TRUE(Shows(Seen(2), kExportPrompt));
  EXPECT_TRUE(Shows(Seen(3), kPrintOptions));
  EXPECT_FALSE(Shows(Seen(3), kExportPrompt));
  EXPECT_FALSE(Shows(Seen(4), kPrintOptions)) << "printing closed the dialog";
  EXPECT_TRUE(Shows(Seen(4), "Playing Sheet (Alt-P to Print/Export)"));
  // The condensed flag given to ShowReport has to reach the printer: with true the job is framed
  // by the condensed codes.
  EXPECT_EQ(ReadBytes("LPT1"), PrintBytes(lines_, true));
  EXPECT_EQ(Seen(4).TextAt(1, 50, 38), "Sent the playing sheet to the printer ");
}

TEST_F(ReportViewerTest, SaysWhatWasDoneOnTheMessageLineUntilTheNextKey) {
  struct Case {
    const char* what;
    std::vector<tui::KeyCode> keys;  // after Alt-P; then Esc and Esc
    const char* said;                // at the key after the dialog closed; "" for nothing
  };
  const std::vector<tui::KeyCode> exportTo = {kAltF, 'B', '.', 'T', 'X', 'T', tui::kKeyEnter};
  // The directory n does not exist, so the file cannot be created; the second Enter dismisses the
  // warning box.
  std::vector<tui::KeyCode> exportFails = {kAltF, 'n', '/', 'B', tui::kKeyEnter, tui::kKeyEnter};
  const Case cases[] = {
      {"an export", exportTo, "Exported 60 lines to B.TXT"},
      {"an export as PDF",
       {kAltF, 'B', '.', 'P', 'D', 'F', tui::kKeyEnter},
       "Exported the billing summary as PDF to B.PDF"},
      {"a print", {tui::kKeyAlt1}, "Sent the billing summary to the printer"},
      {"an export that failed (its box said so)", exportFails, ""},
      {"a cancelled dialog", {tui::kKeyEsc}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingUi ui;
    ui.backend.PushKey(kAltP);
    for (tui::KeyCode key : c.keys) ui.backend.PushKey(key);
    // Two keys follow each case whatever its length, so the screens can be counted from the end:
    // reads - 2 is the wait for Down, with the message still up, and reads - 1 the wait for Esc,
    // after Down took it away.
    ui.backend.PushKeys({tui::kKeyDown, tui::kKeyEsc});
    ASSERT_TRUE(ui.Run([&] { ShowReport(ui.ui, printer_, lines_, kBillingWindow, false); }));
    const size_t reads = ui.backend.ReadCount();
    const std::string said = ui.backend.Seen(reads - 2).RowText(50);
    // One column more than the message is compared, so the text must end where expected. For an
    // empty message this checks just that the first column is blank, hence the searches for the
    // words below.
    EXPECT_EQ(said.substr(0, std::strlen(c.said) + 1), std::string(c.said) + " ");
    if (*c.said == '\0') {
      EXPECT_EQ(said.find("Exported"), std::string::npos);
      EXPECT_EQ(said.find("Sent"), std::string::npos);
    }
    // An empty string is found at position 0 of whatever is searched, so a case without a message
    // looks for a character the line does not hold.
    EXPECT_EQ(ui.backend.Seen(reads - 1).RowText(50).find(c.said[0] ? c.said : "\x01"),
              std::string::npos)
        << "the next key took it down";
  }
}

TEST_F(ReportViewerTest, ExportClosesTheDialogAndLeavesTheReportOnScreen) {
  // PushText queues one key per character, and the Enter after the name closes both the chooser
  // and the dialog. The one remaining Esc is for the report.
  Keys({kAltP, kAltF});
  ui_.backend.PushText("OUT.TXT");
  Keys({tui::kKeyEnter, tui::kKeyEsc});
  ASSERT_TRUE(RunReport());
  EXPECT_EQ(ReadBytes("OUT.TXT"), ExportBytes(lines_));
  const tui::Screen& after = ui_.LastSeen();
  EXPECT_FALSE(Shows(after, kPrintOptions));
  EXPECT_FALSE(Shows(after, kExportPrompt));
  // Column 29, row 4 is the first cell inside the billing window's border.
  EXPECT_EQ(after.TextAt(29, 4, 14), "Report line 1 ");
}

TEST_F(ReportViewerTest, ExportThatCannotCreateItsFileWarnsAndStillClosesTheDialog) {
  Keys({kAltP, kAltF});
  ui_.backend.PushText("none/OUT.TXT");
  // The first Enter accepts the name, the second dismisses the box, and Esc closes the report.
  // Unlike a refused name, a file that cannot be created does not lead back to the chooser.
  Keys({tui::kKeyEnter, tui::kKeyEnter, tui::kKeyEsc});
  ASSERT_TRUE(RunReport());
  const size_t box = ui_.backend.ReadCount() - 2;
  EXPECT_TRUE(Shows(Seen(box), " Unable to create file: none/OUT.TXT "));
  EXPECT_FALSE(Shows(ui_.LastSeen(), kPrintOptions));
}

TEST_F(ReportViewerTest, SaveToFileWithNothingTypedNeverTakesTheFirstFileOfTheList) {
  // ENGINES is the first file the export chooser lists; Enter, F10 and OK at once.
  WriteBytes("ENGINES", "the engine table");
  // Three ways to accept the empty name, each of which must leave the chooser open. Screens 2 to 5
  // are therefore the chooser, 6 is the dialog and 7 the report.
  Keys({kAltP, kAltF, tui::kKeyEnter, tui::kKeyF10, tui::AltKey('O')});
  Keys({tui::kKeyEsc, tui::kKeyEsc, tui::kKeyEsc});  // the chooser, the dialog, the report
  ASSERT_TRUE(RunReport());
  // Had one of the three been accepted, the chooser and dialog would have closed early and some of
  // the Esc keys would remain in the queue.
  EXPECT_EQ(ui_.backend.PendingEvents(), 0u);
  for (size_t n = 2; n <= 5; ++n) EXPECT_TRUE(Shows(Seen(n), kExportPrompt)) << n;
  EXPECT_TRUE(Shows(Seen(6), kPrintOptions));
  EXPECT_FALSE(Shows(Seen(6), kExportPrompt));
  EXPECT_EQ(ReadBytes("ENGINES"), "the engine table");
  // ENGINES is the single entry the directory may hold.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1) << "nothing written";
}

TEST_F(ReportViewerTest, ExportRefusesTheFilesTheProgramReads) {
  WriteBytes("DESIGNS.MIX", std::string(336, 'd'));
  WriteBytes("ENGINES", "the engine table");
  // A second name for the same file, which a comparison of names alone would let through.
  std::filesystem::create_hard_link("DESIGNS.MIX", "OTHER.NAME");
  const std::string here = dir_.Path();
  // The list carries the directory in front of each name while the user types relative ones, so
  // "ENGINES" and "./ENGINES" must both be matched to the same entry.
  const auto files = ui_.ui.InstallFilesInUse([&] {
    return std::vector<std::string>{here + "/DESIGNS.MIX", here + "/ENGINES"};
  });
  for (const char* name : {"DESIGNS.MIX", "ENGINES", "./ENGINES", "OTHER.NAME"}) {
    SCOPED_TRACE(name);
    Keys({kAltP, kAltF});
    ui_.backend.PushText(name);
    // Enter accepts the name and Enter dismisses the box; the refusal returns to the chooser, so
    // three Esc keys are needed for chooser, dialog and report.
    Keys({tui::kKeyEnter, tui::kKeyEnter, tui::kKeyEsc, tui::kKeyEsc, tui::kKeyEsc});
    // The rounds share one backend, whose screen numbers go on counting from round to round.
    const size_t start = ui_.backend.ReadCount();
    ASSERT_TRUE(RunReport());
    // Alt-P and Alt-F are two reads, then one per character, then Enter. For DESIGNS.MIX in the
    // first round that is 0 + 2 + 11 + 1 = 14, the wait inside the box.
    const size_t box = start + 2 + std::strlen(name) + 1;
    EXPECT_TRUE(Shows(Seen(box), " Warning ")) << box;
    EXPECT_TRUE(Shows(Seen(box), " The program reads this file: "));
    EXPECT_TRUE(Shows(Seen(box), std::string(" ") + name + " "));
    EXPECT_TRUE(Shows(Seen(box + 1), kExportPrompt)) << "back in the chooser for another name";
  }
  EXPECT_EQ(ReadBytes("DESIGNS.MIX"), std::string(336, 'd'));
  EXPECT_EQ(ReadBytes("ENGINES"), "the engine table");
}

TEST_F(ReportViewerTest, ExportOverAnExistingFileAsksAndAbortLeavesItAlone) {
  WriteBytes("OLD.TXT", "keep me");
  Keys({kAltP, kAltF});
  ui_.backend.PushText("OLD.TXT");
  Keys({tui::kKeyEnter, 'A', tui::kKeyEsc, tui::kKeyEsc, tui::kKeyEsc});
  ASSERT_TRUE(RunReport());
  // Alt-P and Alt-F, the seven characters of OLD.TXT and Enter take reads 0 to 9, so the question
  // waits at read 10.
  const size_t question = 2 + 7 + 1;
  EXPECT_TRUE(Shows(Seen(question), " Warning! "));
  EXPECT_TRUE(Shows(Seen(question), " OLD.TXT "));
  EXPECT_TRUE(Shows(Seen(question), " already exists. If you proceed, "));
  EXPECT_TRUE(Shows(Seen(question + 1), kExportPrompt));
  EXPECT_EQ(ReadBytes("OLD.TXT"), "keep me");

  // Proceed replaces it and closes the dialog.
  Keys({kAltP, kAltF});
  ui_.backend.PushText("OLD.TXT");
  Keys({tui::kKeyEnter, 'P', tui::kKeyEsc});
  ASSERT_TRUE(RunReport());
  EXPECT_EQ(ReadBytes("OLD.TXT"), ExportBytes(lines_));
  EXPECT_FALSE(Shows(ui_.LastSeen(), kPrintOptions));
}

// Runs the view menu on a default design, with the keys, screens and printer of the report
// fixture.
class ViewMenuTest : public ReportViewerTest {
 protected:
  bool RunMenu() {
    return ui_.Run([&] { ShowViewMenu(ui_.ui, printer_, design_, tables_); });
  }
  MechRecordBlock design_;
  DataTables tables_;
  // A reference into tables_, so it has to be declared after it.
  const EquipmentList& list_ = tables_.equipment.ForTechBase(0);
};

TEST_F(ViewMenuTest, ShowsTheSixButtonsAndTheirHelpLines) {
  // Five Tabs and an Esc give six screens, one for each button in focus. Record Sheet comes last
  // in the Tab order although it stands higher than ASCII Text File.
  Keys({tui::kKeyTab, tui::kKeyTab, tui::kKeyTab, tui::kKeyTab, tui::kKeyTab, tui::kKeyEsc});
  ASSERT_TRUE(RunMenu());
  const tui::Screen& menu = Seen(0);
  EXPECT_NE(menu.RowText(10).find("View which form?"), std::string::npos);
  EXPECT_EQ(menu.At(20, 10).ch, tui::BoxCharsOf(tui::BorderStyle::Single).topLeft);
  EXPECT_EQ(menu.At(60, 20).ch, tui::BoxCharsOf(tui::BorderStyle::Single).bottomRight);
  EXPECT_EQ(menu.TextAt(22, 12, 19), "  Billing Summary  ");
  EXPECT_EQ(menu.TextAt(22, 14, 19), "    Status Page    ");
  EXPECT_EQ(menu.TextAt(22, 16, 19), "   Playing Sheet   ");
  EXPECT_EQ(menu.TextAt(22, 18, 19), "  ASCII Text File  ");
  EXPECT_EQ(menu.TextAt(50, 12, 8), "  Done  ");
  EXPECT_EQ(menu.TextAt(44, 16, 14), " Record Sheet ");
  const char* help[] = {"Retrieve a list of all costs involved in the mech's contruction",
                        "Retrieve a form that resembles the published technical readouts",
                        "Retrieve a form for use during actual game play.",
                        "Retrieve an ascii text file from disk.",
                        "Stop this nonsense and go home!",
                        "A sheet drawn for paper to play with: save it as PDF or print it."};
  for (size_t i = 0; i < 6; ++i)
    EXPECT_EQ(Seen(i).RowText(50).substr(0, std::strlen(help[i])), help[i]) << i;
}

TEST_F(ViewMenuTest, AltPIsThePlayingSheetButtonAndStaysActiveAfterTheSheet) {
  // Screens 0, 2 and 4 are the menu, 1 and 3 the sheet. Enter on screen 2 opens the sheet again
  // only if Alt-P moved the focus to its button.
  Keys({kAltP, tui::kKeyEsc, tui::kKeyEnter, tui::kKeyEsc, tui::kKeyEsc});
  ASSERT_TRUE(RunMenu());
  EXPECT_TRUE(Shows(Seen(1), "Playing Sheet (Alt-P to Print/Export)"));
  EXPECT_FALSE(Shows(Seen(1), kPrintOptions));
  EXPECT_TRUE(Shows(Seen(2), "View which form?"));
  EXPECT_TRUE(Shows(Seen(3), "Playing Sheet (Alt-P to Print/Export)"))
      << "Enter on the same button";
}

TEST_F(ViewMenuTest, EachButtonShowsItsReportInItsWindow) {
  design_.record.SetName("Test Walker");
  const ReportLines status = BuildStatusSheet(design_, list_);
  const ReportLines playing = BuildPlayingSheet(design_, list_);
  // The bill's lines do not name the design; its window's title does.
  const std::string billingTitle = BillingWindowTitle("Test Walker");
  // The constant has the general title; the copy takes the one the menu builds from the design's
  // name.
  ReportWindow billing = kBillingWindow;
  billing.title = billingTitle;
  struct Case {
    tui::KeyCode key;
    ReportWindow window;
    std::string firstLine;
  };
  // The record sheet's window starts with the same line as the playing sheet, so both cases expect
  // playing's first line.
  const Case cases[] = {
      {kAltB, billing, std::string(BillingLines(design_, tables_).LineText(0))},
      {kAltS, kStatusSheetWindow, std::string(status.LineText(0))},
      {kAltP, kPlayingSheetWindow, std::string(playing.LineText(0))},
      {kAltR, kRecordSheetWindow, std::string(playing.LineText(0))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window.title);
    RecordingUi ui;
    ui.backend.PushKeys({c.key, tui::kKeyEsc, tui::kKeyEsc});
    ASSERT_TRUE(ui.Run([&] { ShowViewMenu(ui.ui, printer_, design_, tables_); }));
    const tui::Screen& seen = ui.backend.Seen(1);
    EXPECT_EQ(seen.At(c.window.place.left, c.window.place.top).ch,
              tui::BoxCharsOf(c.window.style).topLeft);
    EXPECT_NE(seen.RowText(c.window.place.top).find(c.window.title), std::string::npos);
    // A line longer than the window is cut at the right border; the two columns taken off are the
    // borders.
    const int width = std::min<int>(c.firstLine.size(), c.window.place.Width() - 2);
    EXPECT_EQ(seen.TextAt(c.window.place.left + 1, c.window.place.top + 1, width),
              c.firstLine.substr(0, width));
  }
}

TEST(BillingWindowTitle, NamesTheDesignInAsMuchOfTheTitleAsTheWindowHolds) {
  // The title may have 41 characters, and the wording shrinks until it fits. Locust needs 17 + 6 +
  // 17 = 40 and keeps the full form. Export Walker would need 47, so "Summary" goes and 39 remain.
  // Hunchback HBK-4G would still need 42, so " to Print" goes too. The 25-character name would
  // need 42 even then and loses "Billing: "; 60 letters are cut to 41.
  const std::pair<std::string, std::string> cases[] = {
      {"Locust", "Billing Summary: Locust (Alt-P to Print)"},
      {"Export Walker", "Billing: Export Walker (Alt-P to Print)"},
      {"Hunchback HBK-4G", "Billing: Hunchback HBK-4G (Alt-P)"},
      {"A Name Longer Than Twenty", "A Name Longer Than Twenty (Alt-P)"},
      {std::string(60, 'N'), std::string(41, 'N')},
      {"", "Billing Summary (Alt-P to Print/Export)"},
  };
  for (const auto& [name, title] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(BillingWindowTitle(name), title);
    // Clear of the close icon "[■]" two columns in from the left corner.
    EXPECT_GT(tui::TitleColumn(kBillingWindow.place, static_cast<int>(title.size())),
              kBillingWindow.place.left + 4);
  }
}

TEST_F(ViewMenuTest, TheTextFileViewerCutsLongLinesShowsThemCutAndExportsThemCut) {
  const std::string longLine(300, 'L');
  // Mixes CR LF, a bare LF, an empty line and a last line without an end. The export must give
  // four lines, each ended by CR LF, with the 300 characters cut to 255.
  WriteBytes("LONG.TXT", "short\r\n" + longLine + "\n\nlast");
  Keys({kAltA});
  ui_.backend.PushText("LONG.TXT");
  // End moves away from the top before exporting, which must not change what is written: the file
  // still starts with "short".
  Keys({tui::kKeyEnter, tui::kKeyEnd, kAltP, kAltF});
  ui_.backend.PushText("CUT.TXT");
  Keys({tui::kKeyEnter, tui::kKeyEsc, tui::kKeyEsc});
  ASSERT_TRUE(RunMenu()) << "one Esc closes the viewer, the next the menu";
  EXPECT_EQ(ReadBytes("CUT.TXT"), "short\r\n" + std::string(255, 'L') + "\r\n\r\nlast\r\n");

  const size_t viewer = 1 + 8 + 1;  // Alt-A, the name, Enter
  const tui::Screen& shown = Seen(viewer);
  EXPECT_EQ(shown.At(1, 4).ch, tui::BoxCharsOf(tui::BorderStyle::Double).topLeft);
  EXPECT_EQ(shown.At(80, 40).ch, tui::BoxCharsOf(tui::BorderStyle::Double).bottomRight);
  EXPECT_NE(shown.RowText(4).find(" LONG.TXT "), std::string::npos);
  EXPECT_EQ(shown.TextAt(2, 5, 6), "short ");
  EXPECT_TRUE(Shows(ui_.LastSeen(), "View which form?"));
  EXPECT_FALSE(Shows(ui_.LastSeen(), " LONG.TXT "));
}

TEST_F(ViewMenuTest, ATextFileThatCannotBeReadWarnsAndShowsNothing) {
  std::filesystem::create_directory("SUBDIR");
  for (const char* name : {"NOPE.TXT", "SUBDIR"}) {
    SCOPED_TRACE(name);
    RecordingUi ui;
    ui.backend.PushText(name);
    // One Enter accepts the name and one dismisses the box. A viewer opened after that, or a
    // return to the chooser, would want another key and make Run false.
    ui.backend.PushKeys({tui::kKeyEnter, tui::kKeyEnter});
    ASSERT_TRUE(ui.Run([&] { ViewTextFile(ui.ui, printer_); }));
    const tui::Screen& box = ui.LastSeen();
    EXPECT_TRUE(Shows(box, " Warning "));
    EXPECT_TRUE(Shows(box, " Unable to open file. "));
    EXPECT_FALSE(Shows(box, std::string(" ") + name + " "));
  }
}

TEST_F(ViewMenuTest, CancellingTheTextFileChooserGoesBackToTheMenu) {
  // Esc leaves the chooser but not the menu, so Alt-D is still needed to press Done.
  Keys({kAltA, tui::kKeyEsc, kAltD});
  ASSERT_TRUE(RunMenu());
  EXPECT_TRUE(Shows(Seen(1), "Display Which File?"));
  EXPECT_TRUE(Shows(Seen(2), "View which form?"));
  EXPECT_FALSE(Shows(Seen(2), "Display Which File?"));
}

}  // namespace
}  // namespace kolvar

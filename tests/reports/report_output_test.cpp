// Export and print: the exact bytes, and every way the printer setting can be reached or not.

#include "report_ui/report_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "recording_harness.h"
#include "report_ui/printer.h"
#include "reports/pdf_reports.h"

namespace kolvar {
namespace {

using testing::ReadBytes;
using testing::RecordingUi;
using testing::Shows;
using testing::TempWorkDir;
using testing::WriteBytes;

// Takes the place of a report builder, so the tests here control each byte of each line.
ReportLines LinesOf(const std::vector<std::string>& texts) {
  ReportLines lines;
  for (const std::string& text : texts) lines.Append(text);
  return lines;
}

// 255 is also the length to which the text file viewer cuts its lines. The closing y makes a loss
// of the very last character visible.
const std::string kLongLine = std::string(254, 'x') + "y";  // 255 characters

TEST(ExportBytes, AreEachLineUnchangedThenCrLfAndNothingElse) {
  struct Case {
    std::vector<std::string> lines;
    std::string bytes;
  };
  // No lines give no bytes at all, while one empty line gives a line end. Trailing blanks stay,
  // since lines are not trimmed on the way out.
  const Case cases[] = {
      {{}, ""},
      {{""}, "\r\n"},
      {{"Mech Name", "", "  Cost   1,000  "}, "Mech Name\r\n\r\n  Cost   1,000  \r\n"},
      {{kLongLine}, kLongLine + "\r\n"},
      {{"\x0f\xfe\xc4"},
       "\x0f\xfe\xc4\r\n"},  // bytes of the screen's character set pass as they are
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.lines));
    EXPECT_EQ(ExportBytes(LinesOf(c.lines)), c.bytes);
  }
}

TEST(PrintBytes, FrameTheLinesWithTheCondensedCodesAndEndWithAFormFeed) {
  struct Case {
    std::vector<std::string> lines;
    bool condensed;
    std::string bytes;
    std::string heading = {};
  };
  const Case cases[] = {
      {{}, false, "\f\r\n"},
      {{}, true, "\x0f\x12\f\r\n"},
      {{"A", "B  "}, false, "A\r\nB  \r\n\f\r\n"},
      {{"A", ""},
       true,
       "\x0f"
       "A\r\n\r\n\x12\f\r\n"},
      {{kLongLine}, false, kLongLine + "\r\n\f\r\n"},
      // A printed bill is headed by its design's name, inside the condensed codes.
      {{"A"},
       true,
       "\x0f"
       "Billing Summary: X\r\n\r\nA\r\n\x12\f\r\n",
       "Billing Summary: X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.lines) + (c.condensed ? " condensed" : ""));
    EXPECT_EQ(PrintBytes(LinesOf(c.lines), c.condensed, c.heading), c.bytes);
  }
}

// Prints, then lets a command that is still at work end and tells its verdict as the next key
// would: a failure shows the same box whether it came at once or later.
void PrintAndSettle(tui::Ui& ui, Printer& printer, const ReportLines& lines, bool condensed) {
  // A path printer can warn right here; a command may still be running when this returns, so its
  // result is not known yet.
  PrintLines(ui, printer, lines, condensed);
  // The assertion leaves just this helper and not the test that called it, so a job that takes
  // longer than 20 seconds fails the test but lets it go on.
  ASSERT_TRUE(printer.WaitForJobs(std::chrono::seconds(20)));
  ReportEndedPrintJobs(ui, printer);
}

class ReportOutputTest : public ::testing::Test {
 protected:
  TempWorkDir dir_{"output"};
  RecordingUi ui_;
};

TEST_F(ReportOutputTest, ExportWritesTheBytesAndReplacesAnExistingFile) {
  // The old content is longer than the new one, so a write that did not shorten the file would
  // leave z's at the end.
  WriteBytes("OUT.TXT", std::string(1000, 'z'));
  const ReportLines lines = LinesOf({"first  ", kLongLine, ""});
  EXPECT_TRUE(ExportLines(ui_.ui, lines, "OUT.TXT"));
  EXPECT_EQ(ReadBytes("OUT.TXT"), "first  \r\n" + kLongLine + "\r\n\r\n");
  EXPECT_EQ(ui_.backend.ReadCount(), 0u) << "no box on success";
}

// An export is read outside the program: in a UTF-8 locale its names are UTF-8; the line ends
// and every other control byte stay as they are.
TEST_F(ReportOutputTest, ExportIsWrittenInTheUsersEncoding) {
  // In the PC character set \x81 is a u with two dots and \xcd a double horizontal line. In UTF-8
  // they grow to two and three bytes, so the number of bytes no longer equals the number of
  // columns.
  const ReportLines lines = LinesOf({"M\x81ller \xcd\xcd", "\x0f"});
  struct Case {
    TextEncoding encoding;
    std::string bytes;
  };
  const Case cases[] = {
      {TextEncoding::Utf8, "M\u00fcller \u2550\u2550\r\n\x0f\r\n"},
      {TextEncoding::Pc, "M\x81ller \xcd\xcd\r\n\x0f\r\n"},
  };
  for (const Case& c : cases) {
    tui::ScriptedBackend backend(50);
    tui::Screen screen(50);
    // The encoding is given when the Ui is made, so each case needs its own instead of the
    // fixture's.
    tui::Ui ui(screen, backend, c.encoding);
    ASSERT_TRUE(ExportLines(ui, lines, "OUT.TXT"));
    EXPECT_EQ(ReadBytes("OUT.TXT"), c.bytes);
  }
}

TEST_F(ReportOutputTest, ExportOfAnEmptyListCreatesAnEmptyFile) {
  EXPECT_TRUE(ExportLines(ui_.ui, ReportLines{}, "EMPTY.TXT"));
  ASSERT_TRUE(std::filesystem::exists("EMPTY.TXT"));
  EXPECT_EQ(std::filesystem::file_size("EMPTY.TXT"), 0u);
}

TEST_F(ReportOutputTest, ExportThatCannotCreateTheFileWarnsWithItsName) {
  ui_.backend.PushKey(tui::kKeyEnter);
  // Starts as true so that the false checked below must come from ExportLines.
  bool written = true;
  // Run gives true when the queued keys were enough, so one Enter closed the box and nothing else
  // asked for a key.
  ASSERT_TRUE(ui_.Run([&] { written = ExportLines(ui_.ui, LinesOf({"x"}), "no/such/dir/R.TXT"); }));
  EXPECT_FALSE(written);
  const tui::Screen& seen = ui_.backend.Seen(0);
  EXPECT_TRUE(Shows(seen, " Warning "));
  EXPECT_TRUE(Shows(seen, " Unable to create file: no/such/dir/R.TXT "));
  // The missing directories are not created along the way.
  EXPECT_FALSE(std::filesystem::exists("no"));
}

TEST_F(ReportOutputTest, ExportThatFailsWhileWritingSaysSo) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  ui_.backend.PushKey(tui::kKeyEsc);
  bool written = true;
  ASSERT_TRUE(ui_.Run([&] { written = ExportLines(ui_.ui, LinesOf({"x"}), "/dev/full"); }));
  EXPECT_FALSE(written);
  EXPECT_TRUE(Shows(ui_.backend.Seen(0), " Unable to write file: /dev/full "));
  EXPECT_TRUE(Shows(ui_.backend.Seen(0), " No space left on device "));
}

// Save to File writes a text or a PDF by the name's ending; either that fails says why.
TEST_F(ReportOutputTest, ATextExportThatFailsSaysWhyAsThePdfExportBesideItDoes) {
  std::filesystem::create_directory("FOLDER.TXT");
  const PdfReport report = TextPdf("R", LinesOf({"x"}));
  struct Case {
    std::string name;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"no/such/dir/R.TXT",
       {" Unable to create file: no/such/dir/R.TXT ", " No such file or directory "}},
      {"FOLDER.TXT", {" Unable to create file: FOLDER.TXT ", " Is a directory "}},
      {"no/such/dir/R.PDF",
       {" Unable to create file: no/such/dir/R.PDF ",
        " cannot write no/such/dir/R.PDF: No such file or directory "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingUi ui;
    ui.backend.PushKey(tui::kKeyEnter);
    bool written = true;
    ASSERT_TRUE(ui.Run([&] { written = ExportReport(ui.ui, report, c.name); }));
    EXPECT_FALSE(written);
    for (const std::string& text : c.shown) EXPECT_TRUE(Shows(ui.backend.Seen(0), text)) << text;
  }
  EXPECT_TRUE(std::filesystem::is_directory("FOLDER.TXT"));
}

TEST_F(ReportOutputTest, APathPrinterGetsTheJobsOneAfterAnotherOnTheDeviceItKeepsOpen) {
  Printer printer(dir_ / "lpt1");
  PrintLines(ui_.ui, printer, LinesOf({"Sheet"}), true);
  const std::string first = ReadBytes("lpt1");
  EXPECT_EQ(first, "\x0fSheet\r\n\x12\f\r\n");
  PrintLines(ui_.ui, printer, LinesOf({}), false);
  EXPECT_EQ(ReadBytes("lpt1"), first + "\f\r\n");
  EXPECT_EQ(ui_.backend.ReadCount(), 0u) << "no box when the jobs arrive";
}

// A job after the name was removed still reaches the open device; the name does not come back.
TEST_F(ReportOutputTest, APathPrinterIsOpenedOnceForTheWholeRun) {
  Printer printer(dir_ / "lpt1");
  PrintLines(ui_.ui, printer, LinesOf({"one"}), false);
  std::filesystem::remove("lpt1");
  PrintLines(ui_.ui, printer, LinesOf({"two"}), false);
  EXPECT_FALSE(std::filesystem::exists("lpt1"));
  EXPECT_EQ(ui_.backend.ReadCount(), 0u);
}

TEST_F(ReportOutputTest, ACommandPrinterGetsANewPipeForEveryJob) {
  // The part after the bar runs as a shell command. The first half collects the bytes, the second
  // adds one line per start, so "starts" counts how often the command was run.
  Printer printer("|cat >> jobs; echo job >> starts");
  PrintAndSettle(ui_.ui, printer, LinesOf({"A", kLongLine}), false);
  // The first job has been waited for by now, so the two commands cannot mix their output in the
  // shared file.
  PrintAndSettle(ui_.ui, printer, LinesOf({}), true);
  EXPECT_EQ(ReadBytes("jobs"), "A\r\n" + kLongLine + "\r\n\f\r\n" + "\x0f\x12\f\r\n");
  EXPECT_EQ(ReadBytes("starts"), "job\njob\n");
  EXPECT_EQ(ui_.backend.ReadCount(), 0u);
}

TEST(PrinterCommand, GivesLpTheJobsTitleUnlessTheCommandTitlesItself) {
  const std::pair<const char*, const char*> cases[] = {
      {"lp", "lp -t \"$1\""},
      {"lp -d office", "lp -t \"$1\" -d office"},
      {"  lp;echo done", "  lp -t \"$1\";echo done"},
      {"lp -t Mine", "lp -t Mine"},
      {"lpr", "lpr"},
      {"cat > printed", "cat > printed"},
  };
  for (const auto& [setting, command] : cases) EXPECT_EQ(Printer::CommandLine(setting), command);
}

TEST_F(ReportOutputTest, APrintCommandFindsTheJobsTitleAsItsFirstArgumentUntouchedByTheShell) {
  // A design's name is the user's text: it reaches the command as it is, never run.
  const std::string title = "Mad \"Cat\" $(touch ran) `touch ran` ; rm -rf x";
  Printer printer("|cat > job; printf '%s' \"$1\" > title");
  PdfReport report = TextPdf(title, LinesOf({"A"}));
  ASSERT_TRUE(PrintLines(ui_.ui, printer, report.lines, false, &report));
  ASSERT_TRUE(printer.WaitForJobs(std::chrono::seconds(20)));
  EXPECT_EQ(ReadBytes("title"), title);
  EXPECT_EQ(ReadBytes("job"), "A\r\n\f\r\n");
  EXPECT_FALSE(std::filesystem::exists("ran"));
}

TEST_F(ReportOutputTest, APrinterThatCannotBeReachedWarnsAndLeavesTheLinesAlone) {
  struct Case {
    std::string setting;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"", {" No printer is set up. ", "KOLVAR_PRINTER"}},
      {"/no/such/dir/lp0",
       {" Unable to print to /no/such/dir/lp0 ", "Cannot open it: No such file"}},
      {"|exit 3", {" Unable to print to exit 3 ", "It ended with status 3."}},
      {"|echo paper jam >&2; exit 1", {"It ended with status 1 (paper jam)."}},
      // A path, so that the shell says "not found" whatever PATH holds.
      {"|/no/such/spooler", {"It ended with status 127", "not found"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    RecordingUi ui;
    ui.backend.PushKey(tui::kKeyEnter);
    Printer printer(c.setting);
    const ReportLines lines = LinesOf({"keep me"});
    ASSERT_TRUE(ui.Run([&] { PrintAndSettle(ui.ui, printer, lines, false); }));
    ASSERT_EQ(ui.backend.ReadCount(), 1u) << "one box";
    EXPECT_TRUE(Shows(ui.backend.Seen(0), " Warning "));
    for (const std::string& text : c.shown) EXPECT_TRUE(Shows(ui.backend.Seen(0), text)) << text;
    EXPECT_EQ(lines.Lines(), std::vector<std::string>{"keep me"});
  }
}

TEST_F(ReportOutputTest, ACommandThatStopsReadingFailsTheJobWithoutEndingTheProgram) {
  // More than a pipe holds, so the writer meets the closed pipe.
  ReportLines big;
  // Each line goes out as 202 bytes, so the job is over 800,000 bytes, while a Linux pipe holds
  // 65,536 by default.
  for (int i = 0; i < 4000; ++i) big.Append(std::string(200, 'p'));
  ui_.backend.PushKey(tui::kKeyEnter);
  // The shell closes its input and then stays for a moment, so the writer is still sending when no
  // reader is left. A write to such a pipe raises SIGPIPE, which ends a process that does not deal
  // with it.
  Printer printer("|exec 0<&-; sleep 0.2");
  ASSERT_TRUE(ui_.Run([&] { PrintAndSettle(ui_.ui, printer, big, false); }));
  EXPECT_TRUE(Shows(ui_.backend.Seen(0), "It did not take the whole report."));
}

// A FIFO as the printer, PC bytes or PDF: with nobody reading, or a reader that never reads a
// job larger than the pipe holds, the print fails at once or after the stall time, and the
// editor goes on; a reader that reads gets every byte.
TEST_F(ReportOutputTest, AFifoPrinterThatCannotTakeTheJobNowFailsTheJobWithoutWaiting) {
  const std::string fifo = dir_ / "lpt1";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string big(300000, 'p');
  for (const std::string& setting : {fifo, "pdf:" + fifo}) {
    SCOPED_TRACE(setting);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::alarm(20);  // a blocking open or write ends the child, and the check fails
      Printer printer(setting, std::chrono::milliseconds(100));
      const Status unread = printer.Print("job");
      if (unread || unread.Error().reason != "It cannot take the job now: nothing reads from it.")
        ::_exit(3);
      const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      const Status full = printer.Print(big);
      if (full || full.Error().reason.find("It cannot take the job now: ") != 0 ||
          full.Error().reason.find(" of 300000 bytes went, then it took no more.") ==
              std::string::npos)
        ::_exit(4);
      // The reader goes away: the next job fails (no SIGPIPE ends the program).
      ::close(reader);
      if (printer.Print(big)) ::_exit(5);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                              : "signal " + std::to_string(WTERMSIG(status)));
  }

  // A reader that reads takes the whole job, however much more than the pipe it is.
  std::string got;
  std::thread reader([&] {
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
    got = testing::ReadAll(fd);
    ::close(fd);
  });
  std::optional<std::string> failure;
  {
    Printer printer("pdf:" + fifo);
    for (int attempt = 0; attempt < 2000; ++attempt) {
      const Status printed = printer.Print(big);
      failure = printed ? std::nullopt : std::optional<std::string>(printed.Error().reason);
      if (failure != "It cannot take the job now: nothing reads from it.") break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the reader is not there yet
    }
  }
  reader.join();
  EXPECT_EQ(failure, std::nullopt);
  EXPECT_EQ(got, big);
}

TEST(PrinterSetting, ComesFromKolvarPrinterElseTheLpSpoolerElseNone) {
  TempWorkDir dir("output");
  const char* path = std::getenv("PATH");
  const std::string savedPath = path ? path : "";
  const char* printer = std::getenv("KOLVAR_PRINTER");
  const std::optional<std::string> savedPrinter =
      printer ? std::optional<std::string>(printer) : std::nullopt;

  std::filesystem::create_directory("bin");
  WriteBytes("bin/lp", "#!/bin/sh\n");
  ::chmod("bin/lp", 0755);
  std::filesystem::create_directory("empty");
  const std::string withLp = dir / "bin";
  const std::string withoutLp = dir / "empty";

  struct Case {
    const char* printerSetting;  // nullptr: unset
    std::string path;
    std::string expected;
  };
  const Case cases[] = {
      {"/dev/usb/lp0", withLp, "/dev/usb/lp0"},
      {"|lpr -P desk", withoutLp, "|lpr -P desk"},
      {"", withLp, "pdf:|lp"},
      {nullptr, withLp, "pdf:|lp"},
      {"pdf:|lpr", withLp, "pdf:|lpr"},
      {nullptr, withoutLp, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.printerSetting ? c.printerSetting : "(unset)") + " PATH=" + c.path);
    if (c.printerSetting)
      ::setenv("KOLVAR_PRINTER", c.printerSetting, 1);
    else
      ::unsetenv("KOLVAR_PRINTER");
    ::setenv("PATH", c.path.c_str(), 1);
    EXPECT_EQ(Printer::SettingFromEnvironment(), c.expected);
  }
  ::setenv("PATH", savedPath.c_str(), 1);
  if (savedPrinter)
    ::setenv("KOLVAR_PRINTER", savedPrinter->c_str(), 1);
  else
    ::unsetenv("KOLVAR_PRINTER");
}

}  // namespace
}  // namespace kolvar

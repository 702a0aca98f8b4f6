// Start-up: the command line, the row check and the data files, on the scripted backend.

#include "editor/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "support/files.h"
#include "support/scoped_env.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"
#include "tui/scripted_backend.h"

namespace kolvar {
namespace {

namespace fs = std::filesystem;

// Checks how the editor starts: first the parsing of the command line by itself, then whole
// sessions run through RunEditorSession. The session tests share a fixture that makes a work and a
// data directory and points KOLVAR_DATA at the latter. A test puts the tables in place, queues
// keys on a scripted backend, calls Run and then searches the last screen presented. When the keys
// run out while the program is still waiting, Run gives -1, which is how a test stops at an open
// box or prompt.
struct CommandLineCase {
  std::vector<std::string> args;
  std::string fileName;
  std::string colorFileName;
};

// An argument that starts with /c or /C names the colour file with the rest of its text; others
// are taken as the design file, even "/X.MIX" with its slash. The 45-letter name and the deep path
// check that nothing is cut off.
TEST(ParseCommandLine, ColourOptionInEitherCaseWholeNamesAndTheLastFileWins) {
  const std::string longName(45, 'x');
  const std::string deepPath = "/tmp/deep/aaaaaaaaaaaaaaaa/bbbbbbbbbb/cccccccccc/DESIGNS.MIX";
  const CommandLineCase cases[] = {
      {{}, "", "DEFAULT.COL"},
      {{"MECHS.MIX"}, "MECHS.MIX", "DEFAULT.COL"},
      {{"/cBLUE.COL", "A.MIX"}, "A.MIX", "BLUE.COL"},
      {{"/CRED.COL"}, "", "RED.COL"},
      {{"A.MIX", "B.MIX"}, "B.MIX", "DEFAULT.COL"},
      {{longName}, longName, "DEFAULT.COL"},
      {{"/C" + longName}, "", longName},
      {{deepPath, "/c" + deepPath + ".COL"}, deepPath, deepPath + ".COL"},
      {{"/X.MIX"}, "/X.MIX", "DEFAULT.COL"},
  };
  for (const CommandLineCase& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(line.fileName, c.fileName) << joined;
    EXPECT_EQ(line.colorFileName, c.colorFileName) << joined;
  }
}

/// A session in an empty working directory whose data directory the test fills.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_ / "work");
    fs::create_directories(root_ / "data");
    // Saved before the change below, because the working directory belongs to the whole process
    // and TearDown has to put it back for the tests that follow.
    old_ = fs::current_path();
    fs::current_path(root_ / "work");
  }
  // Runs before the fixture's members are destroyed, so the process has left the temporary
  // directory by the time temp_ goes.
  void TearDown() override { fs::current_path(old_); }
  // copy_file throws when the target already exists, so a table can be copied once into a given
  // data directory.
  void CopyShippedTable(const char* name) {
    fs::copy_file(fs::path(KOLVAR_TEST_DATA) / name, root_ / "data" / name);
  }
  // Builds a new Screen and Ui for the call, but the backend belongs to the caller, so its last
  // screen can still be read after the return. Running out of keys is turned into -1 to tell it
  // from a session that ended by itself. Files stay in place between two calls in the same test.
  int Run(tui::ScriptedBackend& backend, const std::vector<std::string>& args = {}) {
    tui::Screen screen(backend.Rows());
    tui::Ui ui(screen, backend);
    try {
      return RunEditorSession(ui, args);
    } catch (const tui::ScriptExhausted&) {
      return -1;
    }
  }
  static bool ScreenHas(const tui::ScriptedBackend& backend, const std::string& text) {
    return testing::Shows(backend.Presented(), text);
  }

  // The order of these members matters: root_ is made from temp_, and data_ from root_. The
  // variable is set while the fixture is constructed, before SetUp creates the directory it names.
  testing::TempDir temp_{"startup"};
  fs::path root_{temp_.Path()};
  testing::ScopedEnv data_{"KOLVAR_DATA", (root_ / "data").c_str()};
  fs::path old_;
};

// Both tables are present, so the warning on the screen can come from the row count alone.
TEST_F(StartupTest, FewerThanFiftyRowsWarnsAndAbortEndsWithStatusTwo) {
  CopyShippedTable("WEAPONS");
  CopyShippedTable("ENGINES");
  tui::ScriptedBackend backend(25);
  backend.PushKey(tui::kKeyEsc);
  EXPECT_EQ(Run(backend), kExitAborted);
  EXPECT_TRUE(ScreenHas(backend, " change to 50 row screen, "));
  EXPECT_TRUE(ScreenHas(backend, " for an ODD looking display. "));
}

TEST_F(StartupTest, ProceedGoesOnWithTheRowsThereAre) {
  CopyShippedTable("WEAPONS");
  CopyShippedTable("ENGINES");
  tui::ScriptedBackend backend(30);
  backend.PushKey('P');
  backend.PushKey(tui::kKeyEsc);  // the first index-file prompt
  // Cancelling the first prompt gives the same status as aborting at the warning, so the prompt
  // text below is what proves that 'P' went on.
  EXPECT_EQ(Run(backend), kExitAborted);
  EXPECT_TRUE(ScreenHas(backend, "Open What Index File?"));
}

/// Keeps the text of the screen shown each time the program waited for a key.
class RecordingBackend : public tui::ScriptedBackend {
 public:
  using ScriptedBackend::ScriptedBackend;
  // The screen is stored before the base class is asked for a key, since that call may throw when
  // the script is used up; the screen of that last wait is kept as well. Rows count from 1.
  tui::InputEvent ReadEvent() override {
    std::string text;
    for (int row = 1; row <= Presented().Rows(); ++row) text += Presented().RowText(row) + "\n";
    seen_.push_back(text);
    return ScriptedBackend::ReadEvent();
  }
  /// The screen before key n (from 0).
  const std::string& Seen(size_t n) const { return seen_.at(n); }

 private:
  std::vector<std::string> seen_;
};

TEST_F(StartupTest, FewerThanEightyColumnsWarnsLikeFewRowsDo) {
  CopyShippedTable("WEAPONS");
  CopyShippedTable("ENGINES");
  constexpr std::string_view kColumnsWarning = " use 80 columns, the terminal ";
  constexpr std::string_view kRowsWarning = " change to 50 row screen, ";
  constexpr std::string_view kPrompt = "Open What Index File?";
  struct Case {
    int columns, rows;
    std::vector<tui::KeyCode> keys;
    // What the screen showed before each key.
    std::vector<std::string_view> before;
  };
  // The column check comes before the row check, and passing one does not skip the other. At
  // 60x25, 'P' accepts the columns, the row warning follows and 'A' aborts there. 79 columns still
  // warn, while 80x50 goes straight to the prompt.
  const Case cases[] = {
      {60, 50, {tui::kKeyEsc}, {kColumnsWarning}},
      {79, 50, {tui::AltKey('A')}, {kColumnsWarning}},
      {60, 50, {'P', tui::kKeyEsc}, {kColumnsWarning, kPrompt}},
      {60, 25, {'P', 'A'}, {kColumnsWarning, kRowsWarning}},
      {80, 50, {tui::kKeyEsc}, {kPrompt}},  // no warning at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
    // The backend takes rows first, the reverse of the order in Case.
    RecordingBackend backend(c.rows, c.columns);
    for (tui::KeyCode key : c.keys) backend.PushKey(key);
    EXPECT_EQ(Run(backend), kExitAborted);
    // Entry k of before belongs to the screen on which key k was read, so before must not be
    // longer than keys.
    for (size_t k = 0; k < c.before.size(); ++k) {
      EXPECT_NE(backend.Seen(k).find(c.before[k]), std::string::npos) << backend.Seen(k);
      if (c.before[k] == kColumnsWarning) {
        // The warning has to name the real width, for instance " has 60. If you proceed, ".
        EXPECT_NE(backend.Seen(k).find(" has " + std::to_string(c.columns) + ". If you proceed, "),
                  std::string::npos);
      }
    }
    if (c.columns >= 80) {
      EXPECT_EQ(backend.Seen(0).find(kColumnsWarning), std::string::npos);
    }
  }
}

// A missing engine table does not end the session: Enter closes the box, and the prompt that Esc
// then cancels is the last screen shown.
TEST_F(StartupTest, MissingEnginesWarnsAndGoesOn) {
  CopyShippedTable("WEAPONS");
  tui::ScriptedBackend backend(50);
  backend.PushKey(tui::kKeyEnter);  // OK on the warning
  backend.PushKey(tui::kKeyEsc);    // cancel the first prompt
  EXPECT_EQ(Run(backend), kExitAborted);
  EXPECT_TRUE(ScreenHas(backend, "Open What Index File?"));
}

TEST_F(StartupTest, MissingEnginesBoxHasItsLines) {
  CopyShippedTable("WEAPONS");
  tui::ScriptedBackend backend(50);
  EXPECT_EQ(Run(backend), -1);  // waits on the box
  EXPECT_TRUE(ScreenHas(backend, " Unable To Locate Engine Tables. "));
  EXPECT_TRUE(ScreenHas(backend, " Ignoring Engine Weights "));
}

// What stands at the table's name, and the reason the box gives for it on its own line.
TEST_F(StartupTest, ATableThatCannotBeReadSaysWhy) {
  struct Case {
    const char* table;
    // Returns void because the ASSERT macros leave the enclosing function with a plain return. A
    // failed one ends just the lambda, and the case carries on.
    std::function<void(const fs::path&)> make;  // puts something at the name, or nothing
    std::string reason;
  };
  // Nothing ever writes to the pipes, so a plain blocking open for reading would hang the test;
  // the session has to look at the kind of file first. The sparse file is 5 << 20, or 5242880
  // bytes, above the limit of 4 MB (4194304).
  const std::vector<Case> cases = {
      {"ENGINES", [](const fs::path&) {}, "ENGINES: not found here or in "},
      {"ENGINES", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "ENGINES: it is a named pipe (FIFO), not an ordinary file"},
      {"ENGINES", [](const fs::path& p) { fs::create_directory(p); }, "ENGINES: Is a directory"},
      {"ENGINES", [](const fs::path& p) { ASSERT_TRUE(testing::MakeSparseFile(p, 5 << 20)); },
       "ENGINES: it is larger than 4 MB"},
      {"WEAPONS", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "WEAPONS: it is a named pipe (FIFO), not an ordinary file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // Clears what the case before left at the table's name, and lets the copy below find its
    // target free.
    fs::remove_all(root_ / "data");
    fs::create_directories(root_ / "data");
    // The other table is put in place, so the box can be about the table under test and nothing
    // else.
    CopyShippedTable(std::string(c.table) == "ENGINES" ? "WEAPONS" : "ENGINES");
    c.make(root_ / "data" / c.table);
    tui::ScriptedBackend backend(50);
    EXPECT_EQ(Run(backend), -1);  // waits on the box
    EXPECT_TRUE(ScreenHas(backend, c.reason));
    EXPECT_TRUE(ScreenHas(backend, std::string(c.table) == "ENGINES"
                                       ? " Unable To Locate Engine Tables. "
                                       : " Unable To Locate Equipment Table. "));
  }
}

// A colour file that is there but cannot be used gives the built-in colours and says so on
// the message line; a missing one gives them silently.
TEST_F(StartupTest, AColourFileThatCannotBeUsedIsNamedOnTheMessageLine) {
  CopyShippedTable("WEAPONS");
  CopyShippedTable("ENGINES");
  // Relative names land in the work directory, which SetUp made the current one.
  ASSERT_EQ(::mkfifo("PIPE.COL", 0600), 0);
  fs::create_directory("DIR.COL");
  // 1 << 30 is the 1073741824 bytes quoted in the expected message. The file is sparse, so that
  // size need not be filled with data.
  ASSERT_TRUE(testing::MakeSparseFile("HUGE.COL", off_t{1} << 30));
  testing::WriteBytes("SHORT.COL", std::string(10, '\x17'));
  struct Case {
    std::string file;
    std::string said;  // "" for nothing
  };
  const std::vector<Case> cases = {
      {"PIPE.COL", "PIPE.COL not used: it is a named pipe (FIFO), not an ordinary file"},
      {"DIR.COL", "DIR.COL not used: Is a directory"},
      {"HUGE.COL", "HUGE.COL not used: it holds 1073741824 bytes, not 32"},
      {"SHORT.COL", "SHORT.COL not used: it holds 10 bytes, not 32"},
      {"NONE.COL", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    tui::ScriptedBackend backend(50);
    EXPECT_EQ(Run(backend, {"/C" + c.file}), -1);  // waits at the first prompt
    // On a screen of 50 rows the message line is the last row.
    const std::string messageLine = backend.Presented().RowText(50);
    if (c.said.empty())
      EXPECT_EQ(messageLine.find("not used"), std::string::npos) << messageLine;
    else
      EXPECT_EQ(messageLine.substr(0, c.said.size()), c.said);
  }
}

// Two sessions are needed: the first stops at the open box so that its text can be read, the
// second answers it. Had the program gone on to the prompt after Enter, the script would have run
// out and given -1.
TEST_F(StartupTest, MissingWeaponsIsFatalWithStatusTwo) {
  CopyShippedTable("ENGINES");
  tui::ScriptedBackend backend(50);
  EXPECT_EQ(Run(backend), -1);
  EXPECT_TRUE(ScreenHas(backend, " Unable To Locate Equipment Table. "));
  EXPECT_TRUE(ScreenHas(backend, "Fatal Error"));
  tui::ScriptedBackend closing(50);
  closing.PushKey(tui::kKeyEnter);
  EXPECT_EQ(Run(closing), kExitAborted);
}

// A WEAPONS that gives no item would let a save wipe every design's rows, so the user hears of
// it before the first file opens.
TEST_F(StartupTest, AnEquipmentTableWithoutItemsWarnsAndGoesOn) {
  CopyShippedTable("ENGINES");
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the session reads it. Both lines are comments ended by a lone CR, which leaves a readable
  // table with no items.
  std::ofstream(root_ / "data" / "WEAPONS", std::ios::binary) << "# only\r; comments\r";
  tui::ScriptedBackend waiting(50);
  EXPECT_EQ(Run(waiting), -1);  // waits on the box
  EXPECT_TRUE(ScreenHas(waiting, " Warning "));
  EXPECT_TRUE(ScreenHas(waiting, " The Equipment Table Holds No Items. "));
  EXPECT_TRUE(ScreenHas(waiting, " Saving A Design Clears Its Equipment "));
  tui::ScriptedBackend closing(50);
  closing.PushKey(tui::kKeyEnter);  // OK on the warning
  closing.PushKey(tui::kKeyEsc);    // cancel the first prompt
  EXPECT_EQ(Run(closing), kExitAborted);
  EXPECT_TRUE(ScreenHas(closing, "Open What Index File?"));
}

TEST_F(StartupTest, AnEquipmentTableWithCrLineEndsGivesItsItemsWithoutAWarning) {
  CopyShippedTable("ENGINES");
  // If a lone CR did not end a line, the whole text would be a single comment starting with '#',
  // the table would hold no items and the warning box would appear.
  std::ofstream(root_ / "data" / "WEAPONS", std::ios::binary)
      << "# table\r1;0;Medium Laser;3;5;0;3;6;9;1;1;0;40000;46;0;\r";
  tui::ScriptedBackend backend(50);
  EXPECT_EQ(Run(backend), -1);  // waits at the first prompt, no box before it
  EXPECT_TRUE(ScreenHas(backend, "Open What Index File?"));
  EXPECT_FALSE(ScreenHas(backend, " Warning "));
}

// The order ignores case: "a.mix" comes before "B.MIX", although 'B' sorts before 'a' by byte
// value. The two files are empty, as the prompt needs just their names.
TEST_F(StartupTest, TheFirstPromptOffersTheFirstIndexFileOfTheDirectory) {
  CopyShippedTable("WEAPONS");
  CopyShippedTable("ENGINES");
  std::ofstream("B.MIX").close();
  std::ofstream("a.mix").close();
  tui::ScriptedBackend backend(50);
  EXPECT_EQ(Run(backend), -1);
  EXPECT_TRUE(ScreenHas(backend, "a.mix")) << backend.Presented().RowText(5);
}

}  // namespace
}  // namespace kolvar

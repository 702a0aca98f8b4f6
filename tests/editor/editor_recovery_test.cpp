// The kept copy of unsaved work in the editor: written while a design has unsaved changes and
// removed when it has none; offered back at the next start after the session was killed; a
// damaged copy, or one of another index file, reported and left alone.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "config/color_set.h"
#include "editor/field_ids.h"
#include "editor/main_screen.h"
#include "editor/recovery_prompt.h"
#include "editor_harness.h"
#include "storage/recovery_file.h"

namespace kolvar::testing {
namespace {

namespace fs = std::filesystem;

using tui::KeyCode;
using tui::kKeyCtrlZ;
using tui::kKeyEnter;
using tui::kKeyEsc;
using tui::kKeyRight;

// Checks the life of the recovery file from both ends: what a running editor writes and removes,
// and what a starting editor does with a file it finds. Tests of the first kind change a design in
// a scripted EditorSession and read the file with Kept while the script runs; the others plant a
// file with KeepFor or KeepForA before RunEditor plays the keys. The last test joins the two:
// KillWhileEditing forks a child that edits and is killed by a signal, and a session in the parent
// then finds what it left. File names are relative, so the session has to exist before its files
// are written.
constexpr const char* kRecovery = ".A.MIX.recover";
// A fixed time, so the text of the question can be predicted.
constexpr int64_t kKeptAt = 1714000000;

/// The recovery file of A.MIX in the session's directory, as the program would read it.
RecoveryLookup Kept() {
  // Identify needs the index file to exist. Its result is handed to the reader, which can then
  // tell a copy for this file from one for another.
  const std::string index = fs::absolute("A.MIX").string();
  return ReadRecoveryFile(RecoveryPathFor(index), Identify(index).Value());
}

/// Writes a recovery file for the index file (which must exist) holding `record`.
void KeepFor(const std::string& file, const MechRecord& record, int position, bool newDesign) {
  // The position counts from 0, so 1 means record 2. A failed assertion here ends just this helper
  // and not the calling test, though the test is still marked as failed.
  const std::string index = fs::absolute(file).string();
  const RecoveryContent content{Identify(index).Value(), position, newDesign, kKeptAt,
                                RecordBytes(record)};
  ASSERT_TRUE(WriteRecoveryFile(RecoveryPathFor(index), content));
}

void KeepForA(const MechRecord& record, int position, bool newDesign) {
  KeepFor("A.MIX", record, position, newDesign);
}

// A record that differs from the stored one in name and tonnage. The tonnage is stored in one
// byte, so keep it within 0 to 255.
MechRecord Changed(std::string_view name, int tonnage) {
  MechRecord record = NamedRecord(name);
  record.tonnage = static_cast<uint8_t>(tonnage);
  return record;
}

// Sets the focus when the script reaches this point, so the tests do not depend on the number of
// Tabs to the field. Queue it once the session is in edit mode.
void FocusTonnage(EditorSession& s) {
  s.Check([&s](const Seen&) { ASSERT_TRUE(s.editor().CurrentForm().SetActive(kTonnageField)); });
}

TEST(EditorRecovery, IsKeptWhileTheDesignHasUnsavedChangesAndRemovedWhenItHasNone) {
  struct Case {
    const char* what;
    std::vector<KeyCode> end;  // after a change of the tonnage of record 1
  };
  // Four ways to end up without unsaved changes. The two that discard need a P to answer the
  // warning.
  const Case cases[] = {
      {"saved", {kSaveKey}},
      {"discarded with Browse", {kBrowseKey, 'P'}},
      {"discarded with Esc", {kKeyEsc, 'P'}},
      {"undone", {kKeyCtrlZ}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorSession s;
    WriteIndexFile("A.MIX", {"Alpha", "Beta"});
    s.Keys({kKeyEnter, kNextKey, kEditKey});
    // Entering edit mode alone must not leave a file, as nothing has been changed yet.
    s.Check([&](const Seen&) { EXPECT_EQ(Kept().state, RecoveryState::None); });
    FocusTonnage(s);
    s.Key(kKeyRight);
    s.Check([&](const Seen&) {
      const RecoveryLookup kept = Kept();
      ASSERT_EQ(kept.state, RecoveryState::Found);
      // The copy holds the same bytes as the design in memory, and it is there as soon as the key
      // has been handled.
      EXPECT_EQ(kept.content.record, RecordBytes(s.editor().Design().record));
      EXPECT_EQ(ReadMechRecord(kept.content.record).tonnage, 15);
      // The next key moved on to Beta, which is position 1 counted from 0.
      EXPECT_EQ(kept.content.position, 1);
      EXPECT_FALSE(kept.content.newDesign);
      EXPECT_EQ(kept.content.indexFile.path, fs::absolute("A.MIX").string());
      EXPECT_GT(kept.content.keptAt, 0);
    });
    for (KeyCode key : c.end) s.Key(key);
    // Checked right after the last key of the case, so the removal is not put off until the editor
    // quits.
    s.Check([&](const Seen&) { EXPECT_FALSE(fs::exists(kRecovery)); });
    s.Key(kBrowseKey);
    s.Key(kQuitKey);
    EXPECT_EQ(s.RunEditor("A.MIX"), 0);
    EXPECT_FALSE(fs::exists(kRecovery));
  }
}

TEST(EditorRecovery, KeepsNameTypingBeforeAnythingEndsTheFormPass) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"Alpha"});
  // End puts the cursor behind "Alpha", so the typed text extends the name instead of replacing
  // it.
  s.Keys({kKeyEnter, kEditKey, tui::kKeyEnd});
  s.Text(" Prime");
  // No key has left the name field at this point. The copy must include text that is still being
  // typed, or a session killed now would lose it.
  s.Check([&](const Seen&) {
    const RecoveryLookup kept = Kept();
    ASSERT_EQ(kept.state, RecoveryState::Found);
    EXPECT_EQ(ReadMechRecord(kept.content.record).Name(), "Alpha Prime");
  });
  s.Keys({kBrowseKey, 'P', kQuitKey});
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
}

TEST(EditorRecovery, IsWrittenForANewDesignAsNew) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"Alpha"});
  s.Keys({kKeyEnter, kCreateKey, kKeyEnter});
  FocusTonnage(s);
  s.Key(kKeyRight);
  s.Check([&](const Seen&) {
    const RecoveryLookup kept = Kept();
    ASSERT_EQ(kept.state, RecoveryState::Found);
    EXPECT_TRUE(kept.content.newDesign);
    // The file has one record, at position 0, so the new design takes the place after it.
    EXPECT_EQ(kept.content.position, 1);
  });
  s.Keys({kBrowseKey, 'P', kQuitKey});
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
}

TEST(EditorRecovery, TheNextStartAsksBeforeShowingADesign) {
  struct Case {
    const char* what;
    bool newDesign;
    int position;
    std::vector<std::string> lines;
  };
  // Made with the editor's own formatting function, so the expected text agrees with the local
  // time zone wherever the test runs.
  const std::string when = KeptTimeText(kKeptAt);
  // Position 1 is a stored record and is named as record 2; position 2 lies behind both records
  // and belongs to a new design, for which the wording changes.
  const Case cases[] = {
      {"a stored design",
       false,
       1,
       {" 'Beta Prime' (record 2 of A.MIX) ", " has changes that were never saved. ",
        " They were kept on " + when + ". ", " Proceed to go on editing them, ",
        " Abort to throw them away. "}},
      {"a new design",
       true,
       2,
       {" 'Beta Prime' (a new design in A.MIX) ", " was never saved. ",
        " It was kept on " + when + ". ", " Proceed to go on editing it, ",
        " Abort to throw it away. "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorSession s;
    WriteIndexFile("A.MIX", {"Alpha", "Beta"});
    KeepForA(Changed("Beta Prime", 65), c.position, c.newDesign);
    s.Key(kKeyEnter);
    s.Check([&](const Seen& seen) {
      EXPECT_TRUE(seen.Shows(" Warning! ")) << ScreenDump(seen.Screen());
      // Finds the first line wherever the window is drawn; the other lines must then follow on the
      // rows directly below it. The assertion stops here if the first line is missing, since the
      // rows after it would mean nothing.
      const int first = seen.RowOf(c.lines[0]);
      ASSERT_GT(first, 0) << ScreenDump(seen.Screen());
      for (size_t i = 1; i < c.lines.size(); ++i)
        EXPECT_NE(seen.Row(first + static_cast<int>(i)).find(c.lines[i]), std::string::npos)
            << c.lines[i] << "\n"
            << ScreenDump(seen.Screen());
      EXPECT_FALSE(seen.Shows("Alpha")) << "no design is shown before the answer";
    });
    // Abort removes the planted file, so the session can quit without another question.
    s.Key('A');
    s.Key(kQuitKey);
    EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  }
}

TEST(EditorRecovery, ProceedGoesOnEditingTheKeptDesignAtItsPlace) {
  struct Case {
    const char* what;
    bool newDesign;
    int position;
    std::string mech;  // the status panel's position
  };
  // The panel shows the position plus one over the number of stored records. A new design at
  // position 2 of a file with two records therefore reads 3/2 until it is saved.
  const Case cases[] = {
      {"a stored design", false, 1, "Mech: 2/2   "},
      {"a new design stays new", true, 2, "Mech: 3/2   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorSession s;
    WriteIndexFile("A.MIX", {"Alpha", "Beta"});
    const MechRecord kept = Changed("Beta Prime", 65);
    KeepForA(kept, c.position, c.newDesign);
    s.Keys({kKeyEnter, 'P'});
    s.Check([&](const Seen& seen) {
      EXPECT_FALSE(s.editor().State().browseMode);
      // The design counts as modified straight away, although no key has changed it in this
      // session, because it differs from what the index file holds.
      EXPECT_TRUE(s.editor().State().designModified);
      EXPECT_EQ(seen.Text(55, 2, 10), "[Modified]");
      EXPECT_EQ(MechLine(seen), c.mech);
      EXPECT_EQ(NameShown(seen), Padded("Beta Prime", 20));
      EXPECT_EQ(s.editor().Design().record.tonnage, 65);
      EXPECT_EQ(s.editor().CurrentPosition(), c.position);
      EXPECT_EQ(Kept().state, RecoveryState::Found) << "kept until saved or discarded";
    });
    s.Key(kSaveKey);
    s.Key(kQuitKey);
    EXPECT_EQ(s.RunEditor("A.MIX"), 0);
    const std::vector<std::string> names = RecordNames("A.MIX");
    // Saving replaces record 2 in the first case and adds a third record in the second, so the
    // name is found at the same position in both.
    EXPECT_EQ(names[static_cast<size_t>(c.position)], "Beta Prime");
    EXPECT_FALSE(fs::exists(kRecovery));
  }
}

TEST(EditorRecovery, AfterProceedDiscardingGivesBackTheStoredDesign) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"Alpha", "Beta"});
  KeepForA(Changed("Beta Prime", 65), 1, false);
  // The first P goes on editing the kept design. The Browse key then brings up the usual warning
  // about unsaved changes, where P means to discard them.
  s.Keys({kKeyEnter, 'P', kBrowseKey});
  s.Check([&](const Seen& seen) { EXPECT_TRUE(seen.Shows(" Warning! ")); });
  s.Key('P');
  s.Check([&](const Seen& seen) {
    // Discarding goes back to the record in the index file and not to the kept copy the session
    // began with.
    EXPECT_EQ(NameShown(seen), Padded("Beta", 20));
    EXPECT_FALSE(s.editor().State().designModified);
    EXPECT_FALSE(fs::exists(kRecovery));
  });
  s.Key(kQuitKey);
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  EXPECT_EQ(RecordNames("A.MIX"), (std::vector<std::string>{"Alpha", "Beta"}));
}

TEST(EditorRecovery, AbortThrowsTheKeptDesignAwayAndStartsAsUsual) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"Alpha", "Beta"});
  KeepForA(Changed("Beta Prime", 65), 1, false);
  s.Keys({kKeyEnter, 'A'});
  s.Check([&](const Seen& seen) {
    EXPECT_TRUE(s.editor().State().browseMode);
    // After Abort the session starts on the first record in browse mode, not on record 2, where
    // the kept design belonged.
    EXPECT_EQ(MechLine(seen), "Mech: 1/2   ");
    EXPECT_EQ(NameShown(seen), Padded("Alpha", 20));
    EXPECT_FALSE(fs::exists(kRecovery));
  });
  s.Key(kQuitKey);
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
}

TEST(EditorRecovery, AKeptDesignEqualToTheStoredOneIsRemovedWithoutAQuestion) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"Alpha", "Beta"});
  // The same record that WriteIndexFile stored for Beta, so there is no change to offer and the
  // question would be pointless.
  KeepForA(NamedRecord("Beta"), 1, false);
  s.Key(kKeyEnter);
  s.Check([&](const Seen& seen) {
    EXPECT_FALSE(seen.Shows(" Warning! "));
    EXPECT_FALSE(fs::exists(kRecovery));
  });
  s.Key(kQuitKey);
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
}

TEST(EditorRecovery, ADamagedCopyOrOneOfAnotherIndexFileIsReportedAndLeftAlone) {
  struct Case {
    const char* what;
    // Run after A.MIX has been written, because making a copy needs the identity of an existing
    // index file.
    std::function<void()> make;
    std::string says;
  };
  const Case cases[] = {
      {"cut short",
       [] {
         KeepForA(Changed("Beta Prime", 65), 1, false);
         // A complete file is written first and then cut to 200 bytes, so its beginning is still
         // that of a real recovery file.
         fs::resize_file(kRecovery, 200);
       },
       " It is cut short. "},
      {"not a recovery file", [] { std::ofstream(kRecovery) << "some notes"; },
       " It is not a recovery file. "},
      {"another index file's",
       [] {
         WriteIndexFile("B.MIX", {"Other"});
         // The copy is well formed but carries the identity of B.MIX, while it lies where the copy
         // of A.MIX is expected. It has to be told apart by its content, not by its path.
         const RecoveryContent content{Identify("B.MIX").Value(), 0, false, kKeptAt,
                                       RecordBytes(NamedRecord("Other Prime"))};
         ASSERT_TRUE(WriteRecoveryFile(kRecovery, content));
       },
       " It belongs to another index file: "},
      // A FIFO would hold a blocking open for good: it is reported at once and stays.
      {"a FIFO", [] { ASSERT_EQ(::mkfifo(kRecovery, 0600), 0); }, "named pipe (FIFO)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorSession s;
    WriteIndexFile("A.MIX", {"Alpha", "Beta"});
    c.make();
    const bool fifo = fs::is_fifo(kRecovery);
    // Reading a FIFO that nobody writes to would block, so its bytes are not taken; for that case
    // the test checks the file type instead.
    const std::string before = fifo ? "" : ReadBytes(kRecovery);
    ::alarm(60);  // an open that blocks ends the test program rather than hang it
    s.Key(kKeyEnter);
    s.Check([&](const Seen& seen) {
      EXPECT_TRUE(seen.Shows(" Warning ")) << ScreenDump(seen.Screen());
      // The exclamation mark tells the two windows apart: the question about a kept design has it
      // in its title, this report does not.
      EXPECT_FALSE(seen.Shows(" Warning! "));
      EXPECT_TRUE(seen.Shows(kRecovery)) << ScreenDump(seen.Screen());
      EXPECT_TRUE(seen.Shows(c.says)) << ScreenDump(seen.Screen());
    });
    s.Key(kKeyEnter);  // OK
    s.Check([&](const Seen& seen) { EXPECT_EQ(NameShown(seen), Padded("Alpha", 20)); });
    // Changes in this session do not replace it.
    s.Keys({kEditKey});
    FocusTonnage(s);
    // An edit would normally write the copy and a save would remove it. Here neither may touch the
    // file.
    s.Keys({kKeyRight, kSaveKey, kQuitKey});
    EXPECT_EQ(s.RunEditor("A.MIX"), 0);
    ::alarm(0);
    if (fifo)
      EXPECT_TRUE(fs::is_fifo(kRecovery));
    else
      EXPECT_EQ(ReadBytes(kRecovery), before);
  }
}

TEST(EditorRecovery, OpeningAnotherIndexFileWithAKeptDesignAsksToo) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"Alpha"});
  WriteIndexFile("Z.MIX", {"Zulu"});
  KeepFor("Z.MIX", Changed("Zulu Prime", 65), 0, false);
  // The index file is picked in the prompt, which is why RunEditor gets no name at the end.
  s.ChooseFile("A.MIX");
  // The kept copy belongs to Z.MIX, so opening A.MIX must not ask about it.
  s.Check([&](const Seen& seen) { EXPECT_FALSE(seen.Shows(" Warning! ")); });
  s.Key(kOpenKey);
  s.ChooseFile("Z.MIX");
  s.Check([&](const Seen& seen) {
    EXPECT_TRUE(seen.Shows(" 'Zulu Prime' (record 1 of Z.MIX) ")) << ScreenDump(seen.Screen());
  });
  s.Key('P');
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(NameShown(seen), Padded("Zulu Prime", 20));
    EXPECT_FALSE(s.editor().State().browseMode);
  });
  s.Keys({kBrowseKey, 'P', kQuitKey});
  EXPECT_EQ(s.RunEditor(), 0);
}

TEST(EditorRecovery, AnEditorThatMayOnlyReadTheFileNeitherOffersNorReplacesTheOthersCopy) {
  EditorSession first;
  WriteIndexFile("A.MIX", {"Alpha", "Beta"});
  // Full paths, so the first session's files are found whatever the current directory is while the
  // second session exists.
  const std::string index = first.Directory() + "/A.MIX";
  const std::string kept = first.Directory() + "/" + kRecovery;
  first.Keys({kKeyEnter, kEditKey});
  FocusTonnage(first);
  first.Key(kKeyRight);
  // The second editor runs from start to end inside this check. The first is stopped in the middle
  // of its script meanwhile, with A.MIX open for writing and a change not yet saved.
  first.Check([&](const Seen&) {
    ASSERT_TRUE(fs::exists(kept));
    const std::string before = ReadBytes(kept);
    // A second editor opens the same file while the first holds it with unsaved changes.
    EditorSession second;
    second.ChooseFile(index);
    second.Check([&](const Seen& seen) {
      EXPECT_TRUE(seen.Shows("open for writing in another editor")) << ScreenDump(seen.Screen());
    });
    second.Key(kKeyEnter);
    second.Check([&](const Seen& seen) {
      EXPECT_FALSE(seen.Shows(" Warning! ")) << "the first editor's copy is not offered";
      EXPECT_EQ(NameShown(seen), Padded("Alpha", 20));
    });
    // Typing into the name gives the second editor unsaved changes of its own, which would
    // overwrite the first one's copy if it kept them under the same path.
    second.Keys({kEditKey, tui::kKeyEnd, 'x'});
    second.Check([&](const Seen&) { EXPECT_EQ(ReadBytes(kept), before); });
    second.Keys({kBrowseKey, 'P', kQuitKey});
    EXPECT_EQ(second.RunEditor(), 0);
    EXPECT_EQ(ReadBytes(kept), before) << "left as the first editor kept it";
  });
  first.Keys({kSaveKey, kQuitKey});
  EXPECT_EQ(first.RunEditor("A.MIX"), 0);
  // The first editor still removes its own copy when it saves.
  EXPECT_FALSE(fs::exists(kept));
}

// ---------------------------------------------------------------- a session that is killed

/// A scripted backend that, when its script has run out, tells the parent and waits to be
/// killed, as a program waits for a key at a terminal.
class WaitingBackend : public ProbingBackend {
 public:
  // Takes the write end of a pipe and does not close it. The 50 rows match the Screen that
  // KillWhileEditing makes.
  WaitingBackend(int ready) : ProbingBackend(50), ready_(ready) {}
  tui::InputEvent ReadEvent() override {
    // The editor asks for another event once it is done with the previous one, so an empty queue
    // means that the last key has taken full effect, including the write of the recovery file.
    if (PendingEvents() == 0) {
      const char byte = 'r';
      static_cast<void>(!::write(ready_, &byte, 1));
      // pause returns after a signal handler has run, so the loop keeps the child waiting until a
      // signal ends it.
      for (;;) ::pause();
    }
    return ProbingBackend::ReadEvent();
  }

 private:
  int ready_;
};

/// Runs the editor on A.MIX in a child with the keys, kills it with `signal` once it waits
/// for more, and returns how the child ended (its wait status).
int KillWhileEditing(const std::vector<KeyCode>& keys, int signal) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  // Empties the output buffers before the fork; otherwise the child would hold a copy of any
  // pending text and it could be printed twice.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ready[0]);
    WaitingBackend backend(ready[1]);
    for (KeyCode key : keys) backend.PushKey(key);
    tui::Screen screen(50);
    tui::Ui ui(screen, backend);
    ApplyDefaultColors(ui.Colors());
    Editor editor(ui, ShippedTables(), "A.MIX");
    // Run does not return when things go as planned, because the backend waits for good inside
    // ReadEvent.
    if (editor.OpenFirstIndexFile()) editor.Run();
    ::_exit(3);  // the script ended the session: not what the test wanted
  }
  ::close(ready[1]);
  char byte = 0;
  // Blocks until the child reports that its keys are used up. If the child ends early, the read
  // gives 0 instead of hanging, because the parent has closed its own write end.
  const bool waiting = ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
  // Without the ready byte no signal is sent, and the caller sees from the wait status how the
  // child ended by itself.
  if (waiting) ::kill(pid, signal);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

TEST(EditorRecovery, SurvivesASessionEndedBySigtermOrSighupAndComesBack) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    EditorSession s;
    WriteIndexFile("A.MIX", {"Alpha", "Beta"});
    // The child has no checks to set the focus with, so two Tabs lead from the name to the
    // tonnage. It works on the A.MIX just written, in the directory it inherits from this process.
    const int status = KillWhileEditing(
        {kKeyEnter, kNextKey, kEditKey, tui::kKeyTab, tui::kKeyTab, kKeyRight}, signal);
    // The status must show death by the signal itself. An exit status, such as the 3 the child
    // uses when its script ends, fails here.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    const RecoveryLookup kept = Kept();
    ASSERT_EQ(kept.state, RecoveryState::Found);
    EXPECT_EQ(ReadMechRecord(kept.content.record).tonnage, 15);
    // The index file still has its old records, so the change survives in the recovery file alone.
    EXPECT_EQ(RecordNames("A.MIX"), (std::vector<std::string>{"Alpha", "Beta"}));

    // Until now s has served just to provide the directory. Its editor is the next start, and it
    // finds the copy the killed child left behind.
    s.Keys({kKeyEnter, 'P'});
    s.Check([&](const Seen& seen) {
      EXPECT_EQ(MechLine(seen), "Mech: 2/2   ");
      EXPECT_EQ(s.editor().Design().record.tonnage, 15);
      EXPECT_EQ(seen.Text(55, 2, 10), "[Modified]");
    });
    s.Keys({kSaveKey, kQuitKey});
    EXPECT_EQ(s.RunEditor("A.MIX"), 0);
    EXPECT_EQ(ReadIndexFile("A.MIX")[1].tonnage, 15);
    EXPECT_FALSE(fs::exists(kRecovery));
  }
}

}  // namespace
}  // namespace kolvar::testing

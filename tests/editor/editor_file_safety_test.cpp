// The editor and files it does not have to itself: an index file it may only read, a second
// editor on the same file, a program that appends to or replaces the file behind its back, and
// names that lead to something other than an ordinary file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "editor_harness.h"
#include "storage/append_rollback.h"
#include "support/unprivileged.h"

namespace kolvar::testing {
namespace {

using tui::KeyCode;
using tui::kKeyEnd;
using tui::kKeyEnter;
using tui::kKeyEsc;
using tui::kKeyF10;

// The mark takes columns 43 to 53 of row 2, 1-based; the "[Modified]" mark is read apart from it,
// from column 55.
constexpr int kReadOnlyColumn = 43;
constexpr int kStatusRow = 2;

std::vector<std::string> Names(std::initializer_list<const char*> names) {
  return std::vector<std::string>(names.begin(), names.end());
}

// Without a mark the text is 11 blanks, not an empty string, so tests for its absence compare with
// std::string(11, ' ').
std::string ReadOnlyMark(const Seen& seen) { return seen.Text(kReadOnlyColumn, kStatusRow, 11); }

/// The lines of the " Warning " box on screen joined by blanks, so that a message broken
/// between two lines can be looked for whole; "" when no such box shows.
std::string WarningText(const Seen& seen) {
  // The frame's corners as single bytes. An offset found in the title row is used unchanged in the
  // rows below, so the box must keep its left and right edges in the same columns.
  constexpr char kTopLeft = '\xc9', kTopRight = '\xbb', kBottomLeft = '\xc8';
  const int top = seen.RowOf(" Warning ");
  if (top == 0) return {};
  const std::string title = seen.Row(top);
  const size_t left = title.find(kTopLeft);
  const size_t right = title.find(kTopRight, left);
  if (left == std::string::npos || right == std::string::npos) return {};
  std::string text;
  for (int row = top + 1; row <= seen.Screen().Rows(); ++row) {
    const std::string line = seen.Row(row);
    if (line[left] == kBottomLeft) break;
    std::string inside = line.substr(left + 1, right - left - 1);
    const size_t first = inside.find_first_not_of(' ');
    // Blank rows and the row of the OK button are no part of the message. Passing over blank rows
    // also keeps find_last_not_of below from finding nothing.
    if (first == std::string::npos || inside.find("OK") != std::string::npos) continue;
    inside = inside.substr(first, inside.find_last_not_of(' ') - first + 1);
    text += (text.empty() ? "" : " ") + inside;
  }
  return text;
}

/// Appends records to a file as a program that knows nothing of locks would.
void AppendBehindTheBack(const std::string& path, int count, const std::string& stem) {
  std::vector<MechRecord> records;
  records.reserve(static_cast<size_t>(count));
  // Names count from 1: a stem "Outside" with a count of 10 gives "Outside 1" to "Outside 10".
  for (int i = 0; i < count; ++i)
    records.push_back(NamedRecord(stem + " " + std::to_string(i + 1)));
  AppendBytes(path, IndexFileBytes(records));
}

// Names count from 0, one behind the record's number in the file: 37 records are R0 to R36, so
// deleting the first leaves R1 in front.
std::vector<MechRecord> NumberedRecords(int count) {
  std::vector<MechRecord> records;
  records.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) records.push_back(NamedRecord("R" + std::to_string(i)));
  return records;
}

// ---------------------------------------------------------------- read-only files

TEST(EditorReadOnlyFile, IsBrowsedAndEveryWriteWarnsWhileTheDesignStays) {
  EditorSession s;
  WriteIndexFile("SAMPLES.MIX", {"Alpha", "Beta", "Gamma"});
  WriteIndexFile("MINE.MIX", std::vector<MechRecord>{});
  const std::string samples = ReadBytes("SAMPLES.MIX");
  // Nobody may read SAMPLES.MIX and write MINE.MIX; the directory is not theirs.
  ASSERT_EQ(::chmod("SAMPLES.MIX", 0444), 0);
  ASSERT_EQ(::chmod("MINE.MIX", 0666), 0);
  // With 0755 on the directory, a user who does not own it can open files in it but create none,
  // so the append to MINE.MIX has to manage without a new file beside it.
  ASSERT_EQ(::chmod(".", 0755), 0);
  static_cast<void>(ShippedTables());  // read while the data files are still ours to read

  auto expectWarning = [&](const std::string& text) {
    // The check runs long after this lambda has returned, so it holds its own copy of the text;
    // only the session, which outlives the run, is taken by reference.
    s.Check([&s, text](const Seen& seen) {
      EXPECT_EQ(WarningText(seen), text) << ScreenDump(seen.Screen());
      EXPECT_TRUE(s.editor().State().designModified || s.editor().State().browseMode);
    });
    s.Key(kKeyEnter);
  };
  s.Key(kKeyEnter);
  s.Check([&](const Seen& seen) {
    EXPECT_FALSE(seen.Shows(" Warning ")) << "a file we may only read opens without a word";
    EXPECT_EQ(ReadOnlyMark(seen), "[Read-only]");
    EXPECT_EQ(MechLine(seen), "Mech: 1/3   ");
  });
  // Browsing works.
  s.Keys({kNextKey, kNextKey, kPrevKey});
  s.Check([&](const Seen& seen) { EXPECT_EQ(NameShown(seen), Padded("Beta", 20)); });
  s.Keys({kListKey, tui::kKeyDown, kKeyEnter});
  s.Check([&](const Seen& seen) { EXPECT_EQ(NameShown(seen), Padded("Gamma", 20)); });
  // Delete, Move and Create say why not, before anything else.
  s.Key(kDeleteKey);
  expectWarning("Cannot delete from SAMPLES.MIX: it is read-only");
  s.Key(kMoveKey);
  expectWarning("Cannot move records in SAMPLES.MIX: it is read-only");
  s.Keys({kCreateKey, kKeyEnter});
  expectWarning("Cannot write to SAMPLES.MIX: it is read-only");
  s.Check([&](const Seen& seen) {
    EXPECT_TRUE(s.editor().State().browseMode);
    EXPECT_EQ(NameShown(seen), Padded("Gamma", 20));
  });
  // Edit is allowed; Save warns and the changed design stays, in edit mode.
  s.Keys({kEditKey, kKeyEnd, 'X', kSaveKey});
  expectWarning("Cannot write to SAMPLES.MIX: it is read-only");
  s.Check([&](const Seen& seen) {
    EXPECT_FALSE(s.editor().State().browseMode);
    EXPECT_EQ(seen.Text(55, 2, 10), "[Modified]");
    EXPECT_EQ(NameShown(seen), Padded("GammaX", 20));
  });
  // Append to a file we may write keeps it: there it is a copy of our own.
  s.Key(kAppendKey).ChooseFile("MINE.MIX");
  s.Check([&](const Seen& seen) {
    EXPECT_FALSE(seen.Shows(" Warning ")) << ScreenDump(seen.Screen());
    // The editor now has MINE.MIX as its file, so the mark goes; the file was empty, which makes
    // the copy record 1 of 1.
    EXPECT_EQ(ReadOnlyMark(seen), std::string(11, ' '));
    EXPECT_EQ(MechLine(seen), "Mech: 1/1   ");
  });
  s.Keys({kBrowseKey, kQuitKey});

  // The script above is only queued; it is played inside this call. Root ignores permission bits,
  // so the run has to be unprivileged, otherwise the 0444 file could be written and no warning
  // would come. An empty report means that no expectation failed.
  const std::string report =
      RunUnprivileged([&] { EXPECT_EQ(s.RunEditor("SAMPLES.MIX"), 0); }, ChildPaths::Full);
  if (Skipped(report)) GTEST_SKIP() << report;
  EXPECT_EQ(report, "");
  EXPECT_EQ(ReadBytes(s.Directory() + "/SAMPLES.MIX"), samples);
  EXPECT_EQ(RecordNames(s.Directory() + "/MINE.MIX"), Names({"GammaX"}));
}

// ---------------------------------------------------------------- two editors

TEST(EditorSharedFile, ASecondEditorMayOnlyReadAndTheFirstKeepsWriting) {
  EditorSession first;
  WriteIndexFile("A.MIX", {"Alpha", "Beta"});
  // Taken as an absolute path because a second session changes the working directory, and the
  // names are read both during and after it.
  const std::string path = first.Directory() + "/A.MIX";
  first.Key(kKeyEnter);
  // The second session is built, run and destroyed inside this check, while the first editor waits
  // for a key with the file still open. That is what makes the two overlap within one thread.
  first.Check([&](const Seen& seen) {
    EXPECT_EQ(ReadOnlyMark(seen), std::string(11, ' '));
    // The second editor, in a directory of its own, opens the same file by a link to it.
    EditorSession second;
    // The link gives the file a second path, so the refusal has to come from the file itself and
    // not from comparing path names.
    std::filesystem::create_symlink(path, "A.MIX");
    second.Key(kKeyEnter);
    second.Check([&](const Seen& seen2) {
      EXPECT_EQ(WarningText(seen2),
                "A.MIX is open for writing in another editor; here it may only be read.");
    });
    second.Key(kKeyEnter);
    second.Check([&](const Seen& seen2) { EXPECT_EQ(ReadOnlyMark(seen2), "[Read-only]"); });
    second.Keys({kEditKey, kKeyEnd, '2', kSaveKey});
    second.Check([&](const Seen& seen2) {
      EXPECT_EQ(WarningText(seen2),
                "Cannot write to A.MIX: another editor has it open for writing");
    });
    second.Keys({kKeyEnter, kAppendKey});
    second.ChooseFile("A.MIX");
    second.Check([&](const Seen& seen2) {
      EXPECT_EQ(WarningText(seen2),
                "Cannot write to A.MIX: another editor has it open for writing");
    });
    // The design is still unsaved after two refusals, so Browse asks first and 'P' lets it go. The
    // first editor's Browse below needs no 'P', as its design was saved.
    second.Keys({kKeyEnter, kBrowseKey, 'P', kQuitKey});
    EXPECT_EQ(second.RunEditor("A.MIX"), 0);
    EXPECT_EQ(RecordNames(path), Names({"Alpha", "Beta"})) << "the second wrote nothing";
  });
  first.Keys({kEditKey, kKeyEnd, '1', kSaveKey});
  first.Check([&](const Seen& seen) { EXPECT_FALSE(seen.Shows(" Warning ")); });
  first.Keys({kAppendKey, kKeyEnter, kBrowseKey, kQuitKey});
  EXPECT_EQ(first.RunEditor("A.MIX"), 0);
  EXPECT_EQ(RecordNames(path), Names({"Alpha1", "Beta", "Alpha1"}));
}

// ---------------------------------------------------------------- other programs

TEST(EditorSharedFile, RecordsAnotherProgramAppendsAreNeverDeleted) {
  EditorSession s;
  WriteIndexFile("A.MIX", NumberedRecords(37));
  // Enter opens the file, Delete shows the list, Enter tags its first line and F10 asks to
  // confirm; the deletion itself waits for 'P'.
  s.Keys({kKeyEnter, kDeleteKey, kKeyEnter, kKeyF10});
  // Appended while the editor asks to confirm, after the list was shown.
  s.Check([&](const Seen&) { AppendBehindTheBack("A.MIX", 10, "Outside"); });
  s.Keys({'P'});
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(WarningText(seen),
              "Cannot rewrite A.MIX: another program changed it: it holds 47 records now, not "
              "37; nothing was written");
  });
  s.Key(kKeyEnter);
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(MechLine(seen), "Mech: 1/47  ");
    EXPECT_EQ(RecordNames("A.MIX").size(), 47u);
  });
  // Asked again, with the list of all 47, the deletion takes the one tagged record only.
  s.Keys({kDeleteKey, kKeyEnter, kKeyF10, 'P'});
  s.Check([&](const Seen& seen) {
    EXPECT_FALSE(seen.Shows(" Warning "));
    EXPECT_EQ(MechLine(seen), "Mech: 1/46  ");
  });
  s.Key(kQuitKey);
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  // Of R0 to R36 only R0 is gone, which leaves 36 + 10 = 46 records, with the outside ones still
  // last.
  const std::vector<std::string> names = RecordNames(s.Directory() + "/A.MIX");
  ASSERT_EQ(names.size(), 46u);
  EXPECT_EQ(names.front(), "R1");
  EXPECT_EQ(names.back(), "Outside 10");
}

TEST(EditorSharedFile, ANewDesignIsSavedAfterWhatAnotherProgramAppended) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"Alpha"});
  s.Keys({kKeyEnter, kCreateKey, kKeyEnter, kKeyEnd, 'Z'});
  // A new design stands one past the last stored record, so it is 2 of 1 until saved. After the
  // outside append the same rule gives 3 of 2, and saving makes it 3 of 3.
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(MechLine(seen), "Mech: 2/1   ");
    AppendBehindTheBack("A.MIX", 1, "Outside");
  });
  s.Key(kSaveKey);
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(WarningText(seen),
              "Cannot write to A.MIX: another program changed it: it holds 2 records now, not "
              "1; nothing was written");
  });
  s.Key(kKeyEnter);
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(MechLine(seen), "Mech: 3/2   ") << "the new design moved past the new record";
    EXPECT_EQ(NameShown(seen), Padded("Unnamed MechZ", 20));
    EXPECT_FALSE(s.editor().State().browseMode);
  });
  s.Key(kSaveKey);
  s.Check([&](const Seen& seen) { EXPECT_EQ(MechLine(seen), "Mech: 3/3   "); });
  s.Key(kQuitKey);
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  EXPECT_EQ(RecordNames(s.Directory() + "/A.MIX"), Names({"Alpha", "Outside 1", "Unnamed MechZ"}));
}

TEST(EditorSharedFile, ASaveAfterTheFileWasReplacedWarnsAndThenAppendsToTheNewFile) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"Alpha", "Beta"});
  const std::string old = ReadBytes("A.MIX");
  int orphan = -1;
  s.Keys({kKeyEnter, kNextKey, kEditKey, kKeyEnd, 'X'});
  s.Check([&](const Seen&) {
    // The open descriptor keeps the old file reachable after the rename takes its name away;
    // without it there would be no way to see whether a later save went there.
    orphan = ::open("A.MIX", O_RDONLY | O_CLOEXEC);  // the old file, as it stays
    WriteIndexFile("INCOMING", {"One", "Two", "Three"});
    ASSERT_EQ(std::rename("INCOMING", "A.MIX"), 0);
  });
  s.Key(kSaveKey);
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(WarningText(seen),
              "Cannot write to A.MIX: another file took its name since it was opened (it holds "
              "3 records); nothing was written");
  });
  s.Key(kKeyEnter);
  s.Check([&](const Seen& seen) {
    // BetaX was record 2 of the old file, but record 2 is now the unrelated Two. Going to position
    // 4 keeps the next save from overwriting it.
    EXPECT_EQ(MechLine(seen), "Mech: 4/3   ") << "the design now goes after the new records";
    EXPECT_EQ(NameShown(seen), Padded("BetaX", 20));
    EXPECT_TRUE(s.editor().State().designModified);
  });
  s.Key(kSaveKey);
  s.Check([&](const Seen& seen) { EXPECT_EQ(MechLine(seen), "Mech: 4/4   "); });
  s.Key(kQuitKey);
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  EXPECT_EQ(RecordNames(s.Directory() + "/A.MIX"), Names({"One", "Two", "Three", "BetaX"}));
  ASSERT_GE(orphan, 0);
  // The buffer is one byte longer than the old content, so growth would show: two records are 672
  // bytes and 673 are asked for. An unchanged file yields 672, and one that had been appended to
  // would fill all 673.
  std::string orphanBytes(old.size() + 1, '\0');
  orphanBytes.resize(
      static_cast<size_t>(::pread(orphan, orphanBytes.data(), orphanBytes.size(), 0)));
  ::close(orphan);
  EXPECT_EQ(orphanBytes, old) << "nothing went into the old file";
}

TEST(EditorSharedFile, ADesignRewrittenInPlaceBehindTheBackIsNotSavedOverUnasked) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"Alpha", "Beta"});
  s.Keys({kKeyEnter, kNextKey, kEditKey, kKeyEnd, 'X'});
  s.Check([&](const Seen&) {
    // Same size, same file: only the stored bytes tell.
    const std::string outside = IndexFileBytes({NamedRecord("Outside")});
    // Opened without O_TRUNC, so the write at offset 336 replaces bytes 336 to 671, record 2, and
    // leaves Alpha and the file's size alone.
    const int fd = ::open("A.MIX", O_WRONLY | O_CLOEXEC);
    ASSERT_EQ(::pwrite(fd, outside.data(), outside.size(), kMechRecordSize),
              static_cast<ssize_t>(outside.size()));
    ::close(fd);
  });
  s.Key(kSaveKey);
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(WarningText(seen),
              "Cannot write to A.MIX: another program changed record 2 since it was read (the "
              "design Outside is there now); nothing was written");
  });
  s.Key(kKeyEnter);
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(MechLine(seen), "Mech: 2/2   ");
    EXPECT_EQ(NameShown(seen), Padded("BetaX", 20)) << "the design on the form stays";
    EXPECT_EQ(RecordNames(s.Directory() + "/A.MIX"), Names({"Alpha", "Outside"}));
  });
  // The warning has made the new content of record 2 known, so the second save counts as a
  // decision and replaces Outside with BetaX.
  s.Keys({kSaveKey, kQuitKey});  // saving again is the answer
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  EXPECT_EQ(RecordNames(s.Directory() + "/A.MIX"), Names({"Alpha", "BetaX"}));
}

TEST(EditorSharedFile, AnAppendThatAKillCutShortIsUndoneAtOpenAndSaid) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"Alpha", "Beta"});
  // What a kill in the middle of an import leaves: the rollback note and a part of a record.
  struct stat st {};
  // The size is taken before anything is added: 672 bytes, the length the undo must return to. The
  // note also gets the whole planned append, although only part of it is going to be written.
  ASSERT_EQ(::stat("A.MIX", &st), 0);
  const std::string added = IndexFileBytes({NamedRecord("New 1"), NamedRecord("New 2")});
  ASSERT_EQ(
      WriteRollbackNote(std::filesystem::absolute("A.MIX"), st, st.st_size,
                        std::span(reinterpret_cast<const uint8_t*>(added.data()), added.size())),
      0);
  // 500 bytes are all of New 1 and 164 bytes of New 2. The undo cuts both, so even the record that
  // arrived whole goes, and 1172 bytes become 672.
  AppendBytes("A.MIX", added.substr(0, 500));
  s.Key(kKeyEnter);
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(WarningText(seen),
              "An interrupted append to A.MIX was undone: 500 bytes cut off, back to 2 records.");
  });
  s.Keys({kKeyEnter, kQuitKey});
  EXPECT_EQ(s.RunEditor("A.MIX"), 0);
  EXPECT_EQ(ReadBytes(s.Directory() + "/A.MIX").size(), 2 * kMechRecordSize);
  EXPECT_FALSE(std::filesystem::exists(s.Directory() + "/.A.MIX.rollback"));
}

// ---------------------------------------------------------------- not ordinary files

TEST(EditorFileFailures, ANameThatIsNotAnOrdinaryFileWarnsAtOnceAndAsksAgain) {
  struct Case {
    const char* name;
    const char* reason;
  };
  const Case cases[] = {
      {"PIPE.MIX", "it is a named pipe (FIFO), not an ordinary file"},
      {"ZERO.MIX", "it is a device, not an ordinary file"},
      {"DIR.MIX", "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh session per case means a fresh directory, so the pipe, link and directory can be
    // created again under the same names.
    EditorSession s;
    WriteIndexFile("A.MIX", {"Alpha"});
    ASSERT_EQ(::mkfifo("PIPE.MIX", 0644), 0);
    std::filesystem::create_symlink("/dev/zero", "ZERO.MIX");
    std::filesystem::create_directory("DIR.MIX");
    s.ChooseFile(c.name);
    s.Check([&](const Seen& seen) {
      EXPECT_EQ(WarningText(seen), std::string("Cannot open ") + c.name + ": " + c.reason);
    });
    s.Key(kKeyEnter).ChooseFile("A.MIX");
    s.Check([&](const Seen& seen) { EXPECT_EQ(NameShown(seen), Padded("Alpha", 20)); });
    s.Key(kQuitKey);
    EXPECT_EQ(s.Run(), 0);
  }
}

TEST(EditorFileFailures, AFifoAsColourFileOrTextToViewNeitherHangsNorIsRead) {
  EditorSession s;
  WriteIndexFile("A.MIX", {"Alpha"});
  ASSERT_EQ(::mkfifo("PIPE.COL", 0644), 0);
  ASSERT_EQ(::mkfifo("PIPE.TXT", 0644), 0);
  s.Key(kKeyEnter);
  s.Check([&](const Seen& seen) {
    EXPECT_EQ(seen.Attr(1, 1), 0x1E) << "the default colours, as for a missing colour file";
  });
  s.Keys({tui::AltKey('V'), tui::AltKey('A')}).ChooseFile("PIPE.TXT");
  s.Check([&](const Seen& seen) { EXPECT_EQ(WarningText(seen), "Unable to open file."); });
  s.Keys({kKeyEnter, kKeyEsc, kQuitKey});
  ::alarm(60);  // a read that blocks ends the test program rather than hang it
  // Opening a pipe for reading normally blocks until some writer opens it, and none ever does
  // here. So either pipe, the colour file named after /C or the text chosen in the viewer, would
  // stall a plain open.
  EXPECT_EQ(s.Run({"A.MIX", "/CPIPE.COL"}), 0);
  ::alarm(0);
}

}  // namespace
}  // namespace kolvar::testing

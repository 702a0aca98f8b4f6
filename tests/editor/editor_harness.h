#pragma once
// Scripted editor sessions for tests: a temporary working directory, an 80x50 scripted
// terminal fed from a queue of keys, checks that run at chosen points of the script with the
// screen the user saw there, and index files written and read back record by record (whole
// files with support/files.h).
//
//   EditorSession s;                       // cwd is a fresh temporary directory
//   WriteIndexFile("A.MIX", {"Alpha", "Beta"});
//   s.Keys({kKeyEnter});                   // the first chooser takes A.MIX
//   s.Check([&](const Seen& seen) { EXPECT_EQ(seen.Text(2, 4, 10), "Mech: 1/2 "); });
//   s.Keys({AltKey('Q')});
//   EXPECT_EQ(s.RunEditor("A.MIX"), 0);
//
// A script that runs dry fails the test instead of hanging: the scripted backend throws when
// the program waits for a key it was not given, and the session reports it with the screen the
// program was showing. A check the program never reached (it quit early) fails too.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/report_lines.h"
#include "editor/editor.h"
#include "editor/field_ids.h"
#include "model/mech_record.h"
#include "model/tables.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "tui/scripted_backend.h"
#include "tui/ui.h"

namespace kolvar::testing {

/// The screen as the user saw it when the program waited for a key.
class Seen {
 public:
  explicit Seen(const tui::Screen& screen) : screen_(screen) {}
  /// `count` characters from (column, row), 1-based.
  std::string Text(int column, int row, int count) const {
    return screen_.TextAt(column, row, count);
  }
  std::string Row(int row) const { return screen_.RowText(row); }
  tui::Attribute Attr(int column, int row) const { return screen_.At(column, row).attr; }
  /// Whether the text stands anywhere on the screen.
  bool Shows(std::string_view text) const;
  /// The first row (1-based) whose text contains `text`, 0 when none does.
  int RowOf(std::string_view text) const;
  const tui::Screen& Screen() const { return screen_; }

 private:
  const tui::Screen& screen_;
};

/// The text filled with blanks (or cut) to the width.
inline std::string Padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}
/// The status panel's "Mech: " item, 12 characters.
inline std::string MechLine(const Seen& seen) { return seen.Text(2, 4, 12); }
/// The first 20 columns of the name field.
inline std::string NameShown(const Seen& seen) { return seen.Text(20, 4, 20); }

/// A scripted backend that also runs checks at points of its script: a check queued after k
/// events runs when the program waits for event k + 1, with the screen it presented then.
class ProbingBackend : public tui::ScriptedBackend {
 public:
  using Probe = std::function<void(const Seen&)>;
  using ScriptedBackend::ScriptedBackend;

  void PushProbe(Probe probe);
  tui::InputEvent ReadEvent() override;

  int EventsRead() const { return eventsRead_; }
  /// Checks queued but never reached.
  size_t PendingProbes() const { return probes_.size(); }

 private:
  struct Step {
    int at;  // the number of events read when it runs
    Probe probe;
  };
  std::deque<Step> probes_;
  int eventsRead_ = 0;
};

/// The hot keys of the menu buttons.
/// Page 1's fields that an Inner Sphere two-legged design lets the user edit, in Tab order
/// (the OmniMech choice is Clan's and the turret four legs').
inline const std::vector<int> kInnerSphereBipedFields = {
    kNameFieldId,     kTechField,          kTonnageField,     kStructureField,
    kEngineField,     kWalkField,          kHeatSinksField,   kHeatSinkTypeField,
    kArmorTypeField,  kArmorHeadField,     kArmorCenterField, kArmorCenterRearField,
    kArmorSideField,  kArmorSideRearField, kArmorArmField,    kArmorLegField,
    kStrictnessField, kLamGearField,       kBodyTypeField,    kUpperArmField,
    kLowerArmField,   kHandField};

inline constexpr tui::KeyCode kOpenKey = tui::AltKey('O');
inline constexpr tui::KeyCode kAppendKey = tui::AltKey('A');
inline constexpr tui::KeyCode kCreateKey = tui::AltKey('C');
inline constexpr tui::KeyCode kSaveKey = tui::AltKey('S');
inline constexpr tui::KeyCode kNextKey = tui::AltKey('N');
inline constexpr tui::KeyCode kPrevKey = tui::AltKey('P');
inline constexpr tui::KeyCode kListKey = tui::AltKey('L');
inline constexpr tui::KeyCode kDeleteKey = tui::AltKey('D');
inline constexpr tui::KeyCode kMoveKey = tui::AltKey('M');
inline constexpr tui::KeyCode kEditKey = tui::AltKey('E');
inline constexpr tui::KeyCode kBrowseKey = tui::AltKey('B');
inline constexpr tui::KeyCode kQuitKey = tui::AltKey('Q');

/// The exit status Run and RunEditor report when the script ran out (the test has failed).
constexpr int kScriptRanOut = -1;

/// One scripted editor session in a temporary working directory.
class EditorSession {
 public:
  /// A terminal of `rows` rows; the screen is 80x50 whatever it is, as the program makes it.
  explicit EditorSession(int rows = 50);
  ~EditorSession();

  // The script, in order.
  EditorSession& Keys(std::initializer_list<tui::KeyCode> keys);
  EditorSession& Key(tui::KeyCode key, int times = 1);
  /// Each character as its key code.
  EditorSession& Text(std::string_view text);
  EditorSession& Mouse(tui::KeyCode button, int column, int row);
  /// A check that runs when the program waits for the next key queued after it.
  EditorSession& Check(ProbingBackend::Probe probe);
  /// Accepts the file chooser with a name typed over its default.
  EditorSession& ChooseFile(std::string_view name);

  /// RunEditorSession with the arguments, as the program runs it; its exit status.
  int Run(const std::vector<std::string>& args = {});
  /// An Editor built here the way the start-up builds it (tables from the data files, the
  /// default colours, the main window) with `fileName` as the chooser's default, so that
  /// checks can read its state through editor(). 0 when it ran to its end, 2 when the first
  /// chooser was cancelled.
  int RunEditor(const std::string& fileName = {});
  /// The editor of RunEditor (only while it runs, that is inside checks).
  Editor& editor();

  ProbingBackend& Backend() { return backend_; }
  /// The live screen (after the run: what the program left on it).
  const tui::Screen& Screen() const { return screen_; }
  const std::string& Directory() const { return dir_.Path(); }
  const DataTables& Tables() const;

 private:
  /// Runs f; on a dry script fails the test, showing the screen, and returns false.
  bool Guarded(const std::function<void()>& f);

  TempWorkDir dir_{"editor"};
  ProbingBackend backend_;
  tui::Screen screen_;
  tui::Ui ui_;
  std::unique_ptr<DataTables> tables_;
  Editor* editor_ = nullptr;
};

/// The shipped data tables, loaded once for the test program.
const DataTables& ShippedTables();

// ---------------------------------------------------------------- index files

/// A new design's record with another name.
MechRecord NamedRecord(std::string_view name);
/// The bytes of an index file holding the records in order, 336 bytes each.
std::string IndexFileBytes(const std::vector<MechRecord>& records);
/// Writes the records (336 bytes each) as the whole file.
void WriteIndexFile(const std::string& path, const std::vector<MechRecord>& records);
/// Writes one new-design record per name.
void WriteIndexFile(const std::string& path, std::initializer_list<std::string_view> names);
/// The records of an index file (a trailing part of a record is ignored).
std::vector<MechRecord> ReadIndexFile(const std::string& path);
/// The names of the records of an index file, in file order.
std::vector<std::string> RecordNames(const std::string& path);

/// The screen as text, one line per row, for failure messages.
std::string ScreenDump(const tui::Screen& screen);

}  // namespace kolvar::testing

/*
 * Queues a script of keys and checks, plays it through the editor and turns whatever went wrong
 * into test failures. Session methods only fill the backend's queues; nothing happens until Run or
 * RunEditor starts the editor, whose requests for input then draw both keys and checks in the
 * order queued. The two ways to run share one guard that catches a dry script and reports
 * leftovers. The index file helpers write and read fixed-size records, and relative names are
 * accepted for writing only inside a temporary directory, so a session or another such directory
 * has to come first.
 */
#include "editor_harness.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "config/color_set.h"
#include "editor/main_screen.h"
#include "editor/startup.h"
#include "storage/data_files.h"
#include "support/screen_text.h"

namespace kolvar::testing {

namespace fs = std::filesystem;

namespace {

// Whether the working directory is a temporary one of TempDir's (a session's, or a test's own
// TempWorkDir), not the test program's directory in the build tree.
bool WorkingInATempDir() {
  std::error_code error;
  const fs::path here = fs::current_path(error);
  // Both the name prefix and the parent have to match. equivalent compares the directories
  // themselves, so a temporary root reached through a symbolic link still counts; an error at
  // either call gives false.
  return !error && here.filename().string().starts_with("kolvar-") &&
         fs::equivalent(here.parent_path(), TempRoot(), error);
}

}  // namespace

// ---------------------------------------------------------------- Seen

bool Seen::Shows(std::string_view text) const { return testing::Shows(screen_, text); }

int Seen::RowOf(std::string_view text) const {
  for (int row = 1; row <= screen_.Rows(); ++row)
    if (screen_.RowText(row).find(text) != std::string::npos) return row;
  return 0;
}

// ---------------------------------------------------------------- ProbingBackend

void ProbingBackend::PushProbe(Probe probe) {
  // Keys still queued count as well: a check pushed after two keys, none of them read, is due at 2
  // and so runs before the third event. Due numbers never fall from one push to the next, which is
  // why ReadEvent needs to look only at the front.
  probes_.push_back(Step{eventsRead_ + static_cast<int>(PendingEvents()), std::move(probe)});
}

tui::InputEvent ProbingBackend::ReadEvent() {
  while (!probes_.empty() && probes_.front().at == eventsRead_) {
    // Taken out of the queue before it runs, so a check that queues more of them cannot disturb
    // the one running.
    const Probe probe = std::move(probes_.front().probe);
    probes_.pop_front();
    probe(Seen(Presented()));
  }
  // Checks come before the read because an empty script throws here; one queued after the last key
  // still runs if the program waits again.
  tui::InputEvent event = ScriptedBackend::ReadEvent();
  ++eventsRead_;
  return event;
}

// ---------------------------------------------------------------- EditorSession

// The screen is 80x50 whatever the terminal, as the program makes it.
EditorSession::EditorSession(int rows) : backend_(rows), screen_(50), ui_(screen_, backend_) {}

EditorSession::~EditorSession() = default;

EditorSession& EditorSession::Keys(std::initializer_list<tui::KeyCode> keys) {
  backend_.PushKeys(keys);
  return *this;
}

EditorSession& EditorSession::Key(tui::KeyCode key, int times) {
  for (int i = 0; i < times; ++i) backend_.PushKey(key);
  return *this;
}

EditorSession& EditorSession::Text(std::string_view text) {
  backend_.PushText(text);
  return *this;
}

EditorSession& EditorSession::Mouse(tui::KeyCode button, int column, int row) {
  backend_.PushMouse(button, column, row);
  return *this;
}

EditorSession& EditorSession::Check(ProbingBackend::Probe probe) {
  backend_.PushProbe(std::move(probe));
  return *this;
}

EditorSession& EditorSession::ChooseFile(std::string_view name) {
  backend_.PushText(name);
  backend_.PushKey(tui::kKeyEnter);
  return *this;
}

bool EditorSession::Guarded(const std::function<void()>& f) {
  try {
    f();
  } catch (const tui::ScriptExhausted&) {
    ADD_FAILURE() << "the program waited for more keys than the script gave (after "
                  << backend_.EventsRead() << " events); it showed:\n"
                  << ScreenDump(backend_.Presented());
    // The caller's status keeps its first value, kScriptRanOut, since the exception left f before
    // it could be set.
    return false;
  }
  if (backend_.PendingProbes() > 0)
    ADD_FAILURE() << backend_.PendingProbes() << " check(s) never ran: the program ended after "
                  << backend_.EventsRead() << " of "
                  << backend_.EventsRead() + backend_.PendingEvents() << " events";
  if (backend_.PendingEvents() > 0)
    ADD_FAILURE() << backend_.PendingEvents() << " key(s) of the script were left unread";
  return true;
}

int EditorSession::Run(const std::vector<std::string>& args) {
  int status = kScriptRanOut;
  Guarded([&] { status = RunEditorSession(ui_, args); });
  return status;
}

int EditorSession::RunEditor(const std::string& fileName) {
  int status = kScriptRanOut;
  Guarded([&] {
    ApplyDefaultColors(ui_.Colors());
    const tui::Palette& colors = ui_.Colors();
    DrawMainWindow(screen_, colors.labelActive, colors.labelActiveHotkey, colors.messageLine);
    Editor editor(ui_, Tables(), fileName);
    editor_ = &editor;
    // Resets the pointer on every way out, the exception of a dry script included. Declared after
    // the editor, it is destroyed before it, so editor_ never points at a dead object and editor()
    // throws instead.
    struct Reset {
      Editor*& editor;
      ~Reset() { editor = nullptr; }
    } reset{editor_};
    if (!editor.OpenFirstIndexFile()) {
      status = kExitAborted;
      return;
    }
    editor.Run();
    status = kExitNormal;
  });
  return status;
}

Editor& EditorSession::editor() {
  if (editor_ == nullptr) throw std::logic_error("editor() outside RunEditor");
  return *editor_;
}

const DataTables& EditorSession::Tables() const { return ShippedTables(); }

const DataTables& ShippedTables() {
  // Read once: every session uses the same shipped tables, and they never change.
  static const DataTables tables = [] {
    DataTables t;
    const std::string dir = KOLVAR_TEST_DATA;
    // A table that fails to load throws, which leaves the static uninitialised, so the next call
    // tries again rather than handing out empty tables.
    if (!LoadEngineTable(dir + "/ENGINES", t.engines) ||
        !LoadEquipmentTable(dir + "/WEAPONS", t.equipment))
      throw std::runtime_error("the shipped data tables cannot be read from " + dir);
    return t;
  }();
  return tables;
}

// ---------------------------------------------------------------- index files

MechRecord NamedRecord(std::string_view name) {
  MechRecord record = NewDesignRecord();
  record.SetName(name);
  return record;
}

std::string IndexFileBytes(const std::vector<MechRecord>& records) {
  std::string bytes;
  // The content is nothing but records end to end, so n of them make n * kMechRecordSize bytes.
  bytes.reserve(records.size() * kMechRecordSize);
  for (const MechRecord& record : records) {
    const auto raw = RecordBytes(record);
    bytes.append(reinterpret_cast<const char*>(raw.data()), raw.size());
  }
  return bytes;
}

void WriteIndexFile(const std::string& path, const std::vector<MechRecord>& records) {
  // A relative name belongs in a session's directory: written before the session exists it
  // would land in the test's own directory and the session would never see it.
  if (!path.starts_with("/") && !WorkingInATempDir())
    throw std::logic_error("create the EditorSession before writing " + path);
  if (!WriteBytes(path, IndexFileBytes(records))) throw std::runtime_error("cannot write " + path);
}

void WriteIndexFile(const std::string& path, std::initializer_list<std::string_view> names) {
  std::vector<MechRecord> records;
  for (std::string_view name : names) records.push_back(NamedRecord(name));
  WriteIndexFile(path, records);
}

std::vector<MechRecord> ReadIndexFile(const std::string& path) {
  const std::string bytes = ReadBytes(path);
  std::vector<MechRecord> records;
  // A record is taken only when all its bytes are there: a file of 1172 bytes gives records at 0,
  // 336 and 672, and the last 164 bytes are left out.
  for (size_t at = 0; at + kMechRecordSize <= bytes.size(); at += kMechRecordSize) {
    std::array<uint8_t, kMechRecordSize> raw{};
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), kMechRecordSize, raw.begin());
    records.push_back(ReadMechRecord(raw));
  }
  return records;
}

std::vector<std::string> RecordNames(const std::string& path) {
  std::vector<std::string> names;
  for (const MechRecord& record : ReadIndexFile(path)) names.push_back(record.Name());
  return names;
}

std::string ScreenDump(const tui::Screen& screen) {
  std::string text;
  for (int row = 1; row <= screen.Rows(); ++row) {
    std::string line = screen.RowText(row);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += (row < 10 ? " " : "") + std::to_string(row) + "|" + line + "\n";
  }
  return text;
}

}  // namespace kolvar::testing

// Random keys and clicks over an index file of random bytes: the editor never crashes, never
// hangs, and every record on disk stays a whole record.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "editor/startup.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "tui/scripted_backend.h"

namespace kolvar {
namespace {

namespace fs = std::filesystem;

// One generator feeds all eight rounds, and they share the directory and SOAK.MIX, so a later
// round starts from whatever the earlier sessions left on disk.
TEST(EditorSoak, RandomKeysOverRandomRecordsNeitherCrashNorHang) {
  const testing::TempWorkDir work("soak");
  const fs::path dir = work.Path();
  // Printed output lands inside the test directory, and the ending of its name keeps it out of the
  // .MIX size check below.
  const testing::ScopedEnv printer("KOLVAR_PRINTER", (dir / "printer.out").c_str());

  // KOLVAR_SOAK_SEED runs another script, for a longer search by hand.
  const char* seed = std::getenv("KOLVAR_SOAK_SEED");
  // The default seed is fixed, so a failing run can be repeated. A value that does not start with
  // a number gives seed 0, because std::atoi returns 0 for it.
  std::mt19937 random(seed ? static_cast<unsigned>(std::atoi(seed)) : 2026u);
  {
    // The inner block closes the stream, so the bytes are on disk before the first session opens
    // the file.
    std::ofstream out("SOAK.MIX", std::ios::binary);
    // 12 * 336 + 100 = 4132 bytes: twelve whole records of noise and a tail of 100 bytes that is
    // no whole record. The cast keeps the low 8 bits of each draw.
    for (int i = 0; i < 12 * 336 + 100; ++i) out.put(static_cast<char>(random()));
  }
  const std::vector<tui::KeyCode> keys = {tui::kKeyTab,
                                          tui::kKeyShiftTab,
                                          tui::kKeyEnter,
                                          tui::kKeyUp,
                                          tui::kKeyDown,
                                          tui::kKeyLeft,
                                          tui::kKeyRight,
                                          tui::kKeyPgUp,
                                          tui::kKeyPgDn,
                                          tui::kKeyHome,
                                          tui::kKeyEnd,
                                          tui::kKeyIns,
                                          tui::kKeyDel,
                                          tui::kKeyBackspace,
                                          tui::kKeySpace,
                                          tui::kKeyAlt1,
                                          tui::kKeyAlt2,
                                          'a',
                                          'M',
                                          '5',
                                          '1',
                                          '0',
                                          'c',
                                          'L',
                                          'R',
                                          'T',
                                          'x',
                                          251,
                                          tui::AltKey('E'),
                                          tui::AltKey('S'),
                                          tui::AltKey('N'),
                                          tui::AltKey('P'),
                                          tui::AltKey('L'),
                                          tui::AltKey('M'),
                                          tui::AltKey('B'),
                                          tui::AltKey('V'),
                                          tui::AltKey('U'),
                                          tui::AltKey('T'),
                                          tui::AltKey('D'),
                                          tui::AltKey('C'),
                                          tui::AltKey('A'),
                                          tui::AltKey('O'),
                                          tui::AltKey('H')};
  for (int round = 0; round < 8; ++round) {
    tui::ScriptedBackend backend(50);
    backend.PushKey(tui::kKeyEnter);  // the offered SOAK.MIX
    // The draws are made in turn: 1 event in 25 (4%) is Esc or F10, 1 in 10 of the rest (9.6%) is
    // a click, and the other 86.4% are keys from the list. That makes about 60, 144 and 1296 of
    // the 1500.
    for (int i = 0; i < 1500; ++i) {
      // The keys that leave dialogs (and, in browse mode, the program) come now and then.
      if (random() % 25 == 0)
        backend.PushKey(random() % 2 ? tui::kKeyEsc : tui::kKeyF10);
      else if (random() % 10 == 0)
        backend.PushMouse(random() % 2 ? tui::kMouseLeft : tui::kMouseRight,
                          1 + static_cast<int>(random() % 80), 1 + static_cast<int>(random() % 50));
      else
        backend.PushKey(keys[random() % keys.size()]);
    }
    // A quitting key ends a session; the next one starts on the keys that are left.
    int sessions = 0;
    // Each session gets a fresh screen and Ui but reads on from the same backend. An Enter is
    // pushed after every session that returns, so the loop usually ends through the catch, when
    // the script runs out in the middle of a session.
    while (backend.PendingEvents() > 0) {
      tui::Screen screen(backend.Rows());
      tui::Ui ui(screen, backend);
      ++sessions;
      // Only the end of the script is caught; another exception leaves the test body and fails it.
      try {
        const int status = RunEditorSession(ui, {"SOAK.MIX"});
        EXPECT_TRUE(status == 0 || status == 2) << "round " << round;
      } catch (const tui::ScriptExhausted&) {
        break;  // the session was still running when the keys ran out
      }
      backend.PushKey(tui::kKeyEnter);  // accept the offered file again
    }
    EXPECT_GT(sessions, 0);
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      // SOAK.MIX is left out because it begins with a tail: 4132 % 336 = 100. The check is for
      // files the random keys created; an empty one passes, as 0 records.
      if (entry.is_regular_file() && name.size() > 4 && name.substr(name.size() - 4) == ".MIX" &&
          name != "SOAK.MIX") {
        EXPECT_EQ(fs::file_size(entry) % 336, 0u) << name << " round " << round;
      }
    }
  }
}

}  // namespace
}  // namespace kolvar

#pragma once
// The real program in tmux for the editor's end-to-end tests: each test in a fresh working
// directory, the program in an 80x50 pane there with the data files of the source tree.
//
//   TEST_F(EditorEndToEndTest, ...) {
//     TmuxSession tmux(kKolvarProgram + " A.MIX", Options());
//     EXPECT_SHOWN(tmux, "Open What Index File?");

#include <gtest/gtest.h>

#include "support/kolvar_program.h"
#include "support/temp_dir.h"
#include "tmux_harness.h"

namespace kolvar::testing {

/// How long the program may take to show what a step leads to.
inline constexpr auto kWait = TmuxSession::kDefaultTimeout;

/// Skipped where tmux is missing; a derived SetUp calls this one first and returns when
/// IsSkipped().
class EditorEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  }

  /// An 80x50 pane in the test's directory, with the data files of the source tree.
  TmuxOptions Options() const {
    return TmuxOptions().Size(80, 50).Directory(dir_.Path()).Env("KOLVAR_DATA", KOLVAR_TEST_DATA);
  }

  TempWorkDir dir_{"editor-e2e"};
};

}  // namespace kolvar::testing

/// Ends the test, showing the pane, unless `text` appears on it within kWait.
#define EXPECT_SHOWN(tmux, text)                                                        \
  ASSERT_TRUE((tmux).WaitForText(text, kWait)) << "waiting for \"" << (text) << "\":\n" \
                                               << (tmux).Capture()

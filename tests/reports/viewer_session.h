#pragma once
// The real program's report viewer in tmux, for the end-to-end tests: from the form through
// View to a report's window, and back out to Quit. The checks end the helper, so call it
// within ASSERT_NO_FATAL_FAILURE.

#include <gtest/gtest.h>

#include <string>

#include "tmux_harness.h"

namespace kolvar::testing {

/// From the form: View, then the button of `key` ("M-b", "M-p") and its report's window,
/// whose title begins with `title` and goes on with " (Alt-P".
inline void OpenReport(TmuxSession& tmux, const std::string& key, const std::string& title) {
  tmux.SendKeys({"M-v"});
  ASSERT_TRUE(tmux.WaitForText("View which form?")) << tmux.Capture();
  tmux.SendKeys({key});
  ASSERT_TRUE(tmux.WaitForText(title + " (Alt-P")) << tmux.Capture();
}

/// From the window of the report titled `title`: out of it and the View menu, then Quit from
/// browse mode, which ends the program with status 0.
inline void CloseReportAndQuit(TmuxSession& tmux, const std::string& title) {
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForTextGone(title + " (Alt-P")) << tmux.Capture();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForTextGone("View which form?")) << tmux.Capture();
  tmux.SendKeys({"M-q"});
  EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Capture();
}

}  // namespace kolvar::testing

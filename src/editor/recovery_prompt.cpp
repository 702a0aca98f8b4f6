/*
 * Builds the texts for unsaved work that was kept, cannot be offered back or cannot be kept. Each
 * function only composes lines and returns them; showing the box and acting on the answer is left
 * to the caller. All bodies pass through Box, which breaks long texts.
 */
#include "editor/recovery_prompt.h"

#include <ctime>
#include <initializer_list>

#include "tui/message_box.h"
#include "tui/path_display.h"

namespace kolvar {

namespace {

// The box's lines: each text framed and, where it is too long for the screen, broken into
// lines, between an empty first and last line.
std::vector<std::string> Box(std::initializer_list<std::string> texts) {
  std::vector<std::string> lines{""};
  for (const std::string& text : texts)
    for (std::string& line : tui::BoxTextLines(text)) lines.push_back(std::move(line));
  lines.emplace_back();
  return lines;
}

}  // namespace

std::string KeptTimeText(int64_t keptAt) {
  const std::time_t when = static_cast<std::time_t>(keptAt);
  std::tm local{};
  if (::localtime_r(&when, &local) == nullptr) return "an unknown time";
  char text[32];
  // strftime returns 0 when the text does not fit, and the buffer then holds nothing usable. The
  // usual text has 19 characters.
  if (std::strftime(text, sizeof text, "%Y-%m-%d at %H:%M", &local) == 0) return "an unknown time";
  return text;
}

std::vector<std::string> RecoveryQuestion(std::string_view name, int position, bool newDesign,
                                          std::string_view fileName, int64_t keptAt) {
  // The path is shortened to 30 because it shares its line with the design name.
  const std::string file = tui::FitPath(fileName, 30);
  const std::string what = "'" + std::string(name) + "' ";
  const std::string when = KeptTimeText(keptAt);
  if (newDesign)
    return Box({what + "(a new design in " + file + ")", "was never saved.",
                "It was kept on " + when + ".", "Proceed to go on editing it,",
                "Abort to throw it away."});
  // Positions count from 0, so position 4 reads "record 5".
  return Box({what + "(record " + std::to_string(position + 1) + " of " + file + ")",
              "has changes that were never saved.", "They were kept on " + when + ".",
              "Proceed to go on editing them,", "Abort to throw them away."});
}

// The full stop is added here, so `why` must come without one.
std::vector<std::string> RecoveryLeftAlone(std::string_view shownName, std::string_view why) {
  return Box({"Unsaved work was kept in " + tui::FitPath(shownName, 48) + ",",
              "but it cannot be offered back.", "It " + std::string(why) + ".",
              "It is left alone; while it is there, this session",
              "keeps no copy of its own unsaved changes."});
}

std::vector<std::string> RecoveryNotKept(const StorageError& error) {
  return Box({"Unsaved changes cannot be kept for recovery:", error.Text(),
              "Save your work now and then."});
}

}  // namespace kolvar

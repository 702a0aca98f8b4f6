#include "editor/recovery_prompt.h"

#include <ctime>

#include "tui/path_display.h"

namespace kolvar {

namespace {

// A line keeps inside a message box on the 80-column screen.
constexpr size_t kLineWidth = 74;

std::string Line(std::string text) {
  if (text.size() > kLineWidth) text.resize(kLineWidth);
  return " " + text + " ";
}

}  // namespace

std::string KeptTimeText(int64_t keptAt) {
  const std::time_t when = static_cast<std::time_t>(keptAt);
  std::tm local{};
  if (::localtime_r(&when, &local) == nullptr) return "an unknown time";
  char text[32];
  if (std::strftime(text, sizeof text, "%Y-%m-%d at %H:%M", &local) == 0) return "an unknown time";
  return text;
}

std::vector<std::string> RecoveryQuestion(std::string_view name, int position, bool newDesign,
                                          std::string_view fileName, int64_t keptAt) {
  const std::string file = tui::FitPath(fileName, 30);
  const std::string what = "'" + std::string(name) + "' ";
  const std::string when = KeptTimeText(keptAt);
  if (newDesign)
    return {"",
            Line(what + "(a new design in " + file + ")"),
            Line("was never saved."),
            Line("It was kept on " + when + "."),
            Line("Proceed to go on editing it,"),
            Line("Abort to throw it away."),
            ""};
  return {"",
          Line(what + "(record " + std::to_string(position + 1) + " of " + file + ")"),
          Line("has changes that were never saved."),
          Line("They were kept on " + when + "."),
          Line("Proceed to go on editing them,"),
          Line("Abort to throw them away."),
          ""};
}

std::vector<std::string> RecoveryLeftAlone(std::string_view shownName, std::string_view why) {
  return {"",
          Line("Unsaved work was kept in " + tui::FitPath(shownName, 48) + ","),
          Line("but it cannot be offered back."),
          Line("It " + std::string(why) + "."),
          Line("It is left alone; while it is there, this session"),
          Line("keeps no copy of its own unsaved changes."),
          ""};
}

std::vector<std::string> RecoveryNotKept(const StorageError& error) {
  return {"", Line("Unsaved changes cannot be kept for recovery:"), Line(error.Text()),
          Line("Save your work now and then."), ""};
}

}  // namespace kolvar

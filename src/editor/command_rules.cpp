#include "editor/command_rules.h"

#include <array>

#include "editor/editor.h"

namespace kolvar {
namespace {

constexpr bool kYes = true;
constexpr bool kNo = false;

// clang-format off
constexpr std::array kRules = {
    //           button          browse edit  off on page  records  neighbour
    CommandRule{kPage1Button,    kYes,  kYes, 1,           kNo,     Neighbour::Any, {}},
    CommandRule{kPage2Button,    kYes,  kYes, 2,           kNo,     Neighbour::Any, {}},
    CommandRule{kOpenButton,     kYes,  kNo,  0,           kNo,     Neighbour::Any, {}},
    CommandRule{kCreateButton,   kYes,  kNo,  0,           kNo,     Neighbour::Any, {}},
    CommandRule{kSaveButton,     kNo,   kYes, 0,           kNo,     Neighbour::Any, {}},
    CommandRule{kNextButton,     kYes,  kNo,  0,           kNo,     Neighbour::HasNext, {}},
    CommandRule{kPrevButton,     kYes,  kNo,  0,           kNo,     Neighbour::HasPrevious, {}},
    CommandRule{kListButton,     kYes,  kNo,  0,           kYes,    Neighbour::Any, {}},
    CommandRule{kDeleteButton,   kYes,  kNo,  0,           kYes,    Neighbour::Any, "delete from"},
    CommandRule{kMoveButton,     kYes,  kNo,  0,           kYes,    Neighbour::Any,
                "move records in"},
    CommandRule{kEditButton,     kYes,  kNo,  0,           kNo,     Neighbour::Any, {}},
    CommandRule{kBrowseButton,   kNo,   kYes, 0,           kNo,     Neighbour::Any, {}},
    CommandRule{kQuitButton,     kYes,  kNo,  0,           kNo,     Neighbour::Any, {}},
};
// clang-format on

}  // namespace

std::span<const CommandRule> CommandRules() { return kRules; }

bool Allowed(const CommandRule& rule, const ModeFacts& facts) {
  if (!(facts.browse ? rule.inBrowse : rule.inEdit)) return false;
  if (rule.notOnPage != 0 && facts.page == rule.notOnPage) return false;
  if (rule.needsRecords && facts.recordCount <= 0) return false;
  switch (rule.neighbour) {
    case Neighbour::HasNext:
      return facts.position < facts.recordCount - 1;
    case Neighbour::HasPrevious:
      return facts.position > 0;
    case Neighbour::Any:
      break;
  }
  return true;
}

std::optional<std::string_view> ReadOnlyAction(int buttonId) {
  for (const CommandRule& rule : kRules)
    if (rule.buttonId == buttonId && !rule.readOnlyAction.empty()) return rule.readOnlyAction;
  return std::nullopt;
}

}  // namespace kolvar

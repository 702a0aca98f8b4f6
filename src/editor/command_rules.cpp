/*
 * Answers whether a field or button is available from one constant table of id ranges. A caller
 * looks up the row for an id and then tests that row against the current mode, page, record count
 * and position; the read-only words come from the same row. Rows marked `byDesign` are not settled
 * here: the mode test ignores that flag, so its yes is only a first condition for them.
 */
#include "editor/command_rules.h"

#include <array>

#include "editor/field_ids.h"
#include "model/mech_record.h"

namespace kolvar {
namespace {

constexpr bool kYes = true;
constexpr bool kNo = false;
constexpr Neighbour kAny = Neighbour::Any;

/// One id.
constexpr CommandRule One(int id, bool browse, bool edit, int notOnPage = 0,
                          bool needsRecords = false, Neighbour neighbour = kAny,
                          std::string_view readOnlyAction = {}) {
  // The run is a single id, and such a row is never marked `byDesign`.
  return {id, id, browse, edit, notOnPage, needsRecords, neighbour, kNo, readOnlyAction};
}

/// A field of edit mode (a run of them to `lastId`); with `byDesign`, the design decides there.
constexpr CommandRule EditField(int id, int lastId = 0, bool byDesign = false) {
  // A `lastId` of 0 stands for a single field. These rows are off while browsing, on both pages
  // and in any file.
  return {id, lastId == 0 ? id : lastId, kNo, kYes, 0, kNo, kAny, byDesign, {}};
}
constexpr CommandRule DesignField(int id, int lastId = 0) { return EditField(id, lastId, kYes); }

// clang-format off
constexpr std::array kRules = {
    //  id                       browse edit  off on page  records  neighbour  read-only
    One(kPage1Button,            kYes,  kYes, 1),
    One(kPage2Button,            kYes,  kYes, 2),
    One(kOpenButton,             kYes,  kNo),
    One(kAppendButton,           kYes,  kYes),
    One(kCreateButton,           kYes,  kNo),
    One(kSaveButton,             kNo,   kYes),
    One(kNextButton,             kYes,  kNo,  0,           kNo,     Neighbour::HasNext),
    One(kPrevButton,             kYes,  kNo,  0,           kNo,     Neighbour::HasPrevious),
    One(kListButton,             kYes,  kNo,  0,           kYes),
    One(kDeleteButton,           kYes,  kNo,  0,           kYes,    kAny, "delete from"),
    One(kMoveButton,             kYes,  kNo,  0,           kYes,    kAny, "move records in"),
    One(kEditButton,             kYes,  kNo),
    One(kBrowseButton,           kNo,   kYes),
    One(kViewButton,             kYes,  kYes),
    One(kHelpButton,             kYes,  kYes),
    One(kUtilButton,             kYes,  kYes),
    One(kQuitButton,             kYes,  kNo),
    // The name is shown on both pages and edited on page 1.
    One(kNameFieldId,            kNo,   kYes, 2),
    EditField(kTechField),
    EditField(kTonnageField),
    EditField(kStructureField),
    EditField(kEngineField),
    EditField(kWalkField),
    EditField(kHeatSinksField),
    EditField(kHeatSinkTypeField),
    EditField(kArmorTypeField),
    EditField(kArmorHeadField, kArmorLegField),
    EditField(kStrictnessField),
    EditField(kBodyTypeField),
    DesignField(kDesignField),   // a Clan design without LAM gear
    DesignField(kLamGearField),  // 55 tons at most, not an OmniMech
    DesignField(kTurretField),   // four legs
    DesignField(kUpperArmField, kHandField),  // two legs
    EditField(RowItemField(1), RowItemField(kEquipmentRows)),
    DesignField(RowAmountField(1), RowAmountField(kEquipmentRows)),      // Bulk, Ammo, Masc
    DesignField(RowLocationField(1), RowLocationField(kEquipmentRows)),  // a placed item
};
// clang-format on

}  // namespace

// Searches in table order and the first match wins, so overlapping runs would be decided by their
// order. The pointer refers to the constant table: it stays valid for the whole run and is not the
// caller's to free.
const CommandRule* RuleFor(int id) {
  for (const CommandRule& rule : kRules)
    if (rule.Covers(id)) return &rule;
  return nullptr;
}

// The conditions are cumulative: each test can only refuse, and a row that passes them all is
// allowed.
bool Allowed(const CommandRule& rule, const ModeFacts& facts) {
  if (!(facts.browse ? rule.inBrowse : rule.inEdit)) return false;
  // The page 1 button has 1 here, so it is off on page 1 and on on page 2; 0 skips the test.
  if (rule.notOnPage != 0 && facts.page == rule.notOnPage) return false;
  if (rule.needsRecords && facts.recordCount <= 0) return false;
  switch (rule.neighbour) {
    case Neighbour::HasNext:
      // With 5 records, position 3 has a next one (3 < 4) and position 4 has none. An empty file
      // gives 0 < -1, which is false, so Next needs no `needsRecords` flag.
      return facts.position < facts.recordCount - 1;
    case Neighbour::HasPrevious:
      // Position 0 is the first record, and also the default in an empty file.
      return facts.position > 0;
    case Neighbour::Any:
      break;
  }
  return true;
}

// Among the present rows only Delete and Move carry words. They are string literals, so the
// returned view stays valid.
std::optional<std::string_view> ReadOnlyAction(int buttonId) {
  const CommandRule* rule = RuleFor(buttonId);
  // An id without a row and a row without words give the same answer; the null test has to come
  // first.
  if (rule == nullptr || rule->readOnlyAction.empty()) return std::nullopt;
  return rule->readOnlyAction;
}

}  // namespace kolvar

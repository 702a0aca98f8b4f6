#pragma once
// The ids of the main screen's fields and menu buttons: what Form::SetActive, ActiveId and
// the command loop know them by, and what tests drive them with.

namespace kolvar {

/// Page 1's fields, in the order of the screen (ids are the form's, not the Tab order).
enum FieldId : int {
  kNameFieldId = 2,  // on both pages
  kTechField = 3,
  kTonnageField = 4,
  kStructureField = 5,
  kEngineField = 6,
  kWalkField = 7,
  kHeatSinksField = 8,
  kHeatSinkTypeField = 9,
  kArmorTypeField = 21,
  kArmorHeadField = 22,
  kArmorCenterField = 23,
  kArmorCenterRearField = 24,
  kArmorSideField = 25,
  kArmorSideRearField = 26,
  kArmorArmField = 27,
  kArmorLegField = 28,
  kStrictnessField = 29,
  kDesignField = 30,
  kLamGearField = 31,
  kBodyTypeField = 39,
  kTurretField = 40,
  kUpperArmField = 41,
  kLowerArmField = 42,
  kHandField = 43,
};

/// Page 2's fields of equipment row `row` (1 to 30): its item, amount and location.
constexpr int RowItemField(int row) { return 60 + row; }
constexpr int RowAmountField(int row) { return 150 + row; }
constexpr int RowLocationField(int row) { return 200 + row; }
constexpr int kFirstItemFieldId = RowItemField(1);

/// The menu buttons of the column at the right.
enum ButtonId : int {
  kPage1Button = 101,
  kPage2Button = 102,
  kOpenButton = 103,
  kAppendButton = 104,
  kCreateButton = 105,
  kSaveButton = 106,
  kNextButton = 107,
  kPrevButton = 108,
  kListButton = 109,
  kDeleteButton = 110,
  kMoveButton = 111,
  kEditButton = 112,
  kBrowseButton = 113,
  kViewButton = 114,
  kUtilButton = 115,
  kQuitButton = 116,
  kHelpButton = -1,  // the toolkit's help command, not one of the editor's
};

}  // namespace kolvar

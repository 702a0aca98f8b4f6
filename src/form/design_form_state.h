#pragma once
// The values of both form pages and the copy steps between them and the record.

#include <array>

#include "form/field_states.h"
#include "model/design.h"
#include "model/report_lines.h"
#include "model/tables.h"

namespace kolvar {

/// One equipment row of page 2.
struct RowState {
  ItemState item;
  ChoiceState amount;    // 0.5 .. 12.0 tons and "---"
  ChoiceState location;  // the 18 location texts
};

/// Every field value of the two pages; ids in comments are the fields' form ids.
struct DesignFormState {
  NameState name;            // 2
  ChoiceState tech;          // 3
  ChoiceState tonnage;       // 4
  ChoiceState structure;     // 5
  ChoiceState engine;        // 6
  ChoiceState walk;          // 7
  NumberState heatSinks;     // 8
  ChoiceState heatSinkType;  // 9
  ChoiceState armorType;     // 21
  std::array<NumberState, 7>
      armor;               // 22..28: head, CT front, CT rear, side front, side rear, arm, leg
  ChoiceState strictness;  // 29
  ChoiceState design;      // 30
  ChoiceState lamGear;     // 31
  ChoiceState bodyType;    // 39
  ChoiceState turret;      // 40
  ChoiceState upperArm;    // 41
  ChoiceState lowerArm;    // 42
  ChoiceState hand;        // 43
  std::array<RowState, kEquipmentRows> rows;

  /// Builds every field with its choices and limits.
  DesignFormState();
};

/// Where the form reads and writes: the design, its equipment list and the mode.
struct FormContext {
  const EquipmentList& list;
  bool editMode;
};

/// Shows the design on both pages: values, N/A rules, enabled states (in edit mode), the
/// limits and location choices of the last recalculation.
void RecordToForm(MechRecordBlock& design, const FormContext& context, DesignFormState& form);
/// Stores the form's values into the record ("N/A" fields leave the stored value alone).
void FormToRecord(const DesignFormState& form, const EquipmentList& list, MechRecord& record);
/// The limits of the last recalculation become the form's choice and value bounds.
void ApplyLimits(const DesignTotals& totals, DesignFormState& form);

/// Recalculates a design as loading it into the editor does: the record is shown on a form
/// (`form`, a scratch form that keeps nothing else), then recalculated through it, so values
/// the form cannot show are corrected the same way.
void RecalculateAsLoaded(MechRecordBlock& design, const DataTables& tables, DesignFormState& form);

/// Row editing for Ins and Del: rows from n (0-based) move down, or up, by one.
void InsertEquipmentRow(MechRecord& record, int row);
void DeleteEquipmentRow(MechRecord& record, int row);

/// The walk/run text of walking MP w: " 4/ 6".
std::string WalkRunText(int walk);

}  // namespace kolvar

#pragma once
// The values of both form pages and the copy steps between them and the record.
//
// RecordToForm and FormToRecord are pure operations on these values: RecordToForm sets every
// value FormToRecord reads, so what a form held before (another record, say) never reaches the
// record. PassThroughForm is the two in one step without a form, which loading a record uses
// (form/load_design.h).

#include <array>
#include <type_traits>

#include "form/field_states.h"
#include "model/design.h"
#include "model/tables.h"

namespace kolvar {

/// One equipment row of page 2.
struct RowState {
  ItemState item;
  /// 0.5 .. 12.0 tons and "---" for Bulk, Ammo and Masc rows; a fixed weight or a blank else.
  ChoiceState amount;
  ChoiceState location;  // the 18 location texts

  bool operator==(const RowState&) const = default;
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

  bool operator==(const DesignFormState&) const = default;
};
// Plain values: copied, reused or compared as bytes and numbers, never allocating.
static_assert(std::is_trivially_copyable_v<DesignFormState>);

/// Where the form reads and writes: the equipment list of the design's tech base and the mode.
struct FormContext {
  const EquipmentList& list;
  bool editMode;
};

/// Shows the design on both pages: values, N/A rules, enabled states (in edit mode), the
/// limits and location choices of design.totals. Rows whose id is not in the list lose it.
void RecordToForm(MechRecordBlock& design, const FormContext& context, DesignFormState& form);
/// Stores the form's values into the record. "N/A" fields leave the stored value alone, and so
/// do the amount fields of rows whose item has no amount to choose: only Bulk, Ammo and Masc
/// rows take the amount field's choice.
void FormToRecord(const DesignFormState& form, const EquipmentList& list, MechRecord& record);
/// The limits of the last recalculation become the form's choice and value bounds.
void ApplyLimits(const DesignTotals& totals, DesignFormState& form);
/// The record as the form gives it back: what FormToRecord stores after RecordToForm showed
/// the record, on any form, computed without one. The tonnage goes down to a multiple of 5,
/// fewer than 10 heat sinks become 10, a name longer than 40 loses its length byte's excess,
/// ids missing from the list (negative ones too) become 0, and the amounts of Bulk, Ammo and
/// Masc rows go through their choices; everything else stays as it is.
void PassThroughForm(MechRecord& record, const EquipmentList& list);

/// Whether a row of the kind has an amount the user chooses (Bulk, Ammo, Masc).
constexpr bool OffersAmountChoice(EquipmentKind kind) {
  return kind == EquipmentKind::Bulk || kind == EquipmentKind::Ammo || kind == EquipmentKind::Masc;
}
/// The amount choice that shows a stored amount: the whole part of twice the amount, less 1,
/// held within the 16-bit range of a choice index, whatever the record holds.
int AmountChoiceOf(double amount);
/// The tons of amount choice k.
constexpr double AmountOfChoice(int k) { return (k + 1) / 2.0; }
/// The step of a row's amount choices: whole tons (2) for Masc, else half tons (1).
constexpr int AmountStep(EquipmentKind kind) { return kind == EquipmentKind::Masc ? 2 : 1; }

/// Row editing for Ins and Del: rows from n (0-based) move down, or up, by one.
void InsertEquipmentRow(MechRecord& record, int row);
void DeleteEquipmentRow(MechRecord& record, int row);

}  // namespace kolvar

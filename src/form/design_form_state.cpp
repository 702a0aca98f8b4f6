#include "form/design_form_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/rounding.h"

namespace kolvar {

namespace {

constexpr int kNotApplicable2 = 2;  // "N/A" of Design and LAM Gear
constexpr int kTurretNotApplicable = 3;
constexpr int kActuatorNotApplicable = 4;
constexpr int kLastFrontLocation = 7;
constexpr int kLastRearLocation = 15;  // the highest code the user can choose

constexpr std::array<std::string_view, 7> kArmorPrompts = {
    "HD Armor:",     "CT Armor:",    "Rear CT Armor:", "R/L Torso Armor:", "Rear R/L Torso Armor:",
    "R/L Arm Armor", "R/L Leg Armor"};

// The rules between record values and field values, shared by RecordToForm, FormToRecord and
// PassThroughForm so that the three cannot drift apart.
constexpr int TonnageChoiceOf(int tonnage) { return tonnage / 5 - 2; }
constexpr int TonnageOfChoice(int choice) { return choice * 5 + 10; }
constexpr int kMinHeatSinks = 10;  // the HeatSinks field's least value
constexpr int kMaxHeatSinks = 99;
/// The amount choice a Bulk, Ammo or Masc row's field selects for its stored amount.
int AmountFieldChoice(double amount, EquipmentKind kind) {
  return ChoiceState::StepChoice(AmountChoiceOf(amount), AmountStep(kind));
}
/// What a number field gives back to its record byte: saturated, never wrapped.
constexpr uint8_t NumberByte(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }
/// What a Bulk, Ammo or Masc row's amount field gives back: a tonnage choice becomes the
/// row's amount, "---" leaves the stored one.
void StoreAmountChoice(MechRecord& record, int row, int choice) {
  if (choice < kAmountChoiceCount) record.SetAmount(row, AmountOfChoice(choice));
}

}  // namespace

int AmountChoiceOf(double amount) {
  // Clamped in double before the conversion, so that no amount (the record may hold -3e9 or
  // 1e38) overflows an integer. "!(x > low)" also catches a NaN.
  const double choice = std::trunc(2.0 * amount) - 1.0;
  constexpr double low = std::numeric_limits<int16_t>::min();
  constexpr double high = std::numeric_limits<int16_t>::max();
  if (!(choice > low)) return static_cast<int>(low);
  if (!(choice < high)) return static_cast<int>(high);
  return static_cast<int>(choice);
}

DesignFormState::DesignFormState() {
  tech.SetChoices(kTechChoices);
  tonnage.SetChoices(kTonnageChoices);
  structure.SetChoices(kStructureChoices);
  engine.SetChoices(kEngineChoices);
  walk.SetChoices(kWalkRunChoices);
  heatSinks.minValue = kMinHeatSinks;
  heatSinks.maxValue = kMaxHeatSinks;
  heatSinks.prompt = "Number of Heat Sinks:";
  heatSinkType.SetChoices(kHeatSinkTypeChoices);
  armorType.SetChoices(kArmorTypeChoices);
  for (size_t i = 0; i < armor.size(); ++i) armor[i].prompt = kArmorPrompts[i];
  strictness.SetChoices(kStrictnessChoices);
  design.SetChoices(kDesignChoices, 1);
  lamGear.SetChoices(kLamGearChoices, 1);
  bodyType.SetChoices(kBodyTypeChoices);
  turret.SetChoices(kTurretChoices, 2);
  for (ChoiceState* actuators : {&upperArm, &lowerArm, &hand})
    actuators->SetChoices(kActuatorChoices, 3);
  for (RowState& row : rows) {
    row.amount.SetChoices(kAmountChoices, kAmountChoiceCount - 1);
    row.location.SetChoices(kLocationChoices, kLastRearLocation);
  }
}

void ApplyLimits(const DesignTotals& totals, DesignFormState& form) {
  const FormLimits& limits = totals.limits;
  form.tonnage.maxChoice = static_cast<int16_t>(TonnageChoiceOf(limits.maxTonnage));
  form.walk.maxChoice = static_cast<int16_t>(limits.maxWalkMP - 1);
  form.armorType.maxChoice = static_cast<int16_t>(limits.maxArmorType);
  const std::array<int, 7> maxima = {
      limits.maxArmorHead,      limits.maxArmorCenterTorso,   limits.maxArmorCenterTorsoRear,
      limits.maxArmorSideTorso, limits.maxArmorSideTorsoRear, limits.maxArmorArm,
      limits.maxArmorLeg};
  for (size_t i = 0; i < maxima.size(); ++i) form.armor[i].maxValue = maxima[i];
  for (int n = 0; n < kEquipmentRows; ++n) {
    // Where the recalculation fixed the location itself (empty rows, boosters, myomer, the
    // filler) the field offers what a new one does, so that it never depends on the design
    // shown before.
    const bool frontOnly = totals.locationChoice[n] == LocationChoice::FrontOnly;
    form.rows[n].location.maxChoice = frontOnly ? kLastFrontLocation : kLastRearLocation;
  }
}

namespace {

void RowsToForm(MechRecord& r, const FormContext& context, DesignFormState& form) {
  const EquipmentList& list = context.list;
  const bool edit = context.editMode;
  for (int n = 0; n < kEquipmentRows; ++n) {
    RowState& row = form.rows[n];
    const int id = r.equipmentId[n];
    row.item.SetItem(id, list);
    if (id > 0) {
      const uint8_t code = r.equipmentLocation[n];
      row.location.SetChoice(code);
      row.location.enabled = code < kLocationNone && edit;
    } else {
      row.location.SetChoice(kLocationNone);
      row.location.enabled = false;
    }
    // The entry of the id (the first one with it), as the item field found it.
    const EquipmentItem* item = list.AtPosition(row.item.itemPosition);
    if (item == nullptr) r.equipmentId[n] = 0;

    ChoiceState& amount = row.amount;
    amount.choiceStep = 1;
    amount.choiceIndex = 0;  // shown only by Bulk, Ammo and Masc rows, which set it below
    amount.enabled = false;
    if (r.equipmentId[n] == 0) {
      amount.SetChoiceText(" ");
      continue;
    }
    const EquipmentKind kind = item->Kind();
    switch (kind) {
      case EquipmentKind::Bulk:
      case EquipmentKind::Ammo:
      case EquipmentKind::Masc:
        amount.enabled = edit;
        amount.choiceStep = static_cast<int16_t>(AmountStep(kind));
        amount.choiceIndex = static_cast<int16_t>(AmountFieldChoice(r.Amount(n), kind));
        amount.shows = ChoiceState::Shows::Choice;
        break;
      case EquipmentKind::JumpJet:
        amount.SetChoiceWeight(JumpJetWeight(r.tonnage));
        break;
      case EquipmentKind::TonnageScaled:
        amount.SetChoiceWeight(RoundUpWhole(r.tonnage / 15.0));
        break;
      case EquipmentKind::Filler:
        amount.SetChoiceWeight(r.Amount(n));  // what the recalculation gave the row
        break;
      default:
        amount.SetChoiceWeight(item->weight);
        break;
    }
  }
}

void RowsToRecord(const DesignFormState& form, const EquipmentList& list, MechRecord& r) {
  for (int n = 0; n < kEquipmentRows; ++n) {
    const RowState& row = form.rows[n];
    const EquipmentItem* item = list.AtPosition(row.item.itemPosition);
    r.equipmentId[n] = item ? item->id : 0;
    const int location = row.location.GetChoice();
    if (location >= 0 && location < kLocationNone)
      r.equipmentLocation[n] = static_cast<uint8_t>(location);
    // Only a row whose item has an amount to choose takes the amount field's choice; every
    // other row keeps its stored amount (a filler's is set by the recalculation).
    if (item == nullptr || item->id == 0 || !OffersAmountChoice(item->Kind())) continue;
    int choice = row.amount.GetChoice();
    if (!row.amount.ShowsChoice()) {
      // The row took such an item since the form showed it: its amount field starts from the
      // stored amount, at least the first choice.
      choice = ChoiceState::StepChoice(std::max(AmountChoiceOf(r.Amount(n)), 0),
                                       AmountStep(item->Kind()));
    }
    StoreAmountChoice(r, n, choice);
  }
}

}  // namespace

void RecordToForm(MechRecordBlock& design, const FormContext& context, DesignFormState& form) {
  MechRecord& r = design.record;
  const bool edit = context.editMode;
  form.name.SetText(r.NameView());
  form.tech.SetChoice(r.techBase);
  form.tonnage.SetChoice(TonnageChoiceOf(r.tonnage));
  form.walk.SetChoice(r.walkMP - 1);
  form.engine.SetChoice(r.engineType);
  form.structure.SetChoice(r.structureType);
  form.heatSinks.SetNumber(r.heatSinkCount);
  form.heatSinkType.SetChoice(r.heatSinkType);
  form.bodyType.SetChoice(r.bodyType);
  if (r.bodyType != 0) {
    for (ChoiceState* actuators : {&form.hand, &form.lowerArm, &form.upperArm})
      actuators->SetChoice(kActuatorNotApplicable);
    form.turret.SetChoice(r.turret);
  } else {
    form.hand.SetChoice(r.handActuators);
    form.lowerArm.SetChoice(r.lowerArmActuators);
    form.upperArm.SetChoice(r.upperArmActuators);
    form.turret.SetChoice(kTurretNotApplicable);
  }
  form.armorType.SetChoice(r.armorType);
  const std::array<int, 7> armor = {r.armorHead,      r.armorCenterTorso,   r.armorCenterTorsoRear,
                                    r.armorSideTorso, r.armorSideTorsoRear, r.armorArm,
                                    r.armorLeg};
  for (size_t i = 0; i < armor.size(); ++i) form.armor[i].SetNumber(armor[i]);
  form.strictness.SetChoice(r.strictness);

  form.design.enabled = edit && r.techBase == Clan && r.lamGear == 0;
  form.lamGear.enabled = edit && r.tonnage <= 55 && r.omniMech == 0;
  form.upperArm.enabled = form.lowerArm.enabled = form.hand.enabled = edit && r.bodyType == 0;
  form.turret.enabled = edit && r.bodyType == 1;
  form.design.SetChoice(r.lamGear != 0 || r.techBase == InnerSphere ? kNotApplicable2 : r.omniMech);
  form.lamGear.SetChoice(r.tonnage > 55 || r.omniMech != 0 ? kNotApplicable2 : r.lamGear);

  ApplyLimits(design.totals, form);
  RowsToForm(r, context, form);
}

void FormToRecord(const DesignFormState& form, const EquipmentList& list, MechRecord& r) {
  r.SetName(form.name.Text());
  auto byte = [](int value) { return static_cast<uint8_t>(value); };
  r.techBase = byte(form.tech.GetChoice());
  r.engineType = byte(form.engine.GetChoice());
  r.structureType = byte(form.structure.GetChoice());
  r.heatSinkType = byte(form.heatSinkType.GetChoice());
  r.armorType = byte(form.armorType.GetChoice());
  r.strictness = byte(form.strictness.GetChoice());
  r.bodyType = byte(form.bodyType.GetChoice());
  r.tonnage = byte(TonnageOfChoice(form.tonnage.GetChoice()));
  r.walkMP = byte(form.walk.GetChoice() + 1);
  // A number typed into the pop-up editor may be negative: it saturates at 0 rather than
  // wrapping round to a large byte (-5 heat sinks would become 251), and the recalculation then
  // corrects it to the least value.
  r.heatSinkCount = NumberByte(form.heatSinks.GetNumber());
  uint8_t* const armor[7] = {&r.armorHead,      &r.armorCenterTorso,   &r.armorCenterTorsoRear,
                             &r.armorSideTorso, &r.armorSideTorsoRear, &r.armorArm,
                             &r.armorLeg};
  for (size_t i = 0; i < form.armor.size(); ++i) *armor[i] = NumberByte(form.armor[i].GetNumber());
  if (form.design.GetChoice() < kNotApplicable2) r.omniMech = byte(form.design.GetChoice());
  if (form.lamGear.GetChoice() < kNotApplicable2) r.lamGear = byte(form.lamGear.GetChoice());
  if (form.upperArm.GetChoice() < kActuatorNotApplicable)
    r.upperArmActuators = byte(form.upperArm.GetChoice());
  if (form.lowerArm.GetChoice() < kActuatorNotApplicable)
    r.lowerArmActuators = byte(form.lowerArm.GetChoice());
  if (form.hand.GetChoice() < kActuatorNotApplicable) r.handActuators = byte(form.hand.GetChoice());
  if (form.turret.GetChoice() < kTurretNotApplicable) r.turret = byte(form.turret.GetChoice());
  RowsToRecord(form, list, r);
}

void PassThroughForm(MechRecord& r, const EquipmentList& list) {
  // Page 1: every other field shows its byte and gives it back unchanged, or shows "N/A" and
  // leaves it alone.
  if (r.nameLength > NameState::kMaxLength)
    r.nameLength = static_cast<uint8_t>(NameState::kMaxLength);
  r.tonnage = static_cast<uint8_t>(TonnageOfChoice(TonnageChoiceOf(r.tonnage)));
  r.heatSinkCount = NumberByte(std::max<int>(r.heatSinkCount, kMinHeatSinks));
  // The rows: the location field gives back what it showed, or shows nothing and leaves it.
  for (int n = 0; n < kEquipmentRows; ++n) {
    const int id = r.equipmentId[n];
    if (id == 0) continue;  // the separator; the row shows nothing and keeps all it holds
    const EquipmentItem* item = list.Find(id);
    if (item == nullptr) {
      r.equipmentId[n] = 0;
      continue;
    }
    const EquipmentKind kind = item->Kind();
    if (!OffersAmountChoice(kind)) continue;
    StoreAmountChoice(r, n, AmountFieldChoice(r.Amount(n), kind));
  }
}

void InsertEquipmentRow(MechRecord& record, int row) {
  for (int r = kEquipmentRows - 1; r > row; --r) {
    record.equipmentId[r] = record.equipmentId[r - 1];
    record.equipmentAmount[r] = record.equipmentAmount[r - 1];
    record.equipmentLocation[r] = record.equipmentLocation[r - 1];
  }
  record.ClearRow(row);
}

void DeleteEquipmentRow(MechRecord& record, int row) {
  for (int r = row; r < kEquipmentRows - 1; ++r) {
    record.equipmentId[r] = record.equipmentId[r + 1];
    record.equipmentAmount[r] = record.equipmentAmount[r + 1];
    record.equipmentLocation[r] = record.equipmentLocation[r + 1];
  }
  record.ClearRow(kEquipmentRows - 1);
}

}  // namespace kolvar

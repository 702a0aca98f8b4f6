#include "form/design_form_state.h"

#include <algorithm>
#include <cstdio>

#include "model/recalculate.h"
#include "model/rounding.h"
#include "model/text_format.h"

namespace kolvar {

namespace {

constexpr int kAmountChoices = 24;  // 0.5 .. 12.0; index 24 is "---"
constexpr int kNotApplicable2 = 2;  // "N/A" of Design and LAM Gear
constexpr int kTurretNotApplicable = 3;
constexpr int kActuatorNotApplicable = 4;

void AddChoices(ChoiceState& field, std::initializer_list<std::string_view> texts) {
  int index = 0;
  for (const std::string_view text : texts) field.AddChoice(index++, text);
}

}  // namespace

std::string WalkRunText(int walk) {
  return RightJustify(walk, 2) + "/" + RightJustify(RoundUpWhole(walk * 1.5), 2);
}

DesignFormState::DesignFormState() {
  AddChoices(tech, {"Inner Sphere", "Clan"});
  for (int i = 0; i < 19; ++i) {
    char text[8];
    std::snprintf(text, sizeof text, "%5.1f", 10.0 + 5 * i);
    tonnage.AddChoice(i, text);
  }
  AddChoices(structure, {"Standard", "Endo-Steel"});
  AddChoices(engine, {"Standard", "XL Engine"});
  for (int w = 1; w <= 30; ++w) walk.AddChoice(w - 1, WalkRunText(w));
  heatSinks.minValue = 10;
  heatSinks.maxValue = 99;
  heatSinks.prompt = "Number of Heat Sinks:";
  AddChoices(heatSinkType, {"Standard", "Double"});
  AddChoices(armorType, {"Standard", "Ferro-Fibrous", "Blazer", "Glazed"});
  const std::array<const char*, 7> prompts = {"HD Armor:",
                                              "CT Armor:",
                                              "Rear CT Armor:",
                                              "R/L Torso Armor:",
                                              "Rear R/L Torso Armor:",
                                              "R/L Arm Armor",
                                              "R/L Leg Armor"};
  for (size_t i = 0; i < armor.size(); ++i) armor[i].prompt = prompts[i];
  AddChoices(strictness, {"Tech Report", "Rigid", "Munchkin"});
  AddChoices(design, {"Standard", "Omnimech", "N/A"});
  design.maxChoice = 1;
  AddChoices(lamGear, {"None", "Installed", "N/A"});
  lamGear.maxChoice = 1;
  AddChoices(bodyType, {"Standard", "Quad"});
  AddChoices(turret, {"None", "Right Torso", "Left Torso", "N/A"});
  turret.maxChoice = 2;
  for (ChoiceState* actuators : {&upperArm, &lowerArm, &hand}) {
    AddChoices(*actuators, {"None", "Left Only", "Right Only", "Both", "N/A"});
    actuators->maxChoice = 3;
  }
  for (RowState& row : rows) {
    for (int k = 0; k < kAmountChoices; ++k) {
      char text[8];
      std::snprintf(text, sizeof text, "%4.1f", (k + 1) / 2.0);
      row.amount.AddChoice(k, text);
    }
    row.amount.AddChoice(kAmountChoices, "---");
    row.amount.maxChoice = kAmountChoices - 1;
    for (int code = 0; code <= kLocationWholeBody; ++code)
      row.location.AddChoice(code, LocationText(static_cast<uint8_t>(code)));
    row.location.maxChoice = 15;
  }
}

void ApplyLimits(const DesignTotals& totals, DesignFormState& form) {
  const FormLimits& limits = totals.limits;
  form.tonnage.maxChoice = limits.maxTonnage / 5 - 2;
  form.walk.maxChoice = limits.maxWalkMP - 1;
  form.armorType.maxChoice = limits.maxArmorType;
  const std::array<int, 7> maxima = {
      limits.maxArmorHead,      limits.maxArmorCenterTorso,   limits.maxArmorCenterTorsoRear,
      limits.maxArmorSideTorso, limits.maxArmorSideTorsoRear, limits.maxArmorArm,
      limits.maxArmorLeg};
  for (size_t i = 0; i < maxima.size(); ++i) form.armor[i].maxValue = maxima[i];
  for (int n = 0; n < kEquipmentRows; ++n) {
    switch (totals.locationChoice[n]) {
      case LocationChoice::FrontOnly:
        form.rows[n].location.maxChoice = 7;
        break;
      case LocationChoice::FrontAndRear:
        form.rows[n].location.maxChoice = 15;
        break;
      case LocationChoice::Unchanged:
        break;
    }
  }
}

namespace {

void RowsToForm(MechRecordBlock& design, const FormContext& context, DesignFormState& form) {
  MechRecord& r = design.record;
  for (int n = 0; n < kEquipmentRows; ++n) {
    RowState& row = form.rows[n];
    row.item.SetItem(r.equipmentId[n], context.list);
    if (r.equipmentId[n] > 0) {
      row.location.SetChoice(r.equipmentLocation[n]);
      row.location.enabled = r.equipmentLocation[n] < 16 && context.editMode;
    } else {
      row.location.SetChoice(kLocationNone);
      row.location.enabled = false;
    }
    const EquipmentItem* item = context.list.Find(r.equipmentId[n]);
    if (item == nullptr) r.equipmentId[n] = 0;
    row.amount.choiceStep = 1;
    if (r.equipmentId[n] == 0) {
      row.amount.SetChoiceText(" ");
      row.amount.enabled = false;
      continue;
    }
    auto showWeight = [&](double tons) {
      row.amount.SetChoiceText(RightJustify(FormatWeight(tons, 3), 6).substr(0, 5));
      row.amount.enabled = false;
    };
    switch (item->Kind()) {
      case EquipmentKind::Bulk:
      case EquipmentKind::Ammo:
      case EquipmentKind::Masc:
        row.amount.enabled = context.editMode;
        row.amount.choiceStep = item->Kind() == EquipmentKind::Masc ? 2 : 1;
        row.amount.SetChoice(TruncToInt(2 * r.Amount(n)) - 1);
        break;
      case EquipmentKind::JumpJet:
        showWeight(JumpJetWeight(r.tonnage));
        break;
      case EquipmentKind::TonnageScaled:
        showWeight(RoundUpWhole(r.tonnage / 15.0));
        break;
      case EquipmentKind::Filler:
        showWeight(r.Amount(n));
        break;
      default:
        showWeight(item->weight);
        break;
    }
  }
}

}  // namespace

void RecordToForm(MechRecordBlock& design, const FormContext& context, DesignFormState& form) {
  const MechRecord& r = design.record;
  const bool edit = context.editMode;
  form.name.SetText(r.Name());
  form.tech.SetChoice(r.techBase);
  form.tonnage.SetChoice(r.tonnage / 5 - 2);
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
  RowsToForm(design, context, form);
}

void FormToRecord(const DesignFormState& form, const EquipmentList& list, MechRecord& r) {
  r.SetName(form.name.text);
  auto byte = [](int value) { return static_cast<uint8_t>(value); };
  r.techBase = byte(form.tech.GetChoice());
  r.engineType = byte(form.engine.GetChoice());
  r.structureType = byte(form.structure.GetChoice());
  r.heatSinkType = byte(form.heatSinkType.GetChoice());
  r.armorType = byte(form.armorType.GetChoice());
  r.strictness = byte(form.strictness.GetChoice());
  r.bodyType = byte(form.bodyType.GetChoice());
  r.tonnage = byte(form.tonnage.GetChoice() * 5 + 10);
  r.walkMP = byte(form.walk.GetChoice() + 1);
  // A number typed into the pop-up editor may be negative: it saturates at 0 rather than
  // wrapping round to a large byte (-5 heat sinks would become 251), and the recalculation then
  // corrects it to the least value.
  auto number = [](int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); };
  r.heatSinkCount = number(form.heatSinks.GetNumber());
  uint8_t* const armor[7] = {&r.armorHead,      &r.armorCenterTorso,   &r.armorCenterTorsoRear,
                             &r.armorSideTorso, &r.armorSideTorsoRear, &r.armorArm,
                             &r.armorLeg};
  for (size_t i = 0; i < form.armor.size(); ++i) *armor[i] = number(form.armor[i].GetNumber());
  if (form.design.GetChoice() < kNotApplicable2) r.omniMech = byte(form.design.GetChoice());
  if (form.lamGear.GetChoice() < kNotApplicable2) r.lamGear = byte(form.lamGear.GetChoice());
  if (form.upperArm.GetChoice() < kActuatorNotApplicable)
    r.upperArmActuators = byte(form.upperArm.GetChoice());
  if (form.lowerArm.GetChoice() < kActuatorNotApplicable)
    r.lowerArmActuators = byte(form.lowerArm.GetChoice());
  if (form.hand.GetChoice() < kActuatorNotApplicable) r.handActuators = byte(form.hand.GetChoice());
  if (form.turret.GetChoice() < kTurretNotApplicable) r.turret = byte(form.turret.GetChoice());

  for (int n = 0; n < kEquipmentRows; ++n) {
    const RowState& row = form.rows[n];
    r.equipmentId[n] = static_cast<int16_t>(row.item.GetItemId(list));
    const int location = row.location.GetChoice();
    if (location >= 0 && location < 16) r.equipmentLocation[n] = byte(location);
    const int amount = row.amount.GetChoice();
    if (amount < kAmountChoices) r.SetAmount(n, (amount + 1) / 2.0);
  }
}

void RecalculateAsLoaded(MechRecordBlock& design, const DataTables& tables, DesignFormState& form) {
  RecordToForm(design, FormContext{tables.equipment.ForTechBase(design.record.techBase), false},
               form);
  FormToRecord(form, tables.equipment.ForTechBase(design.record.techBase), design.record);
  Recalculate(design, tables);
  RecordToForm(design, FormContext{tables.equipment.ForTechBase(design.record.techBase), false},
               form);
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

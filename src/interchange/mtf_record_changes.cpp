/*
 * Compares a record before and after loading and words each difference found as a line for the
 * user. The single-byte fields are walked through a table of member pointers, then the equipment
 * rows are compared position by position, with item names taken from the equipment list of the
 * earlier record. The result is empty when no difference is found.
 */
#include "interchange/mtf_record_changes.h"

#include <array>
#include <charconv>

#include "base/cp437.h"

namespace kolvar {

namespace {

struct Field {
  uint8_t MechRecord::*member;
  const char* name;
};
// The order here is the order of the messages. A field without a row in this table is not compared
// by the first loop of RecordChanges.
constexpr std::array<Field, 22> kFields = {{
    {&MechRecord::techBase, "the tech base"},
    {&MechRecord::tonnage, "the tonnage"},
    {&MechRecord::engineType, "the engine type"},
    {&MechRecord::structureType, "the structure"},
    {&MechRecord::walkMP, "the walking MP"},
    {&MechRecord::lamGear, "the LAM gear"},
    {&MechRecord::omniMech, "the OmniMech flag"},
    {&MechRecord::heatSinkCount, "the heat sinks"},
    {&MechRecord::heatSinkType, "the heat sink type"},
    {&MechRecord::armorHead, "the head armour"},
    {&MechRecord::armorCenterTorso, "the centre torso armour"},
    {&MechRecord::armorCenterTorsoRear, "the rear centre torso armour"},
    {&MechRecord::armorSideTorso, "the side torso armour"},
    {&MechRecord::armorSideTorsoRear, "the rear side torso armour"},
    {&MechRecord::armorArm, "the arm armour"},
    {&MechRecord::armorLeg, "the leg armour"},
    {&MechRecord::armorType, "the armour type"},
    {&MechRecord::bodyType, "the body type"},
    {&MechRecord::handActuators, "the hand actuators"},
    {&MechRecord::lowerArmActuators, "the lower arm actuators"},
    {&MechRecord::upperArmActuators, "the upper arm actuators"},
    {&MechRecord::turret, "the turret"},
}};

std::string Amount(double value) {
  std::array<char, 32> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  return std::string(buffer.data(), end);
}

}  // namespace

std::vector<std::string> RecordChanges(const MechRecord& before, const MechRecord& after,
                                       const DataTables& tables) {
  std::vector<std::string> changes;
  for (const Field& field : kFields) {
    // Widened to int so that the values compare and print as numbers.
    const int was = before.*field.member;
    const int is = after.*field.member;
    if (was != is)
      changes.push_back(std::string(field.name) + " " + std::to_string(was) + " becomes " +
                        std::to_string(is) + " as the design is loaded");
  }
  // The ids looked up below come from `before`, so its tech base picks the list, even if loading
  // changed the tech base.
  const EquipmentList& list = tables.equipment.ForTechBase(before.techBase);
  for (int row = 0; row < kEquipmentRows; ++row) {
    const int id = before.equipmentId[row];
    // Id 0 marks an empty row, which has no item to report on.
    if (id == 0) continue;
    if (after.equipmentId[row] == id &&
        after.equipmentLocation[row] == before.equipmentLocation[row] &&
        after.equipmentAmount[row] == before.equipmentAmount[row])
      continue;
    const EquipmentItem* item = list.Find(id);
    // Rows are counted from 1 in messages, so index 0 reads "row 1". An id the list does not know
    // is shown by its number.
    const std::string what =
        "row " + std::to_string(row + 1) + " (" +
        (item != nullptr ? "'" + Cp437ToUtf8(item->name) + "'" : "item " + std::to_string(id)) +
        ")";
    if (after.equipmentId[row] != id) {
      changes.push_back(what + " is dropped as the design is loaded");
      // With another id in the row, its location and amount no longer belong to this item, so they
      // are not compared.
      continue;
    }
    if (after.equipmentLocation[row] != before.equipmentLocation[row])
      changes.push_back(what + ": its location " +
                        std::string(LocationText(before.equipmentLocation[row])) + " becomes " +
                        std::string(LocationText(after.equipmentLocation[row])) +
                        " as the design is loaded");
    if (after.Amount(row) != before.Amount(row))
      changes.push_back(what + ": its amount " + Amount(before.Amount(row)) + " becomes " +
                        Amount(after.Amount(row)) + " as the design is loaded");
  }
  return changes;
}

}  // namespace kolvar

/*
 * Compares two versions of a design record and writes one readable line per difference.
 * LoadChanges goes through the name, then a table that pairs each byte member with its form name
 * and choice texts, then the equipment rows. The table drives both the comparison and the wording,
 * so a byte field missing from it would change without a line. Nothing is modified; the helpers
 * only turn stored codes and amounts into words.
 */
#include "form/load_changes.h"

#include <array>
#include <cstdio>

#include "form/choice_texts.h"

namespace kolvar {

namespace {

/// A byte field of page 1: what the form calls it and the texts of its choices (none for a
/// number).
struct ByteField {
  // A pointer to member, so that one loop can read the same field from both records.
  uint8_t MechRecord::*member;
  const char* name;
  ChoiceTexts choices;
};

// An empty table: no value lies inside it, so ByteText always writes the number.
constexpr ChoiceTexts kNumber{};

// In record order.
const std::array<ByteField, 25> kByteFields = {{
    {&MechRecord::strictness, "strictness", kStrictnessChoices},
    {&MechRecord::techBase, "tech base", kTechChoices},
    {&MechRecord::tonnage, "tonnage", kNumber},
    {&MechRecord::engineType, "engine type", kEngineChoices},
    {&MechRecord::structureType, "internal structure", kStructureChoices},
    {&MechRecord::walkMP, "walking MP", kNumber},
    {&MechRecord::lamGear, "LAM gear", kLamGearChoices},
    {&MechRecord::omniMech, "design", kDesignChoices},
    {&MechRecord::reserved49, "reserved byte 49", kNumber},
    {&MechRecord::reserved50, "reserved byte 50", kNumber},
    {&MechRecord::heatSinkCount, "heat sinks", kNumber},
    {&MechRecord::heatSinkType, "heat sink type", kHeatSinkTypeChoices},
    {&MechRecord::armorHead, "HD armor", kNumber},
    {&MechRecord::armorCenterTorso, "CT armor", kNumber},
    {&MechRecord::armorCenterTorsoRear, "rear CT armor", kNumber},
    {&MechRecord::armorSideTorso, "R/L torso armor", kNumber},
    {&MechRecord::armorSideTorsoRear, "rear R/L torso armor", kNumber},
    {&MechRecord::armorArm, "R/L arm armor", kNumber},
    {&MechRecord::armorLeg, "R/L leg armor", kNumber},
    {&MechRecord::armorType, "armor type", kArmorTypeChoices},
    {&MechRecord::bodyType, "body type", kBodyTypeChoices},
    {&MechRecord::handActuators, "hand actuators", kActuatorChoices},
    {&MechRecord::lowerArmActuators, "lower arm actuators", kActuatorChoices},
    {&MechRecord::upperArmActuators, "upper arm actuators", kActuatorChoices},
    {&MechRecord::turret, "turret", kTurretChoices},
}};

// A value past the end of the choices is written as a number, so a bad byte from a file can still
// be reported without reading outside the table.
std::string ByteText(uint8_t value, ChoiceTexts choices) {
  if (value < choices.size()) return std::string(choices[value]);
  return std::to_string(value);
}

std::string LocationWord(uint8_t code) {
  // Tested before the table lookup so that this code always reads "none".
  if (code == kLocationNone) return "none";
  if (code < kLocationTexts.size()) return std::string(kLocationTexts[code]);
  return std::to_string(code);
}

std::string AmountText(const Float48& amount) {
  std::array<char, 32> text{};
  // Ten significant digits with sign, point and exponent fit well within 32 characters.
  std::snprintf(text.data(), text.size(), "%.10g", amount.Value());
  return text.data();
}

// The amount as the user would read it; when two different byte patterns read alike (an
// unnormalised number, say), its bytes too.
std::string AmountWords(const Float48& amount, const Float48& other) {
  // Called once for each side with the arguments swapped, so both sides get their bytes or neither
  // does. Without them a line could read "1 becomes 1".
  std::string text = AmountText(amount);
  if (text != AmountText(other)) return text;
  static const char* kDigits = "0123456789abcdef";
  text += " (bytes ";
  for (const uint8_t byte : amount.bytes) {
    // High half first, then low: a byte of 63 is written as 3f.
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text + ")";
}

std::string TonnageReason(int read) {
  // Given only when rounding explains the change: 57 leaves a remainder of 2 and gets the note,
  // while 5 or 120 lies outside 10 to 100 and gets none.
  if (read >= 10 && read <= 100 && read % 5 != 0) return " (a multiple of 5)";
  return {};
}

void AddRowChanges(const MechRecord& read, const MechRecord& loaded, const EquipmentList& list,
                   const char* techBase, std::vector<std::string>& lines) {
  for (int n = 0; n < kEquipmentRows; ++n) {
    const std::string row = "row " + std::to_string(n + 1);
    const int id = read.equipmentId[n];
    const int loadedId = loaded.equipmentId[n];
    if (id != loadedId) {
      // Called removed only when the list does not know the id; an id that is in the list but was
      // still cleared is reported as becoming 0.
      if (loadedId == 0 && list.Find(id) == nullptr)
        lines.push_back(row + ": id " + std::to_string(id) + " is no item of the " + techBase +
                        " list and is removed");
      else
        lines.push_back(row + ": id " + std::to_string(id) + " becomes " +
                        std::to_string(loadedId));
    }
    // The label names the item the row holds after loading. A row left without an item is called
    // by its number alone.
    const EquipmentItem* item = loadedId > 0 ? list.Find(loadedId) : nullptr;
    const std::string label = item ? row + " (" + item->name + ")" : row;
    if (read.equipmentLocation[n] != loaded.equipmentLocation[n])
      lines.push_back(label + ": location " + LocationWord(read.equipmentLocation[n]) +
                      " becomes " + LocationWord(loaded.equipmentLocation[n]));
    if (read.equipmentAmount[n] != loaded.equipmentAmount[n])
      lines.push_back(
          label + ": amount " + AmountWords(read.equipmentAmount[n], loaded.equipmentAmount[n]) +
          " becomes " + AmountWords(loaded.equipmentAmount[n], read.equipmentAmount[n]));
  }
}

}  // namespace

std::vector<std::string> LoadChanges(const MechRecord& read, const MechRecord& loaded,
                                     const DataTables& tables) {
  std::vector<std::string> lines;
  // Spares identical records the field-by-field comparison.
  if (read == loaded) return lines;
  if (read.NameView() != loaded.NameView())
    lines.push_back("name \"" + read.Name() + "\" becomes \"" + loaded.Name() + "\"");
  // Separate from the name text, so a changed length byte is reported in its own right. The branch
  // below speaks of bytes after the name only when length and visible name both agree; otherwise
  // an earlier line already tells of the change.
  if (read.nameLength != loaded.nameLength)
    lines.push_back("the name's length byte " + std::to_string(read.nameLength) + " becomes " +
                    std::to_string(loaded.nameLength));
  else if (read.nameChars != loaded.nameChars && read.NameView() == loaded.NameView())
    lines.emplace_back("the bytes after the name change");
  for (const ByteField& field : kByteFields) {
    const uint8_t before = read.*field.member;
    const uint8_t after = loaded.*field.member;
    if (before == after) continue;
    std::string line = std::string(field.name) + " " + ByteText(before, field.choices) +
                       " becomes " + ByteText(after, field.choices);
    // The table has no column for reasons, so the tonnage entry is recognised by its member
    // pointer. The reason depends on the value read, not on the corrected one.
    if (field.member == &MechRecord::tonnage) line += TonnageReason(before);
    lines.push_back(std::move(line));
  }
  // Taken from the record as read, because LoadDesign also checks the ids against the list of that
  // tech base. Any value other than Clan is worded as Inner Sphere.
  const char* techBase = read.techBase == Clan ? "Clan" : "Inner Sphere";
  AddRowChanges(read, loaded, tables.equipment.ForTechBase(read.techBase), techBase, lines);
  return lines;
}

}  // namespace kolvar

#include "cli/json_design_fields.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "base/cp437.h"
#include "cli/json_interchange.h"
#include "form/choice_texts.h"
#include "form/load_design.h"

namespace kolvar::json_fields {

namespace {

// The largest row amount (tons) a document may give as a number: far beyond any design (100
// tons at most), small enough that a typing slip such as 1e30 is refused instead of stored.
constexpr double kMaxAmount = 1'000'000.0;

/// A byte field from strictness to turret: its key, its place in the record and, for the
/// fields a person reads by name, the texts of its choices (written for the values they name,
/// the number for any other byte).
struct ByteField {
  const char* key;
  uint8_t MechRecord::*member;
  ChoiceTexts names;
};

constexpr ChoiceTexts kNumber{};

// In record order.
const std::array<ByteField, 25> kByteFields = {{
    {"strictness", &MechRecord::strictness, kNumber},
    {"techBase", &MechRecord::techBase, kTechChoices},
    {"tonnage", &MechRecord::tonnage, kNumber},
    {"engineType", &MechRecord::engineType, kEngineChoices},
    {"structureType", &MechRecord::structureType, kStructureChoices},
    {"walkMP", &MechRecord::walkMP, kNumber},
    {"lamGear", &MechRecord::lamGear, kNumber},
    {"omniMech", &MechRecord::omniMech, kNumber},
    {"reserved49", &MechRecord::reserved49, kNumber},
    {"reserved50", &MechRecord::reserved50, kNumber},
    {"heatSinkCount", &MechRecord::heatSinkCount, kNumber},
    {"heatSinkType", &MechRecord::heatSinkType, kHeatSinkTypeChoices},
    {"armorHead", &MechRecord::armorHead, kNumber},
    {"armorCenterTorso", &MechRecord::armorCenterTorso, kNumber},
    {"armorCenterTorsoRear", &MechRecord::armorCenterTorsoRear, kNumber},
    {"armorSideTorso", &MechRecord::armorSideTorso, kNumber},
    {"armorSideTorsoRear", &MechRecord::armorSideTorsoRear, kNumber},
    {"armorArm", &MechRecord::armorArm, kNumber},
    {"armorLeg", &MechRecord::armorLeg, kNumber},
    {"armorType", &MechRecord::armorType, kArmorTypeChoices},
    {"bodyType", &MechRecord::bodyType, kBodyTypeChoices},
    {"handActuators", &MechRecord::handActuators, kNumber},
    {"lowerArmActuators", &MechRecord::lowerArmActuators, kNumber},
    {"upperArmActuators", &MechRecord::upperArmActuators, kNumber},
    {"turret", &MechRecord::turret, kNumber},
}};

bool AllZero(const uint8_t* bytes, size_t count) {
  return std::all_of(bytes, bytes + count, [](uint8_t b) { return b == 0; });
}

// A choice text without the blanks that right-justify it: the location "   " is "".
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
           return lower(x) == lower(y);
         });
}

/// The value a byte is written as: its name when it has one, else the number.
Json ByteValue(uint8_t value, ChoiceTexts names) {
  if (value < names.size()) return std::string(Trimmed(names[value]));
  return value;
}

// UTF-8 text as CP437 bytes; malformed UTF-8 or a character the PC set lacks is an error.
// Control characters stand for the bytes 0..31 and 127, as typed on the PC.
std::string FromUtf8(const std::string& text, const std::string& path) {
  PcText converted = Utf8ToCp437(text);
  switch (converted.problem) {
    case Utf8Problem::None:
      return std::move(converted.bytes);
    case Utf8Problem::Malformed:
      throw FieldError{path, "is not valid UTF-8"};
    case Utf8Problem::NotInCp437:
      break;
  }
  throw FieldError{path, "holds a character the PC character set lacks"};
}

// What the editor computes for the record when it loads it.
Json ComputedInformation(const MechRecord& record, const DataTables& tables) {
  const MechRecordBlock design = LoadDesign(record, tables);
  const DesignTotals& t = design.totals;
  Json computed;
  computed["tonsUsed"] = t.tonsUsed;
  computed["engineRating"] = t.engineRating;
  computed["runMP"] = t.runMP;
  computed["jumpMP"] = t.jumpMP;
  computed["totalSlots"] = t.totalSlots;
  computed["armorPoints"] = t.armorPoints;
  computed["combatValue"] = t.combatValue;
  computed["cost"] = t.cost;
  computed["ruleMessage"] = Cp437ToUtf8(t.ruleMessage);
  return computed;
}

// ---------------------------------------------------------------- reading

int WholeNumber(const Json& value, const std::string& path, int low, int high) {
  if (!value.is_number_integer()) throw FieldError{path, "must be a whole number"};
  // An unsigned value is compared as such: 2^64 - 1 must not pass as -1.
  const bool inRange = value.is_number_unsigned()
                           ? value.get<uint64_t>() <= static_cast<uint64_t>(std::max(high, 0)) &&
                                 value.get<uint64_t>() >= static_cast<uint64_t>(std::max(low, 0))
                           : value.get<int64_t>() >= low && value.get<int64_t>() <= high;
  if (!inRange)
    throw FieldError{path, "must lie within " + std::to_string(low) + ".." + std::to_string(high)};
  return static_cast<int>(value.get<int64_t>());
}

/// A byte given by its name (any letter case, blanks around it ignored) or as a number.
uint8_t NamedByte(const Json& value, const std::string& path, ChoiceTexts names) {
  if (names.empty() || !value.is_string())
    return static_cast<uint8_t>(WholeNumber(value, path, 0, 255));
  const std::string& text = value.get_ref<const std::string&>();
  for (size_t i = 0; i < names.size(); ++i)
    if (SameIgnoringCase(Trimmed(text), Trimmed(names[i]))) return static_cast<uint8_t>(i);
  std::string choices;
  for (size_t i = 0; i < names.size(); ++i)
    choices += (i == 0 ? "\"" : i + 1 == names.size() ? " or \"" : ", \"") +
               std::string(Trimmed(names[i])) + "\"";
  throw FieldError{path, "must be " + choices + " (or a number 0..255)"};
}

std::vector<uint8_t> HexBytes(const Json& value, const std::string& path, size_t maxBytes) {
  if (!value.is_string()) throw FieldError{path, "must be a text of hexadecimal digits"};
  const std::string& text = value.get_ref<const std::string&>();
  if (text.size() % 2 != 0 || text.size() / 2 > maxBytes)
    throw FieldError{path,
                     "must hold at most " + std::to_string(maxBytes) + " bytes as hex digit pairs"};
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < text.size(); i += 2) {
    const std::string pair = text.substr(i, 2);
    if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
      throw FieldError{path, "must hold only hexadecimal digits"};
    bytes.push_back(static_cast<uint8_t>(std::stoi(pair, nullptr, 16)));
  }
  return bytes;
}

void ReadRow(const Json& row, const std::string& path, MechRecord& r, std::array<bool, 30>& seen) {
  if (!row.is_object()) throw FieldError{path, "must be an object"};
  for (const auto& [key, value] : row.items())
    if (key != "row" && key != "id" && key != "item" && key != "location" && key != "amount" &&
        key != "amountBytes")
      throw FieldError{Member(path, key), "is not a field of an equipment row"};
  if (!row.contains("row")) throw FieldError{path + ".row", "is missing"};
  const int n = WholeNumber(row["row"], path + ".row", 1, kEquipmentRows) - 1;
  if (seen[n]) throw FieldError{path + ".row", "names a row given before"};
  seen[n] = true;
  if (row.contains("id"))
    r.equipmentId[n] = static_cast<int16_t>(WholeNumber(row["id"], path + ".id", -32768, 32767));
  if (row.contains("location"))
    r.equipmentLocation[n] = NamedByte(row["location"], path + ".location", kLocationTexts);
  if (row.contains("amount")) {
    const Json& amount = row["amount"];
    if (!amount.is_number()) throw FieldError{path + ".amount", "must be a number"};
    const double tons = amount.get<double>();
    if (!(std::fabs(tons) <= kMaxAmount))
      throw FieldError{path + ".amount", "must lie within -1000000..1000000 tons"};
    r.equipmentAmount[n] = Float48::FromDouble(tons);
  }
  if (row.contains("amountBytes")) {
    const std::vector<uint8_t> bytes = HexBytes(row["amountBytes"], path + ".amountBytes", 6);
    if (bytes.size() != 6) throw FieldError{path + ".amountBytes", "must hold exactly 6 bytes"};
    std::copy(bytes.begin(), bytes.end(), r.equipmentAmount[n].bytes.begin());
  }
}

}  // namespace

std::string Member(const std::string& path, const std::string& key) {
  const bool plain = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
  if (!plain) return path + "[" + Json(key).dump(-1, ' ', true) + "]";
  return path.empty() ? key : path + "." + key;
}

std::string Hex(const uint8_t* bytes, size_t count) {
  static const char* kDigits = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

Json DesignToJson(const NumberedRecord& numbered, const DataTables& tables) {
  const MechRecord& r = numbered.record;
  Json design;
  design["record"] = numbered.number;
  const std::string name = r.Name();
  design["name"] = Cp437ToUtf8(name);
  if (r.nameLength != name.size()) design["nameLength"] = r.nameLength;
  const size_t tail = kMaxNameLength - name.size();
  if (!AllZero(r.nameChars.data() + name.size(), tail))
    design["nameTail"] = Hex(r.nameChars.data() + name.size(), tail);
  for (const ByteField& field : kByteFields)
    design[field.key] = ByteValue(r.*field.member, field.names);
  Json rows = Json::array();
  const EquipmentList& list = tables.equipment.ForTechBase(r.techBase);
  for (int n = 0; n < kEquipmentRows; ++n) {
    const Float48& amount = r.equipmentAmount[n];
    if (r.equipmentId[n] == 0 && r.equipmentLocation[n] == 0 && AllZero(amount.bytes.data(), 6))
      continue;
    Json row;
    row["row"] = n + 1;
    row["id"] = r.equipmentId[n];
    if (const EquipmentItem* item = list.Find(r.equipmentId[n]); item && r.equipmentId[n] > 0)
      row["item"] = Cp437ToUtf8(item->name);
    row["location"] = ByteValue(r.equipmentLocation[n], kLocationTexts);
    // An amount the importer would refuse as a value travels as its bytes alone.
    const bool plainAmount = std::fabs(amount.Value()) <= kMaxAmount;
    if (plainAmount) row["amount"] = amount.Value();
    if (!plainAmount || Float48::FromDouble(amount.Value()) != amount)
      row["amountBytes"] = Hex(amount.bytes.data(), 6);
    rows.push_back(row);
  }
  design["equipment"] = rows;
  design["computed"] = ComputedInformation(r, tables);
  return design;
}

MechRecord ReadDesign(const Json& design, const std::string& path) {
  if (!design.is_object()) throw FieldError{path, "must be an object"};
  MechRecord r;
  for (const auto& [key, value] : design.items()) {
    const std::string at = Member(path, key);
    if (key == "record" || key == "computed") continue;  // information only
    if (key == "name") {
      if (!value.is_string()) throw FieldError{at, "must be a text"};
      const std::string bytes = FromUtf8(value.get<std::string>(), at);
      if (bytes.size() > kMaxNameLength) throw FieldError{at, "is longer than 40 characters"};
      r.SetName(bytes);
    } else if (key == "nameLength" || key == "nameTail" || key == "equipment") {
      // read below, once the name is known
    } else {
      const auto field = std::find_if(kByteFields.begin(), kByteFields.end(),
                                      [&name = key](const ByteField& f) { return name == f.key; });
      if (field == kByteFields.end()) throw FieldError{at, "is not a field of a design"};
      r.*field->member = NamedByte(value, at, field->names);
    }
  }
  if (!design.contains("name")) throw FieldError{path + ".name", "is missing"};
  const size_t length = r.nameLength;
  if (design.contains("nameTail")) {
    const std::vector<uint8_t> tail =
        HexBytes(design["nameTail"], path + ".nameTail", kMaxNameLength - length);
    std::copy(tail.begin(), tail.end(), r.nameChars.begin() + static_cast<long>(length));
  }
  if (design.contains("nameLength")) {
    const int raw = WholeNumber(design["nameLength"], path + ".nameLength", 0, 255);
    if (raw <= kMaxNameLength && static_cast<size_t>(raw) != length)
      throw FieldError{path + ".nameLength", "differs from the name's length"};
    r.nameLength = static_cast<uint8_t>(raw);
  }
  if (design.contains("equipment")) {
    const Json& rows = design["equipment"];
    if (!rows.is_array()) throw FieldError{path + ".equipment", "must be a list"};
    std::array<bool, 30> seen{};
    for (size_t i = 0; i < rows.size(); ++i)
      ReadRow(rows[i], path + ".equipment[" + std::to_string(i) + "]", r, seen);
  }
  return r;
}

}  // namespace kolvar::json_fields

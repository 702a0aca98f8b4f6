#include "cli/json_interchange.h"

#include <array>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "form/load_design.h"
#include "model/cp437.h"

namespace kolvar {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kFormatVersion = 1;

// The byte fields from strictness to turret, by name, in record order.
template <typename Record>
auto ByteFields(Record& r) {
  using Byte = std::conditional_t<std::is_const_v<Record>, const uint8_t, uint8_t>;
  return std::array<std::pair<const char*, Byte*>, 25>{{
      {"strictness", &r.strictness},
      {"techBase", &r.techBase},
      {"tonnage", &r.tonnage},
      {"engineType", &r.engineType},
      {"structureType", &r.structureType},
      {"walkMP", &r.walkMP},
      {"lamGear", &r.lamGear},
      {"omniMech", &r.omniMech},
      {"reserved49", &r.reserved49},
      {"reserved50", &r.reserved50},
      {"heatSinkCount", &r.heatSinkCount},
      {"heatSinkType", &r.heatSinkType},
      {"armorHead", &r.armorHead},
      {"armorCenterTorso", &r.armorCenterTorso},
      {"armorCenterTorsoRear", &r.armorCenterTorsoRear},
      {"armorSideTorso", &r.armorSideTorso},
      {"armorSideTorsoRear", &r.armorSideTorsoRear},
      {"armorArm", &r.armorArm},
      {"armorLeg", &r.armorLeg},
      {"armorType", &r.armorType},
      {"bodyType", &r.bodyType},
      {"handActuators", &r.handActuators},
      {"lowerArmActuators", &r.lowerArmActuators},
      {"upperArmActuators", &r.upperArmActuators},
      {"turret", &r.turret},
  }};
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

bool AllZero(const uint8_t* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (bytes[i] != 0) return false;
  return true;
}

// CP437 bytes as UTF-8 text. The control bytes stay control characters (JSON writes them as
// \u00XX), so that every byte comes back as it was.
std::string ToUtf8(std::string_view cp437) {
  std::string text;
  for (const char c : cp437) {
    const auto byte = static_cast<uint8_t>(c);
    const char32_t u = byte < 32 || byte == 127 ? byte : Cp437ToUnicode(byte);
    if (u < 0x80) {
      text += static_cast<char>(u);
    } else if (u < 0x800) {
      text += static_cast<char>(0xC0 | (u >> 6));
      text += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      text += static_cast<char>(0xE0 | (u >> 12));
      text += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return text;
}

/// A field error: where it is and what is wrong.
struct FieldError {
  std::string path;
  std::string what;
};

// UTF-8 text as CP437 bytes; a character the PC set lacks is an error.
std::string FromUtf8(const std::string& text, const std::string& path) {
  std::string bytes;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<uint8_t>(text[i]);
    char32_t u = lead;
    int length = 1;
    if (lead >= 0xF0) {
      u = lead & 0x07;
      length = 4;
    } else if (lead >= 0xE0) {
      u = lead & 0x0F;
      length = 3;
    } else if (lead >= 0xC0) {
      u = lead & 0x1F;
      length = 2;
    }
    if (i + length > text.size()) throw FieldError{path, "is not valid UTF-8"};
    for (int k = 1; k < length; ++k) u = (u << 6) | (static_cast<uint8_t>(text[i + k]) & 0x3F);
    // Bytes 0..31 stand for themselves in a name, as typed on the PC.
    const std::optional<uint8_t> byte = UnicodeToCp437(u);
    if (!byte) throw FieldError{path, "holds a character the PC character set lacks"};
    bytes += static_cast<char>(*byte);
    i += static_cast<size_t>(length);
  }
  return bytes;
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
  computed["ruleMessage"] = ToUtf8(t.ruleMessage);
  return computed;
}

Json DesignToJson(const NumberedRecord& numbered, const DataTables& tables) {
  const MechRecord& r = numbered.record;
  Json design;
  design["record"] = numbered.number;
  const std::string name = r.Name();
  design["name"] = ToUtf8(name);
  if (r.nameLength != name.size()) design["nameLength"] = r.nameLength;
  const size_t tail = kMaxNameLength - name.size();
  if (!AllZero(r.nameChars.data() + name.size(), tail))
    design["nameTail"] = Hex(r.nameChars.data() + name.size(), tail);
  for (const auto& [key, field] : ByteFields(r)) design[key] = *field;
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
      row["item"] = ToUtf8(item->name);
    row["location"] = r.equipmentLocation[n];
    row["amount"] = amount.Value();
    if (Float48::FromDouble(amount.Value()) != amount)
      row["amountBytes"] = Hex(amount.bytes.data(), 6);
    rows.push_back(row);
  }
  design["equipment"] = rows;
  design["computed"] = ComputedInformation(r, tables);
  return design;
}

// ---------------------------------------------------------------- reading

int WholeNumber(const Json& value, const std::string& path, int low, int high) {
  if (!value.is_number_integer() && !value.is_number_unsigned())
    throw FieldError{path, "must be a whole number"};
  const int64_t n = value.get<int64_t>();
  if (n < low || n > high)
    throw FieldError{path, "must lie within " + std::to_string(low) + ".." + std::to_string(high)};
  return static_cast<int>(n);
}

std::vector<uint8_t> HexBytes(const Json& value, const std::string& path, size_t maxBytes) {
  if (!value.is_string()) throw FieldError{path, "must be a text of hexadecimal digits"};
  const std::string text = value.get<std::string>();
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
      throw FieldError{path + "." + key, "is not a field of an equipment row"};
  if (!row.contains("row")) throw FieldError{path + ".row", "is missing"};
  const int n = WholeNumber(row["row"], path + ".row", 1, kEquipmentRows) - 1;
  if (seen[n]) throw FieldError{path + ".row", "names a row given before"};
  seen[n] = true;
  if (row.contains("id"))
    r.equipmentId[n] = static_cast<int16_t>(WholeNumber(row["id"], path + ".id", -32768, 32767));
  if (row.contains("location"))
    r.equipmentLocation[n] =
        static_cast<uint8_t>(WholeNumber(row["location"], path + ".location", 0, 255));
  if (row.contains("amount")) {
    const Json& amount = row["amount"];
    if (!amount.is_number() || !std::isfinite(amount.get<double>()) ||
        std::fabs(amount.get<double>()) > 1.8e38)
      throw FieldError{path + ".amount", "must be a number"};
    r.equipmentAmount[n] = Float48::FromDouble(amount.get<double>());
  }
  if (row.contains("amountBytes")) {
    const std::vector<uint8_t> bytes = HexBytes(row["amountBytes"], path + ".amountBytes", 6);
    if (bytes.size() != 6) throw FieldError{path + ".amountBytes", "must hold exactly 6 bytes"};
    std::copy(bytes.begin(), bytes.end(), r.equipmentAmount[n].bytes.begin());
  }
}

MechRecord ReadDesign(const Json& design, const std::string& path) {
  if (!design.is_object()) throw FieldError{path, "must be an object"};
  MechRecord r;
  auto fields = ByteFields(r);
  for (const auto& [key, value] : design.items()) {
    const std::string at = path + "." + key;
    if (key == "record" || key == "computed") continue;  // information only
    if (key == "name") {
      if (!value.is_string()) throw FieldError{at, "must be a text"};
      const std::string bytes = FromUtf8(value.get<std::string>(), at);
      if (bytes.size() > kMaxNameLength) throw FieldError{at, "is longer than 40 characters"};
      r.SetName(bytes);
    } else if (key == "nameLength" || key == "nameTail" || key == "equipment") {
      // read below, once the name is known
    } else {
      const auto field = std::find_if(fields.begin(), fields.end(),
                                      [&name = key](const auto& f) { return name == f.first; });
      if (field == fields.end()) throw FieldError{at, "is not a field of a design"};
      *field->second = static_cast<uint8_t>(WholeNumber(value, at, 0, 255));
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

// Line and column of a byte offset, for a syntax error message.
std::string LineAndColumn(const std::string& text, size_t offset) {
  int line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::string ExportDesignsJson(const std::vector<NumberedRecord>& records,
                              const DataTables& tables) {
  Json document;
  document["format"] = "kolvar-designs";
  document["version"] = kFormatVersion;
  Json designs = Json::array();
  for (const NumberedRecord& record : records) designs.push_back(DesignToJson(record, tables));
  document["designs"] = designs;
  return document.dump(2) + "\n";
}

ImportResult ImportDesignsJson(const std::string& text) {
  ImportResult result;
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::parse_error& e) {
    result.error = "not valid JSON at " + LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": " +
                   std::string(e.what()).substr(std::string(e.what()).rfind(':') + 2);
    return result;
  }
  try {
    if (!document.is_object() || !document.contains("designs"))
      throw FieldError{"(top)", "must be an object with a \"designs\" list"};
    for (const auto& [key, value] : document.items())
      if (key != "format" && key != "version" && key != "designs")
        throw FieldError{key, "is not a field of the document"};
    if (document.contains("version") && document["version"] != kFormatVersion)
      throw FieldError{"version", "must be " + std::to_string(kFormatVersion)};
    const Json& designs = document["designs"];
    if (!designs.is_array()) throw FieldError{"designs", "must be a list"};
    for (size_t i = 0; i < designs.size(); ++i)
      result.records.push_back(ReadDesign(designs[i], "designs[" + std::to_string(i) + "]"));
  } catch (const FieldError& e) {
    result.records.clear();
    result.error = e.path + " " + e.what;
  }
  return result;
}

}  // namespace kolvar

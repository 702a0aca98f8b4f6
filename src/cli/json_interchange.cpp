#include "cli/json_interchange.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "base/cp437.h"
#include "form/load_design.h"

namespace kolvar {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kFormatVersion = 1;

// The largest row amount (tons) a document may give as a number: far beyond any design (100
// tons at most), small enough that a typing slip such as 1e30 is refused instead of stored.
constexpr double kMaxAmount = 1'000'000.0;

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

/// A field error: where it is and what is wrong.
struct FieldError {
  std::string path;
  std::string what;
};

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

// A member's path: "a.b" for a plain name, a["..."] (JSON-quoted, ASCII only) for any other,
// so that a key from the document never puts a control character into a message.
std::string Member(const std::string& path, const std::string& key) {
  const bool plain = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
  if (!plain) return path + "[" + Json(key).dump(-1, ' ', true) + "]";
  return path.empty() ? key : path + "." + key;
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
  computed["heatGenerated"] = t.heat.generated;
  computed["heatDissipated"] = t.heat.dissipated;
  computed["ruleMessage"] = Cp437ToUtf8(t.ruleMessage);
  return computed;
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
      row["item"] = Cp437ToUtf8(item->name);
    row["location"] = r.equipmentLocation[n];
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
      throw FieldError{Member(path, key), "is not a field of an equipment row"};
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

MechRecord ReadDesign(const Json& design, const std::string& path) {
  if (!design.is_object()) throw FieldError{path, "must be an object"};
  MechRecord r;
  auto fields = ByteFields(r);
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

// The parser's own message, with every byte outside printable ASCII written as \xNN: it
// quotes what it last read, which may be any byte of the document.
std::string PrintableMessage(std::string_view text) {
  std::string printable;
  for (const char c : text) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte >= 32 && byte < 127)
      printable += c;
    else
      printable += "\\x" + Hex(&byte, 1);
  }
  return printable;
}

// Reads a document only to follow where the parser is, so that a value the parser refuses
// (a number beyond the range of a double) can be named by its path.
class PathTracker final : public nlohmann::json_sax<Json> {
 public:
  /// The path of the value being read when the parser stopped; "(top)" for the document.
  const std::string& FailedPath() const { return failedPath_; }

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override {
    frames_.push_back({false, 0, {}});
    return true;
  }
  bool key(string_t& key) override {
    frames_.back().key = key;
    return true;
  }
  bool end_object() override { return End(); }
  bool start_array(std::size_t) override {
    frames_.push_back({true, 0, {}});
    return true;
  }
  bool end_array() override { return End(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    std::string path;
    for (const Frame& frame : frames_)
      path = frame.array ? path + "[" + std::to_string(frame.done) + "]" : Member(path, frame.key);
    failedPath_ = path.empty() ? "(top)" : path;
    return false;
  }

 private:
  struct Frame {
    bool array;
    size_t done;  // elements of an array read so far
    std::string key;
  };
  bool Value() {
    if (!frames_.empty()) ++frames_.back().done;
    return true;
  }
  bool End() {
    frames_.pop_back();
    return Value();
  }

  std::vector<Frame> frames_;
  std::string failedPath_ = "(top)";
};

}  // namespace

DesignsJsonWriter::DesignsJsonWriter(std::ostream& out, const DataTables& tables)
    : out_(out), tables_(tables) {
  // The document's head as Json::dump(2) writes it: its members in order, the list open.
  out_ << "{\n  \"format\": " << Json("kolvar-designs").dump()
       << ",\n  \"version\": " << Json(kFormatVersion).dump() << ",\n  \"designs\": [";
}

void DesignsJsonWriter::Add(const NumberedRecord& record) {
  // One design as dump(2) writes an element of the list: on a line of its own, indented by
  // two levels (no JSON text holds a raw line end, so every one starts a line).
  const std::string design = DesignToJson(record, tables_).dump(2);
  out_ << (written_ == 0 ? "\n    " : ",\n    ");
  size_t from = 0;
  for (size_t end = design.find('\n'); end != std::string::npos; end = design.find('\n', from)) {
    out_.write(design.data() + from, static_cast<std::streamsize>(end + 1 - from));
    out_ << "    ";
    from = end + 1;
  }
  out_.write(design.data() + from, static_cast<std::streamsize>(design.size() - from));
  ++written_;
}

void DesignsJsonWriter::End() { out_ << (written_ == 0 ? "]\n}\n" : "\n  ]\n}\n"); }

std::string ExportDesignsJson(const std::vector<NumberedRecord>& records,
                              const DataTables& tables) {
  std::ostringstream text;
  DesignsJsonWriter writer(text, tables);
  for (const NumberedRecord& record : records) writer.Add(record);
  writer.End();
  return std::move(text).str();
}

ImportResult ImportDesignsJson(const std::string& text) {
  ImportResult result;
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::parse_error& e) {
    const std::string what = e.what();
    result.error = "not valid JSON at " + LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": " +
                   PrintableMessage(what.substr(what.rfind(':') + 2));
    return result;
  } catch (const Json::out_of_range&) {
    // A number beyond the range of a double: no field can hold it.
    PathTracker tracker;
    Json::sax_parse(text, &tracker);
    result.error = tracker.FailedPath() + " is a number too large to hold";
    return result;
  } catch (const Json::exception& e) {
    result.error = "not valid JSON: " + PrintableMessage(e.what());
    return result;
  }
  try {
    if (!document.is_object() || !document.contains("designs"))
      throw FieldError{"(top)", "must be an object with a \"designs\" list"};
    for (const auto& [key, value] : document.items())
      if (key != "format" && key != "version" && key != "designs")
        throw FieldError{Member("", key), "is not a field of the document"};
    if (document.contains("version") &&
        (!document["version"].is_number_integer() || document["version"] != kFormatVersion))
      throw FieldError{"version", "must be " + std::to_string(kFormatVersion)};
    const Json& designs = document["designs"];
    if (!designs.is_array()) throw FieldError{"designs", "must be a list"};
    for (size_t i = 0; i < designs.size(); ++i)
      result.records.push_back(ReadDesign(designs[i], "designs[" + std::to_string(i) + "]"));
  } catch (const FieldError& e) {
    result.records.clear();
    result.error = e.path + " " + e.what;
  } catch (const Json::exception& e) {
    result.records.clear();
    result.error = PrintableMessage(e.what());
  }
  return result;
}

}  // namespace kolvar

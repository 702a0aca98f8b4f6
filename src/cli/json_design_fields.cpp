/*
 * Maps one design record to a JSON object and back, with one table of byte fields serving both
 * directions. Writing adds raw hex or the raw count where the readable value would not give the
 * stored bytes back. Reading follows parser events: Begin resets the state, Open and Close keep a
 * stack of contexts by which Value sorts a member into the design or its current row, and Finish
 * checks the name members and hands over the result. A bad field is thrown as a FieldError and
 * caught at these entry points, where it becomes the design's single error text; later values are
 * then ignored.
 */
#include "cli/json_design_fields.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>
#include <unordered_map>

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
  // Indexed by the byte's value, so the order of the texts is part of the mapping.
  ChoiceTexts names;
};

// Without choices ByteValue writes the number, and NamedByte refuses a text as not being a whole
// number.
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
  // For "  LT " the first non-blank is at 2 and the last at 3, so 3 + 1 - 2 = 2 characters remain.
  return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // Folds only A to Z ('A' is 65, 65 + 32 = 97 is 'a'), whatever the locale; other bytes
           // must match exactly.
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
  computed["heatGenerated"] = t.heat.generated;
  computed["heatDissipated"] = t.heat.dissipated;
  computed["ruleMessage"] = Cp437ToUtf8(t.ruleMessage);
  return computed;
}

// ---------------------------------------------------------------- reading

int WholeNumber(const Json& value, const std::string& path, int low, int high) {
  // Tests the JSON type, not the value: 3.0 is a floating-point number and is refused.
  if (!value.is_number_integer()) throw FieldError{path, "must be a whole number"};
  // An unsigned value is compared as such: 2^64 - 1 must not pass as -1.
  const bool inRange = value.is_number_unsigned()
                           ? value.get<uint64_t>() <= static_cast<uint64_t>(std::max(high, 0)) &&
                                 value.get<uint64_t>() >= static_cast<uint64_t>(std::max(low, 0))
                           : value.get<int64_t>() >= low && value.get<int64_t>() <= high;
  if (!inRange)
    throw FieldError{path, "must lie within " + std::to_string(low) + ".." + std::to_string(high)};
  // The value lies between two ints by now, so neither conversion can lose anything. With low at
  // -32768 an unsigned 5 was compared with 0 and high, as it cannot be negative.
  return static_cast<int>(value.get<int64_t>());
}

/// A byte given by its name (any letter case, blanks around it ignored) or as a number.
uint8_t NamedByte(const Json& value, const std::string& path, ChoiceTexts names) {
  // Numbers beyond the list of choices pass as well, which lets a byte without a name survive
  // writing and reading.
  if (names.empty() || !value.is_string())
    return static_cast<uint8_t>(WholeNumber(value, path, 0, 255));
  const std::string& text = value.get_ref<const std::string&>();
  // The first match wins, so of choices that trim to the same text the lowest index is taken; an
  // empty text matches a blank choice.
  for (size_t i = 0; i < names.size(); ++i)
    if (SameIgnoringCase(Trimmed(text), Trimmed(names[i]))) return static_cast<uint8_t>(i);
  // Each separator also opens the quote that the end of the expression closes: three choices read
  // "A", "B" or "C".
  std::string choices;
  for (size_t i = 0; i < names.size(); ++i)
    choices += (i == 0                  ? "\""
                : i + 1 == names.size() ? " or \""
                                        : ", \"") +
               std::string(Trimmed(names[i])) + "\"";
  throw FieldError{path, "must be " + choices + " (or a number 0..255)"};
}

std::vector<uint8_t> HexBytes(const Json& value, const std::string& path, size_t maxBytes) {
  if (!value.is_string()) throw FieldError{path, "must be a text of hexadecimal digits"};
  const std::string& text = value.get_ref<const std::string&>();
  // An empty text passes and gives no bytes; a caller that needs an exact count checks it
  // afterwards.
  if (text.size() % 2 != 0 || text.size() / 2 > maxBytes)
    throw FieldError{path,
                     "must hold at most " + std::to_string(maxBytes) + " bytes as hex digit pairs"};
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < text.size(); i += 2) {
    const std::string pair = text.substr(i, 2);
    // Checked before std::stoi, which would take "+5" or " 5" as a number and throws exceptions of
    // its own for text it cannot read.
    if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
      throw FieldError{path, "must hold only hexadecimal digits"};
    bytes.push_back(static_cast<uint8_t>(std::stoi(pair, nullptr, 16)));
  }
  return bytes;
}

/// The byte field of a key, or nullptr.
const ByteField* ByteFieldOf(const std::string& key) {
  // Built at the first call and kept until the process ends. The keys view the literals of
  // kByteFields and the values point at its elements, so the table must outlive the map and stay
  // in place.
  static const auto* const kByKey = [] {
    auto* byKey = new std::unordered_map<std::string_view, const ByteField*>;
    for (const ByteField& field : kByteFields) byKey->emplace(field.key, &field);
    return byKey;
  }();
  const auto found = kByKey->find(key);
  return found == kByKey->end() ? nullptr : found->second;
}

}  // namespace

std::string Member(const std::string& path, const std::string& key) {
  // The test for an empty key is needed because all_of is true of no characters; such a key is
  // shown as [""].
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
    // High half first: 0xA7 gives index 10, 'a', then index 7, '7'.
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
  // Written only when the stored count is not the length of the name, so that the reader can put
  // the odd byte back.
  if (r.nameLength != name.size()) design["nameLength"] = r.nameLength;
  // Bytes behind the name may hold old text. A name of full length leaves a tail of 0, for which
  // AllZero is true, and no member is written.
  const size_t tail = kMaxNameLength - name.size();
  if (!AllZero(r.nameChars.data() + name.size(), tail))
    design["nameTail"] = Hex(r.nameChars.data() + name.size(), tail);
  for (const ByteField& field : kByteFields)
    design[field.key] = ByteValue(r.*field.member, field.names);
  Json rows = Json::array();
  const EquipmentList& list = tables.equipment.ForTechBase(r.techBase);
  for (int n = 0; n < kEquipmentRows; ++n) {
    const Float48& amount = r.equipmentAmount[n];
    // Compares the amount's raw bytes, not its value, so a row is left out only when nothing in it
    // is set. The kept rows carry their number, since their place in the list no longer tells it.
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
    // The hex is added when converting the number back would give other bytes. EndRow applies it
    // after the amount, so the exact bytes win.
    if (!plainAmount || Float48::FromDouble(amount.Value()) != amount)
      row["amountBytes"] = Hex(amount.bytes.data(), 6);
    rows.push_back(row);
  }
  design["equipment"] = rows;
  // Comes from a loaded copy, whereas the members above show the record as stored.
  design["computed"] = ComputedInformation(r, tables);
  return design;
}

void DesignBuilder::Begin(size_t index) {
  // Clears what an earlier design left behind, its error included; row_ is reset in Open instead,
  // when a row begins.
  path_ = "designs[" + std::to_string(index) + "]";
  record_ = MechRecord{};
  contexts_.clear();
  seen_.fill(false);
  name_.reset();
  nameLength_.reset();
  nameTail_.reset();
  itemNames_.clear();
  error_.clear();
}

void DesignBuilder::Value(const std::string& key, size_t element, Json&& value) {
  if (!error_.empty()) return;
  try {
    if (contexts_.empty()) throw FieldError{path_, "must be an object"};
    switch (contexts_.back()) {
      case Context::Design:
        DesignMember(key, std::move(value));
        break;
      case Context::Equipment:
        throw FieldError{RowPath(element), "must be an object"};
      case Context::Row:
        RowMember(key, std::move(value));
        break;
      case Context::Skip:
        break;
    }
  } catch (const FieldError& e) {
    error_ = e.path + " " + e.what;
  }
}

void DesignBuilder::Open(const std::string& key, size_t element, bool array) {
  // Skip holds unless a branch finds a container it knows, so the contents of "computed" or of a
  // refused member are passed over.
  Context next = Context::Skip;
  try {
    if (!error_.empty()) {
      // passed over up to the design's end
    } else if (contexts_.empty()) {
      if (array) throw FieldError{path_, "must be an object"};
      next = Context::Design;
    } else if (contexts_.back() == Context::Design) {
      if (key == "equipment") {
        if (!array) throw FieldError{path_ + ".equipment", "must be a list"};
        next = Context::Equipment;
      } else if (key != "record" && key != "computed") {
        // No other field holds a list or an object: refused with the field's own message.
        DesignMember(key, array ? Json::array() : Json::object());
      }
    } else if (contexts_.back() == Context::Equipment) {
      if (array) throw FieldError{RowPath(element), "must be an object"};
      row_ = RowValues{};
      // Kept because Close gets no element number, and EndRow needs one for the path in its
      // messages.
      row_.element = element;
      next = Context::Row;
    } else if (contexts_.back() == Context::Row && key != "item") {
      // RowMember stores the empty container like a value, and EndRow then refuses it by its type,
      // unless a later duplicate has replaced it.
      RowMember(key, array ? Json::array() : Json::object());
    }
  } catch (const FieldError& e) {
    error_ = e.path + " " + e.what;
  }
  // Pushed after an error too: each Close must find the entry of its own Open, and InDesign must
  // turn false just when the design ends.
  contexts_.push_back(next);
}

void DesignBuilder::Close() {
  const Context closed = contexts_.back();
  contexts_.pop_back();
  // A row is checked only once it is complete, as its members may come in any order, "row" itself
  // last.
  if (closed != Context::Row || !error_.empty()) return;
  try {
    EndRow();
  } catch (const FieldError& e) {
    error_ = e.path + " " + e.what;
  }
}

void DesignBuilder::Finish(JsonDesign& design) {
  if (error_.empty()) {
    try {
      EndDesign();
    } catch (const FieldError& e) {
      error_ = e.path + " " + e.what;
    }
  }
  design.error = std::move(error_);
  // Handed over even with an error, when it may be partly filled, so the receiver must look at
  // error first.
  design.record = record_;
  design.itemNames = std::move(itemNames_);
}

std::string DesignBuilder::RowPath(size_t element) const {
  return path_ + ".equipment[" + std::to_string(element) + "]";
}

void DesignBuilder::DesignMember(const std::string& key, Json&& value) {
  // A member given twice counts as given last.
  if (key == "record" || key == "computed") return;  // information only
  // The three name members are only kept here and checked in EndDesign, because tail and count
  // depend on a name that may come after them.
  if (key == "name") {
    name_ = std::move(value);
  } else if (key == "nameLength") {
    nameLength_ = std::move(value);
  } else if (key == "nameTail") {
    nameTail_ = std::move(value);
  } else if (key == "equipment") {
    throw FieldError{path_ + ".equipment", "must be a list"};
  } else {
    const ByteField* field = ByteFieldOf(key);
    if (field == nullptr) throw FieldError{Member(path_, key), "is not a field of a design"};
    try {
      // The empty path is filled in by the handler below. The byte is stored at once, so a later
      // duplicate simply overwrites it.
      record_.*field->member = NamedByte(value, {}, field->names);
    } catch (FieldError& e) {
      e.path = Member(path_, key);  // made only when it is needed
      throw;
    }
  }
}

void DesignBuilder::RowMember(const std::string& key, Json&& value) {
  if (key == "row")
    row_.row = std::move(value);
  else if (key == "id")
    row_.id = std::move(value);
  else if (key == "location")
    row_.location = std::move(value);
  else if (key == "amount")
    row_.amount = std::move(value);
  else if (key == "amountBytes")
    row_.amountBytes = std::move(value);
  else if (key == "item")  // the item's name is there for the reader; the id counts
    row_.item = std::move(value);
  else
    throw FieldError{Member(RowPath(row_.element), key), "is not a field of an equipment row"};
}

void DesignBuilder::EndRow() {
  // Each error names its field below the row; the row's path is made only for a message.
  try {
    if (!row_.row) throw FieldError{".row", "is missing"};
    // Rows count from 1 in the document and from 0 in the record; the range check keeps n a valid
    // index for seen_ and the record's arrays.
    const int n = WholeNumber(*row_.row, ".row", 1, kEquipmentRows) - 1;
    if (seen_[n]) throw FieldError{".row", "names a row given before"};
    seen_[n] = true;
    MechRecord& r = record_;
    if (row_.id)
      r.equipmentId[n] = static_cast<int16_t>(WholeNumber(*row_.id, ".id", -32768, 32767));
    if (row_.location)
      r.equipmentLocation[n] = NamedByte(*row_.location, ".location", kLocationTexts);
    if (row_.amount) {
      if (!row_.amount->is_number()) throw FieldError{".amount", "must be a number"};
      const double tons = row_.amount->get<double>();
      // Negated rather than written with >, so that a NaN, for which every comparison is false,
      // would be refused too.
      if (!(std::fabs(tons) <= kMaxAmount))
        throw FieldError{".amount", "must lie within -1000000..1000000 tons"};
      r.equipmentAmount[n] = Float48::FromDouble(tons);
    }
    if (row_.amountBytes) {
      const std::vector<uint8_t> bytes = HexBytes(*row_.amountBytes, ".amountBytes", 6);
      // HexBytes sets only the upper limit; a shorter text would overwrite just part of the
      // amount.
      if (bytes.size() != 6) throw FieldError{".amountBytes", "must hold exactly 6 bytes"};
      std::copy(bytes.begin(), bytes.end(), r.equipmentAmount[n].bytes.begin());
    }
    // Stored with the index from 0. An item that is not a text is ignored, since the id alone
    // decides.
    if (row_.item && row_.item->is_string())
      itemNames_.emplace_back(n, std::move(row_.item->get_ref<std::string&>()));
  } catch (FieldError& e) {
    e.path = RowPath(row_.element) + e.path;
    throw;
  }
}

void DesignBuilder::EndDesign() {
  // The name first of the rest: its length decides where the tail goes.
  MechRecord& r = record_;
  if (!name_) throw FieldError{path_ + ".name", "is missing"};
  if (!name_->is_string()) throw FieldError{path_ + ".name", "must be a text"};
  const std::string bytes = FromUtf8(name_->get_ref<const std::string&>(), path_ + ".name");
  // Counted after conversion, one byte a character: "é" counts 1 here, though it takes two bytes
  // in UTF-8.
  if (bytes.size() > kMaxNameLength)
    throw FieldError{path_ + ".name", "is longer than 40 characters"};
  r.SetName(bytes);
  const size_t length = r.nameLength;
  if (nameTail_) {
    // After a name of 10 characters at most 40 - 10 = 30 bytes, or 60 digits, may follow, so name
    // and tail together keep to kMaxNameLength.
    const std::vector<uint8_t> tail =
        HexBytes(*nameTail_, path_ + ".nameTail", kMaxNameLength - length);
    std::copy(tail.begin(), tail.end(), r.nameChars.begin() + static_cast<long>(length));
  }
  if (nameLength_) {
    const int raw = WholeNumber(*nameLength_, path_ + ".nameLength", 0, 255);
    // A count that could be a real length must agree with the name; a larger one is kept as the
    // raw byte. For a name of 10 characters 10 and 200 pass and 12 is refused.
    if (raw <= kMaxNameLength && static_cast<size_t>(raw) != length)
      throw FieldError{path_ + ".nameLength", "differs from the name's length"};
    r.nameLength = static_cast<uint8_t>(raw);
  }
}

}  // namespace kolvar::json_fields

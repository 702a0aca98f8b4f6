#pragma once
// One design as a JSON value and back: the mapping the document writer and the streaming
// reader share. Internal to the JSON interchange (json_interchange.h is its interface).

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "model/mech_record.h"
#include "model/tables.h"

namespace kolvar {

struct JsonDesign;
struct NumberedRecord;

namespace json_fields {

using Json = nlohmann::ordered_json;

/// The format version written; documents of every version up to it are read.
constexpr int kFormatVersion = 2;

/// A field error: where it is and what is wrong.
struct FieldError {
  std::string path;
  std::string what;
};

/// A member's path: "a.b" for a plain name, a["..."] (JSON-quoted, ASCII only) for any other,
/// so that a key from the document never puts a control character into a message.
std::string Member(const std::string& path, const std::string& key);

/// Bytes as lower-case hexadecimal digit pairs.
std::string Hex(const uint8_t* bytes, size_t count);

/// The design as the document holds it: names where a person reads names, every byte of the
/// record recoverable, the totals of LoadDesign as information.
Json DesignToJson(const NumberedRecord& numbered, const DataTables& tables);

/// Builds the record of one design from the parser's events, so that no design is ever held
/// as a document value. Each choice field and row location takes its choice text (any letter
/// case) or its number; a member given twice counts as given last. After the first bad field
/// the rest of the design is passed over, and Finish names that field's path.
class DesignBuilder {
 public:
  /// A design begins: the value at `index` of the "designs" list.
  void Begin(size_t index);
  /// A plain value: the member `key` of the object that holds it, or element `element` of the
  /// list; the design itself when no container of it is open.
  void Value(const std::string& key, size_t element, Json&& value);
  /// A list (`array`) or an object opens, as a member or element as for Value.
  void Open(const std::string& key, size_t element, bool array);
  /// The container opened last closes.
  void Close();
  /// Whether a container of the design is still open.
  bool InDesign() const { return !contexts_.empty(); }
  /// Once the design's value has ended: its record and item texts, or its error.
  void Finish(JsonDesign& design);

 private:
  enum class Context : uint8_t { Design, Equipment, Row, Skip };
  struct RowValues {
    size_t element = 0;
    std::optional<Json> row, id, location, amount, amountBytes, item;
  };
  std::string RowPath(size_t element) const;
  void DesignMember(const std::string& key, Json&& value);
  void RowMember(const std::string& key, Json&& value);
  void EndRow();
  void EndDesign();

  std::string path_;  // "designs[3]"
  MechRecord record_;
  std::vector<Context> contexts_;
  std::array<bool, kEquipmentRows> seen_{};
  RowValues row_;
  std::optional<Json> name_, nameLength_, nameTail_;
  std::vector<std::pair<int, std::string>> itemNames_;
  std::string error_;
};

}  // namespace json_fields
}  // namespace kolvar

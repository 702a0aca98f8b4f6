#pragma once
// One design as a JSON value and back: the mapping the document writer and the streaming
// reader share. Internal to the JSON interchange (json_interchange.h is its interface).

#include <nlohmann/json.hpp>
#include <string>

#include "model/mech_record.h"
#include "model/tables.h"

namespace kolvar {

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

/// The record of a design value; throws FieldError naming the field's path below `path`.
/// Each choice field and row location takes its choice text (any letter case) or its number.
MechRecord ReadDesign(const Json& design, const std::string& path);

}  // namespace json_fields
}  // namespace kolvar

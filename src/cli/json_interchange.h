#pragma once
// Designs as JSON text: every record field by name, so that designs can be kept in version
// control, shared as text, edited by hand and read back byte for byte. Where a person reads a
// name the document holds it (the tech base "Clan", the engine "XL Engine", the location
// "RT", each row's item name beside its id); the reader takes the name or the number.
//
//   DesignsJsonWriter writer(out, tables);           // a document of any size, design by design
//   for (...) writer.Add({number, record});
//   writer.End();
//
//   ReadDesignsJson(chunks, [&](JsonDesign&& d) { ...; return true; });  // one design at a time

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "model/mech_record.h"
#include "model/tables.h"

namespace kolvar {

/// One record of an index file with its number.
struct NumberedRecord {
  int number = 0;
  MechRecord record;
};

/// The JSON document of the records: each with its fields, the name bytes beyond its length
/// and every raw byte that a plain value would not give back, plus the computed totals and the
/// rule message as read-only information.
std::string ExportDesignsJson(const std::vector<NumberedRecord>& records, const DataTables& tables);

/// Writes the document of ExportDesignsJson one design at a time, so that the designs of a
/// whole file are never held at once: the head when made, Add for each record in order, End.
/// The bytes are those ExportDesignsJson gives for the same records. The stream and the tables
/// must outlive the writer.
class DesignsJsonWriter {
 public:
  DesignsJsonWriter(std::ostream& out, const DataTables& tables);
  void Add(const NumberedRecord& record);
  void End();

 private:
  std::ostream& out_;
  const DataTables& tables_;
  int written_ = 0;
};

/// Where a streamed document comes from: fills `buffer` with up to `capacity` bytes and returns
/// how many it gave, 0 at the end (a reader that fails ends the text; its caller knows why).
using JsonChunkReader = std::function<size_t(char* buffer, size_t capacity)>;

/// One design of a document, read: its place in the "designs" list and its record, or the
/// path of the bad field and what is wrong with it (the design is then refused).
struct JsonDesign {
  size_t index = 0;
  std::string path;  // "designs[3]"
  MechRecord record;
  std::string error;  // empty when the record is the design's
  /// Each row's "item" text as the document gives it (UTF-8), by row index from 0: the id
  /// counts, so a reader can tell the user where the two disagree.
  std::vector<std::pair<int, std::string>> itemNames;
};

/// The most text one design (or what stands between two) may take: far beyond any design
/// written by hand or by the export (some 2 KB), so that a document's memory stays bounded.
inline constexpr size_t kMaxJsonDesignBytes = size_t{1} << 20;

/// Reads a document one design at a time, handing each to `take` as soon as its closing brace
/// is read; no more than one design is held. Returns "" when the whole document was read, else
/// why the document is refused: not JSON (line and column), a number beyond a double, a value
/// nested deeper than any field of the format, a design longer than kMaxJsonDesignBytes, a
/// wrong or unknown field of the document itself (all naming the field's path). The designs
/// taken before such an error belong to a refused document. `take` returns false to stop the
/// reading there (the result is then "": the caller knows why it stopped).
using JsonDesignTaker = std::function<bool(JsonDesign&&)>;
std::string ReadDesignsJson(const JsonChunkReader& read, const JsonDesignTaker& take);

/// The records of a JSON document; on a syntax error or a bad field, nothing and a message that
/// names the position (line and column, or the path of the field).
struct ImportResult {
  std::vector<MechRecord> records;
  std::string error;  // empty on success
};
ImportResult ImportDesignsJson(const std::string& text);

}  // namespace kolvar

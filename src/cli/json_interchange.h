#pragma once
// Designs as JSON text: every record field by name, so that designs can be kept in version
// control, shared as text and read back byte for byte.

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

/// The records of a JSON document; on a syntax error or a bad field, nothing and a message that
/// names the position (byte offset, or the path of the field).
struct ImportResult {
  std::vector<MechRecord> records;
  std::string error;  // empty on success
};
ImportResult ImportDesignsJson(const std::string& text);

}  // namespace kolvar

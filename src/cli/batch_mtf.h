#pragma once
// The batch side of the MTF interchange: --import-mtf reads MTF files into designs, and
// --export-mtf writes designs as MTF files. The mapping itself is in interchange/.

#include <ostream>
#include <string>
#include <vector>

#include "cli/record_stream.h"
#include "interchange/mtf_names.h"
#include "model/mech_record.h"
#include "model/tables.h"
#include "storage/index_file.h"

namespace kolvar {

/// Exit codes of the MTF commands: every design crossed unchanged; one was changed or
/// refused (the rest crossed); a usage or file error (nothing written).
constexpr int kMtfUnchanged = 0;
constexpr int kMtfChanged = 1;
constexpr int kMtfFileError = 2;

/// Reads MTFNAMES (found as ENGINES and WEAPONS are); false, with a message on `err`, when it
/// cannot.
bool LoadMtfNamesFile(MtfNames& names, std::ostream& err);

/// The designs of MTF files read for an import.
struct MtfImportRun {
  std::vector<RawRecord> records;  // the accepted designs, in file order, as they are written
  size_t accepted = 0;             // how many were accepted (kept or not)
  int status = kMtfUnchanged;
};
/// Reads each path: a file, or a directory walked (with its subdirectories) for files ending
/// in ".mtf" in any letter case, in name order. A refusal or a change is one line on `err`
/// naming the file. A path that cannot be read ends the run with kMtfFileError. Without
/// `keep` (a dry run) the accepted designs are counted, not kept.
MtfImportRun ReadMtfDesigns(const std::vector<std::string>& paths, const DataTables& tables,
                            const MtfNames& names, std::ostream& err, bool keep = true);

/// Appends the records to the index file `target` (made when missing) in one write, all or
/// none, under the file's lock and identity checks; kMtfFileError with a message when it
/// cannot (a file made for it and left empty is removed again), else kMtfUnchanged.
int AppendMtfDesigns(const std::vector<RawRecord>& records, const std::string& target,
                     std::ostream& err);

/// What --export-mtf writes: records first..last of the stream, to `outDir` ("-": standard
/// output, one blank line between designs), replacing existing files only with `force`.
struct MtfExportRequest {
  int first = 0;
  int last = -1;  // inclusive
  std::string outDir;
  bool force = false;
};
int ExportMtfDesigns(RecordStream& records, const MtfExportRequest& request,
                     const DataTables& tables, const MtfNames& names, std::ostream& out,
                     std::ostream& err);

}  // namespace kolvar

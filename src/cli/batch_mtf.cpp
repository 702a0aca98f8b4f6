/*
 * Moves designs between MTF text files and index files. An import runs in two steps:
 * ReadMtfDesigns turns the files under the given paths into record bytes in memory, and
 * AppendMtfDesigns then puts those bytes in an index file, so a file error while reading leaves
 * the index untouched. An export takes a range of records, loads each into a full design and
 * writes its text to a stream or to one file per design. Both directions use the names that
 * LoadMtfNamesFile fills. Messages go to err and results come back as the kMtf exit codes.
 */
#include "cli/batch_mtf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <set>
#include <system_error>

#include "base/cp437.h"
#include "base/file_io.h"
#include "cli/batch_text.h"
#include "form/load_design.h"
#include "interchange/mtf_import.h"
#include "interchange/mtf_writer.h"
#include "storage/data_files.h"

namespace kolvar {

namespace {

namespace fs = std::filesystem;

// The MTF files a path names, in name order; an error text when the path cannot be read.
std::string CollectFiles(const std::string& path, std::vector<std::string>& files) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error) return "cannot open " + path + ": " + error.message();
  if (!fs::is_directory(status)) {
    files.push_back(path);
    return {};
  }
  std::vector<std::string> found;
  fs::recursive_directory_iterator walk(path, error);
  // A failure to open the directory or to step further sets error and ends the loop; it is
  // reported below, so a partly walked directory is never taken for a whole one.
  for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
    const fs::directory_entry& entry = *walk;
    // Kept apart from error: an entry whose type cannot be read is passed over and does not end
    // the walk.
    std::error_code typeError;
    if (entry.is_regular_file(typeError) && NamesMtfFile(entry.path().filename().string()))
      found.push_back(entry.path().string());
  }
  if (error) return "cannot read the directory " + path + ": " + error.message();
  if (found.empty()) return "no file ending in .mtf in " + path;
  // The walk has no defined order, so each directory's files are sorted by full path. The paths
  // themselves keep the order given: "b" and then "a" lists all of b's files before a's.
  std::sort(found.begin(), found.end());
  if (files.empty()) {
    files = std::move(found);
  } else {
    files.insert(files.end(), std::make_move_iterator(found.begin()),
                 std::make_move_iterator(found.end()));
  }
  return {};
}

// Writes a new file whole under `target`: the bytes go to a temporary file beside it, which
// then takes the name (with `replace`, over an existing file; without, only where none is), so
// no reader ever sees a part of it. 0, or the errno of the failure.
int WriteNewFile(const std::string& target, std::string_view bytes, bool replace) {
  std::string temp;
  const int fd = CreateTemporaryFileBeside(target, 0666, temp);
  if (fd < 0) return errno;
  int error = WriteAll(fd, bytes);
  // Closing can report a write that failed late, so it counts as a failure too, but an earlier
  // error is the one kept.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0) {
    // rename replaces an existing target in one step. link fails with EEXIST when the name is
    // taken, so without replace a file that appeared after the caller's own check is still not
    // overwritten. The link leaves a second name for the same file, which the unlink below
    // removes; after a rename that unlink finds nothing, and its result is ignored.
    if (replace) {
      if (::rename(temp.c_str(), target.c_str()) != 0) error = errno;
    } else if (::link(temp.c_str(), target.c_str()) != 0) {
      error = errno;
    }
  }
  ::unlink(temp.c_str());
  return error;
}

}  // namespace

bool LoadMtfNamesFile(MtfNames& names, std::ostream& err) {
  const auto path = FindDataFile("MTFNAMES");
  // This text is printed only when no path was found; otherwise LoadMtfNames is handed the string
  // for its own message.
  std::string error = "cannot find MTFNAMES (the MTF names of the equipment)";
  if (!path || !LoadMtfNames(*path, names, error)) {
    err << "kolvar: " << error << "\n";
    return false;
  }
  return true;
}

MtfImportRun ReadMtfDesigns(const std::vector<std::string>& paths, const DataTables& tables,
                            const MtfNames& names, std::ostream& err, bool keep) {
  MtfImportRun run;
  std::vector<std::string> files;
  for (const std::string& path : paths) {
    if (std::string error = CollectFiles(path, files); !error.empty()) {
      err << "kolvar: " << error << "; nothing was appended\n";
      run.status = kMtfFileError;
      // Designs accepted from earlier files are dropped, so the caller has none to append.
      run.records.clear();
      return run;
    }
  }
  for (const std::string& file : files) {
    const Result<std::string> text = ReadWholeFile(file, kMaxTextFileBytes);
    if (!text) {
      err << "kolvar: cannot open " << file << ": " << text.Error().reason
          << "; nothing was appended\n";
      run.status = kMtfFileError;
      run.records.clear();
      return run;
    }
    const MtfImport imported = ImportMtf(*text, tables, names);
    if (!imported.Accepted()) {
      err << file << ": refused: " << imported.refusal << "\n";
      // A refusal skips only this file. The status is never set back, so one refused or changed
      // file marks the whole run.
      run.status = kMtfChanged;
      continue;
    }
    for (const std::string& change : imported.changes) err << file << ": " << change << "\n";
    if (!imported.changes.empty()) run.status = kMtfChanged;
    ++run.accepted;
    if (keep) run.records.push_back(RecordBytes(imported.record));
  }
  return run;
}

int AppendMtfDesigns(const std::vector<RawRecord>& records, const std::string& target,
                     std::ostream& err) {
  IndexFile file;
  auto opened = file.Open(target, IndexAccess::ReadWrite);
  if (!opened) {
    err << "kolvar: " << opened.Error().Text() << "; nothing was appended\n";
    return kMtfFileError;
  }
  if (!opened.Value().undoneAppend.empty())
    err << "kolvar: " << opened.Value().undoneAppend << "\n";
  if (auto appended = file.AppendRecords(records); !appended) {
    // Only a file that this call created and that still holds no record is removed; an index that
    // was there before stays, even when empty.
    if (!opened.Value().existed && file.RecordCount() == 0) ::unlink(file.Path().c_str());
    err << "kolvar: " << appended.Error().Text() << "\n";
    return kMtfFileError;
  }
  const size_t count = records.size();
  err << "kolvar: appended " << count << (count == 1 ? " design" : " designs") << " to " << target
      << " (now " << file.RecordCount() << (file.RecordCount() == 1 ? " record)\n" : " records)\n");
  // Speaks for the append alone: changes and refusals found while reading are in
  // MtfImportRun::status, which the caller has to take into account.
  return kMtfUnchanged;
}

int ExportMtfDesigns(IndexStream& records, const MtfExportRequest& request,
                     const DataTables& tables, const MtfNames& names, std::ostream& out,
                     std::ostream& err) {
  const bool toOutput = request.outDir == "-";
  if (!toOutput) {
    std::error_code error;
    if (!fs::is_directory(request.outDir, error)) {
      if (fs::exists(request.outDir, error)) {
        err << "kolvar: " << request.outDir << " is not a directory; nothing was written\n";
        return kMtfFileError;
      }
      // Makes the last directory of the path only; a missing parent is an error.
      if (!fs::create_directory(request.outDir, error)) {
        err << "kolvar: cannot create the directory " << request.outDir << ": " << error.message()
            << "; nothing was written\n";
        return kMtfFileError;
      }
    }
  }
  // The file names first, so that a name in the way stops the export before a file is
  // written; then one design at a time, so that no more than one text is held.
  std::vector<std::string> paths;
  MechRecord record;
  if (!toOutput) {
    std::set<std::string> usedNames;  // lower case: names differing in case only are one name
    for (int n = request.first; n <= request.last; ++n) {
      if (Status read = records.Read(n, record); !read) {
        err << "kolvar: " << BatchText(read.Error()) << "\n";
        return kMtfFileError;
      }
      const std::string stem = MtfFileStem(record.NameView());
      std::string name = stem + ".mtf";
      // The stems "Rook", "rook" and "Rook" give Rook.mtf, rook-2.mtf and Rook-3.mtf.
      for (int k = 2; usedNames.count(LowerAscii(name)) != 0; ++k)
        name = stem + "-" + std::to_string(k) + ".mtf";
      usedNames.insert(LowerAscii(name));
      paths.push_back((fs::path(request.outDir) / name).string());
    }
    if (!request.force) {
      bool blocked = false;
      // Goes through all the paths before stopping, so one run names every file in the way. lstat
      // does not follow links, so a dangling symbolic link counts as existing too.
      for (const std::string& path : paths) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0) {
          err << "kolvar: " << path << " exists; --force replaces it\n";
          blocked = true;
        }
      }
      if (blocked) {
        err << "kolvar: nothing was written\n";
        return kMtfFileError;
      }
    }
  }
  int status = kMtfUnchanged;
  int written = 0;
  MechRecordBlock design;
  for (int n = request.first; n <= request.last; ++n) {
    if (Status read = records.Read(n, record); !read) {
      err << "kolvar: " << BatchText(read.Error()) << "\n";
      return kMtfFileError;
    }
    LoadDesign(record, tables, design);
    const MtfText mtf =
        WriteMtf(design, tables, names, toOutput ? MtfLineEnd::Lf : MtfLineEnd::CrLf);
    const std::string shown = ToVisibleText(design.record.NameView(), TextEncoding::Utf8);
    for (const std::string& loss : mtf.losses)
      err << "record " << n << " (" << shown << "): " << loss << "\n";
    if (!mtf.losses.empty()) status = kMtfChanged;
    if (toOutput) {
      // The blank line goes before every design but the first, so the output does not end with
      // one.
      out << (n > request.first ? "\n" : "") << mtf.text;
      continue;
    }
    // paths was filled from request.first on, so with first 5 record 7 has paths[2]. Both loops
    // must cover the same range in the same order.
    const std::string& path = paths[static_cast<size_t>(n - request.first)];
    if (const int error = WriteNewFile(path, mtf.text, request.force); error != 0) {
      err << "kolvar: cannot write " << path << ": " << std::strerror(error) << " (" << written
          << " of " << paths.size() << " files written)\n";
      return kMtfFileError;
    }
    ++written;
  }
  if (toOutput) return status;
  SyncDirectory(request.outDir);
  err << "kolvar: wrote " << written << (written == 1 ? " design" : " designs") << " to "
      << request.outDir << "\n";
  return status;
}

}  // namespace kolvar

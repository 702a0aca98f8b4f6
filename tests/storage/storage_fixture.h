#pragma once
// Shared pieces of the storage tests: records that carry a unique name, index files written and
// read back without going through IndexFile, and a forked child for the cases that change
// process limits or get killed. Scratch directories and working directories are
// support/temp_dir.h's, whole files support/files.h's, checks without root
// support/unprivileged.h's.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/mech_record.h"
#include "storage/index_file.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace kolvar::testing {

/// A record named `name`, with other fields varied so that records differ beyond the name.
inline RawRecord NamedRecord(const std::string& name) {
  MechRecord record = NewDesignRecord();
  record.SetName(name);
  record.tonnage = static_cast<uint8_t>(10 + 5 * (name.size() % 19));
  record.equipmentId[0] = static_cast<int16_t>(name.empty() ? 0 : name.back());
  return RecordBytes(record);
}

inline std::string NameOf(const RawRecord& bytes) { return ReadMechRecord(bytes).Name(); }

/// "Mech 00000", "Mech 00001", ...: one unique name per record.
inline std::vector<std::string> NumberedNames(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Mech %05d", i);
    names.emplace_back(name);
  }
  return names;
}

/// The bytes of an index file holding one record per name.
inline std::string IndexFileBytes(const std::vector<std::string>& names) {
  std::string content;
  content.reserve(names.size() * kMechRecordSize);
  for (const std::string& name : names) {
    const RawRecord record = NamedRecord(name);
    content.append(reinterpret_cast<const char*>(record.data()), record.size());
  }
  return content;
}

/// Writes an index file holding one record per name, plus `tail` stray bytes of 0xEE.
inline void WriteIndexFile(const std::string& path, const std::vector<std::string>& names,
                           size_t tail = 0) {
  WriteBytes(path, IndexFileBytes(names) + std::string(tail, '\xEE'));
}

/// The names of the whole records of a file as it is on disk.
inline std::vector<std::string> NamesOnDisk(const std::string& path) {
  const std::string bytes = ReadBytes(path);
  std::vector<std::string> names;
  for (size_t at = 0; at + kMechRecordSize <= bytes.size(); at += kMechRecordSize) {
    RawRecord record{};
    std::memcpy(record.data(), bytes.data() + at, kMechRecordSize);
    names.push_back(NameOf(record));
  }
  return names;
}

/// The names of the records as an open IndexFile reads them.
inline std::vector<std::string> NamesIn(const IndexFile& file) {
  std::vector<std::string> names;
  auto records = file.ReadAllRecords();
  if (!records) {
    ADD_FAILURE() << records.Error().Text();
    return names;
  }
  for (const RawRecord& record : records.Value()) names.push_back(NameOf(record));
  return names;
}

/// A result reduced to its status, for tables of operations with different value types.
template <typename T>
StorageStatus StatusOf(const StorageResult<T>& result) {
  if (result) return {};
  return result.Error();
}

/// The directory part of a path.
inline std::string DirectoryOf(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}

/// The entries of a directory other than `keep`: stray temporary files, for instance.
inline std::vector<std::string> OtherEntries(const std::string& directory,
                                             const std::string& keep) {
  std::vector<std::string> others;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    if (name != keep) others.push_back(name);
  }
  return others;
}

/// Runs `body` in a forked child and returns what it reported: "" when all its checks held,
/// else the first failed check (or how the child died). The child never returns into the test.
inline std::string RunInChild(const std::function<std::string()>& body) {
  int channel[2];
  if (::pipe(channel) != 0) return std::string("pipe: ") + std::strerror(errno);
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return std::string("fork: ") + std::strerror(errno);
  if (pid == 0) {
    ::close(channel[0]);
    const std::string report = body();
    if (!report.empty() && ::write(channel[1], report.data(), report.size()) < 0) ::_exit(2);
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string report = ReadAll(channel[0]);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return "child killed by signal " + std::to_string(WTERMSIG(status));
  if (WEXITSTATUS(status) != 0) return "child exited with " + std::to_string(WEXITSTATUS(status));
  return report;
}

}  // namespace kolvar::testing

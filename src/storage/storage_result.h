#pragma once
// What index-file operations return: a value, or the reason they failed. Nothing in storage
// exits the program; the editor turns a failure into a " Warning " box and carries on.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace kolvar {

/// Why a storage operation failed. `NoSuchRecord` is the quiet positioning failure (the command
/// simply does nothing); every other kind is worth a warning to the user.
enum class StorageErrorKind : uint8_t {
  NoSuchRecord,    // a position outside the records (or tags that do not match them)
  NotOpen,         // no index file is open
  System,          // the operating system refused; `code` holds its errno
  TooManyRecords,  // the file holds, or would grow past, 32,767 records
  FileChanged,     // another program changed the file's size behind our back
  FileReplaced,    // the file's name leads to another file now, or to nothing
  ReadOnly,        // the file is open for reading only: we may not write it
  InUse,           // the file is open for reading only: another open holds its write lock
  PartialRecord,   // the write would replace the bytes after the last whole record, and that
                   // was not accepted (IndexFile::AcceptLosingTrailingBytes)
};

/// One failure, with what was being done and to which file. `reason` is the operating
/// system's error text (strerror of `code`) for `System`, else a sentence of our own.
struct StorageError {
  StorageErrorKind kind = StorageErrorKind::System;
  int code = 0;        // errno for System (and for a FileReplaced name that is gone), else 0
  std::string action;  // "open", "write to", "rename", ... (reads after "Cannot ")
  std::string path;    // the file concerned
  std::string reason;  // "No space left on device", "holds more than 32,767 records", ...

  /// One line for a warning box: "Cannot write to MECHS.MIX: No space left on device".
  std::string Text() const;
};

/// An error of kind System from an errno value.
StorageError SystemError(std::string action, std::string path, int code);
/// An error of any other kind, with our own reason text.
StorageError StorageFailure(StorageErrorKind kind, std::string action, std::string path,
                            std::string reason);

/// A value of T or a StorageError. Test with Ok() (or in a condition), then take Value() or
/// Error(); taking the wrong one is a programming error.
template <typename T>
class [[nodiscard]] StorageResult {
 public:
  StorageResult(T value) : content_(std::in_place_index<0>, std::move(value)) {}
  StorageResult(StorageError error) : content_(std::in_place_index<1>, std::move(error)) {}

  bool Ok() const { return content_.index() == 0; }
  explicit operator bool() const { return Ok(); }
  const T& Value() const { return std::get<0>(content_); }
  T& Value() { return std::get<0>(content_); }
  const StorageError& Error() const { return std::get<1>(content_); }

 private:
  std::variant<T, StorageError> content_;
};

/// Success without a value, or a StorageError. A default-constructed status is success.
class [[nodiscard]] StorageStatus {
 public:
  StorageStatus() = default;
  StorageStatus(StorageError error) : error_(std::move(error)) {}

  bool Ok() const { return !error_.has_value(); }
  explicit operator bool() const { return Ok(); }
  const StorageError& Error() const { return *error_; }

 private:
  std::optional<StorageError> error_;
};

}  // namespace kolvar

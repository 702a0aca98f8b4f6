#pragma once
// What an operation that can fail returns: a value, or one Failure that says what was being
// done, to which file, and why. Every layer reports this way (file reading and writing, the
// tables, the index files, PDF documents, the printer, colour files, exports); nothing throws
// across a library's edge, and the editor turns a failure into a " Warning " box and carries
// on.
//
//   Result<std::string> text = ReadWholeFile(path, kMaxTextFileBytes);
//   if (!text) Warn(text.Error().Text());  // "Cannot open DOC.TXT: Permission denied"

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace kolvar {

/// Why an operation failed. `NoSuchRecord` is the quiet positioning failure (the command
/// simply does nothing); every other kind is worth a warning to the user.
enum class FailureKind : uint8_t {
  System,           // the operating system refused; `code` holds its errno
  NotOrdinaryFile,  // a directory, FIFO, device or socket where a file's content was wanted
  TooLarge,         // bigger than the reader's ceiling
  TooShort,         // fewer bytes than the content needs
  OutOfMemory,      // the content did not fit in memory
  NoSuchRecord,     // a position outside the records (or tags that do not match them)
  NotOpen,          // no index file is open
  TooManyRecords,   // the file holds, or would grow past, 32,767 records
  FileChanged,      // another program changed the file's size behind our back
  FileReplaced,     // the file's name leads to another file now, or to nothing
  ReadOnly,         // the file is open for reading only: we may not write it
  InUse,            // the file is open for reading only: another open holds its write lock
  NotMade,          // a document could not be made (the drawing library refused)
  CommandFailed,    // a command given the work (a print spooler) ended in failure
  PartialRecord,    // an index-file write would replace the bytes after the last whole record,
                    // and that was not accepted (IndexFile::AcceptLosingTrailingBytes)
};

/// One failure, with what was being done and to which file. `reason` is the operating
/// system's error text (strerror of `code`) for `System`, else a sentence of our own.
struct Failure {
  FailureKind kind = FailureKind::System;
  int code = 0;        // the errno of a System failure (and of some others), else 0
  std::string action;  // "open", "write to", "create", "rename", ... (reads after "Cannot ")
  std::string path;    // the file concerned
  std::string reason;  // "No space left on device", "holds more than 32,767 records", ...

  /// One line for a warning box: "Cannot write to MECHS.MIX: No space left on device".
  std::string Text() const;
};

/// True when the failure is that the file is not there at all (a System failure of ENOENT),
/// rather than there and unusable: the case the callers pass over quietly.
inline bool NotFound(const Failure& failure) {
  return failure.kind == FailureKind::System && failure.code == ENOENT;
}

/// A failure of kind System from an errno value.
Failure SystemFailure(std::string action, std::string path, int code);
/// A failure of any other kind, with our own reason text.
Failure MakeFailure(FailureKind kind, std::string action, std::string path, std::string reason);

/// A value of T or a Failure. Test with Ok() (or in a condition), then take Value() (or * and
/// ->) or Error(); taking the wrong one is a programming error.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : content_(std::in_place_index<0>, std::move(value)) {}
  Result(Failure error) : content_(std::in_place_index<1>, std::move(error)) {}

  bool Ok() const { return content_.index() == 0; }
  explicit operator bool() const { return Ok(); }
  const T& Value() const { return std::get<0>(content_); }
  T& Value() { return std::get<0>(content_); }
  const T& operator*() const { return Value(); }
  T& operator*() { return Value(); }
  const T* operator->() const { return &Value(); }
  T* operator->() { return &Value(); }
  const Failure& Error() const { return std::get<1>(content_); }

 private:
  std::variant<T, Failure> content_;
};

/// Success without a value, or a Failure. A default-constructed status is success.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Failure error) : error_(std::move(error)) {}

  bool Ok() const { return !error_.has_value(); }
  explicit operator bool() const { return Ok(); }
  const Failure& Error() const { return *error_; }

 private:
  std::optional<Failure> error_;
};

}  // namespace kolvar

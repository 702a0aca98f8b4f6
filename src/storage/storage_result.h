#pragma once
// What index-file operations return: a value, or the reason they failed, in the one result
// type of base/result.h. Nothing in storage exits the program; the editor turns a failure into
// a " Warning " box and carries on. The names below are storage's own words for the same
// types.

#include <string>
#include <utility>

#include "base/result.h"

namespace kolvar {

using StorageErrorKind = FailureKind;
using StorageError = Failure;
template <typename T>
using StorageResult = Result<T>;
using StorageStatus = Status;

/// An error of kind System from an errno value.
inline StorageError SystemError(std::string action, std::string path, int code) {
  return SystemFailure(std::move(action), std::move(path), code);
}
/// An error of any other kind, with our own reason text.
inline StorageError StorageFailure(StorageErrorKind kind, std::string action, std::string path,
                                   std::string reason) {
  return MakeFailure(kind, std::move(action), std::move(path), std::move(reason));
}

}  // namespace kolvar

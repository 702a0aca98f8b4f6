/*
 * Builds storage errors and their one-line text; SystemError derives the reason from the errno it
 * is given, while StorageFailure takes a ready reason and sets the code to 0.
 */
#include "storage/storage_result.h"

#include <cstring>

namespace kolvar {

std::string StorageError::Text() const { return "Cannot " + action + " " + path + ": " + reason; }

StorageError SystemError(std::string action, std::string path, int code) {
  return StorageError{StorageErrorKind::System, code, std::move(action), std::move(path),
                      std::strerror(code)};
}

StorageError StorageFailure(StorageErrorKind kind, std::string action, std::string path,
                            std::string reason) {
  return StorageError{kind, 0, std::move(action), std::move(path), std::move(reason)};
}

}  // namespace kolvar

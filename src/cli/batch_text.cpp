/*
 * Words a failure by its kind: for a content failure a leading "it " is cut, so that "it holds
 * more" becomes "NAME holds more"; the others name the action first.
 */
#include "cli/batch_text.h"

#include <string_view>

namespace kolvar {

std::string BatchText(const Failure& failure) {
  switch (failure.kind) {
    case FailureKind::TooManyRecords:
    case FailureKind::FileChanged:
    case FailureKind::NoSuchRecord: {
      std::string_view said = failure.reason;
      if (said.starts_with("it ")) said.remove_prefix(3);
      return failure.path + " " + std::string(said);
    }
    default:
      return "cannot " + failure.action + " " + failure.path + ": " + failure.reason;
  }
}

}  // namespace kolvar

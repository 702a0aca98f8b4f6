/*
 * Builds failures and words them for the user; one made from an errno value takes its reason from
 * strerror, the others carry code 0.
 */
#include "base/result.h"

#include <cstring>

namespace kolvar {

std::string Failure::Text() const { return "Cannot " + action + " " + path + ": " + reason; }

Failure SystemFailure(std::string action, std::string path, int code) {
  return Failure{FailureKind::System, code, std::move(action), std::move(path),
                 std::strerror(code)};
}

Failure MakeFailure(FailureKind kind, std::string action, std::string path, std::string reason) {
  return Failure{kind, 0, std::move(action), std::move(path), std::move(reason)};
}

}  // namespace kolvar

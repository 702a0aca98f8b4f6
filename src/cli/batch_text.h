#pragma once
// A failure in the batch's words, for its one-line messages on standard error.

#include <string>

#include "base/result.h"

namespace kolvar {

/// "cannot open NAME: Is a directory" when the system (or the kind of file) refused; "NAME
/// holds more than 32,767 records" or "NAME became shorter while it was read" when the
/// content did.
std::string BatchText(const Failure& failure);

}  // namespace kolvar

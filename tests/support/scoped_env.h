#pragma once
// An environment variable set for one test, or one part of it, and put back afterwards.
//
//   const ScopedEnv paper("KOLVAR_PAPER", "a4");
//   const ScopedEnv printer("KOLVAR_PRINTER", nullptr);  // unset meanwhile

#include <cstdlib>
#include <optional>
#include <string>

namespace kolvar::testing {

/// Sets `name` to `value` (nullptr: unsets it) for the object's lifetime; then the variable is
/// as it was, set to its old value or unset.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_.c_str(), old_->c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace kolvar::testing

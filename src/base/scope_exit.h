#pragma once
// The one scope guard: runs a callable when the scope ends, however it ends.
//
//   const ScopeExit restore([&] { ChangeDirectory(before); });

#include <utility>

namespace kolvar {

/// Runs `f` once, when the guard goes (on return and on an exception alike). Neither copied
/// nor moved: it belongs to the scope that made it.
template <class F>
class [[nodiscard]] ScopeExit {
 public:
  explicit ScopeExit(F f) : f_(std::move(f)) {}
  ~ScopeExit() { f_(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  F f_;
};

}  // namespace kolvar

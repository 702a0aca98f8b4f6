#pragma once
// A global operator new that counts its calls, for the programs that measure allocations.
// Include it in exactly one source file of a program.

#include <atomic>
#include <cstdlib>
#include <new>

namespace kolvar::bench {

inline std::atomic<long>& AllocationCounter() {
  static std::atomic<long> counter{0};
  return counter;
}
/// Heap allocations made so far through operator new.
inline long Allocations() { return AllocationCounter().load(std::memory_order_relaxed); }

}  // namespace kolvar::bench

void* operator new(std::size_t size) {
  kolvar::bench::AllocationCounter().fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

#pragma once
// The rounding rules of the design computations.

#include <cmath>
#include <cstdint>
#include <limits>

namespace kolvar {

/// Truncation towards zero, saturated to the 32-bit range so that no value from a file can
/// overflow.
inline int32_t TruncToInt(double x) {
  if (!(x > -2147483648.0)) return std::numeric_limits<int32_t>::min();
  if (!(x < 2147483647.0)) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(x);
}

/// Rounds to the nearest whole number, halves away from zero, saturated to 64 bits.
inline int64_t RoundHalfAway(double x) {
  if (!(x > -9.0e18)) return -9000000000000000000LL;
  if (!(x < 9.0e18)) return 9000000000000000000LL;
  // The fraction x - trunc(x) is exact: below 2^52 a double has room for it, above it x is whole.
  int64_t whole = static_cast<int64_t>(x);
  const double fraction = x - static_cast<double>(whole);
  if (fraction >= 0.5) ++whole;
  if (fraction <= -0.5) --whole;
  return whole;
}

/// The truncation of x plus 1 when x is not whole: -0.096 gives 1, 2.0 gives 2.
inline int32_t RoundUpWhole(double x) {
  const int32_t t = TruncToInt(x);
  if (static_cast<double>(t) == x || t == std::numeric_limits<int32_t>::max()) return t;
  return t + 1;
}

/// RoundUpWhole(2x) / 2.
inline double RoundUpHalfTon(double x) { return RoundUpWhole(2.0 * x) / 2.0; }

/// 0.5 tons a jet up to 55 tons, 1.0 up to 85, else 2.0.
inline double JumpJetWeight(int tonnage) { return tonnage <= 55 ? 0.5 : tonnage <= 85 ? 1.0 : 2.0; }

}  // namespace kolvar

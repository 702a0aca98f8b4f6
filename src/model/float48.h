#pragma once
// The 6-byte floating-point number stored in design records and read from the tables.

#include <array>
#include <cstdint>

namespace kolvar {

/// Six bytes, little-endian: exponent byte biased by 129 (0 means exactly zero, whatever the
/// other bytes hold), a 39-bit fraction in bytes 1..5, the sign in bit 7 of byte 5.
/// Value = (-1)^s * (1 + f / 2^39) * 2^(e - 129).
struct Float48 {
  std::array<uint8_t, 6> bytes{};

  /// The exact value (every Float48 fits a double without loss).
  double Value() const;
  /// The nearest Float48 to x (ties away from zero); values below the smallest magnitude
  /// become zero, values beyond the largest saturate.
  static Float48 FromDouble(double x);

  bool operator==(const Float48&) const = default;
};

}  // namespace kolvar

#pragma once
// The 6-byte floating-point number stored in design records and read from the tables.

#include <array>
#include <bit>
#include <cstdint>

namespace kolvar {

/// Six bytes, little-endian: exponent byte biased by 129 (0 means exactly zero, whatever the
/// other bytes hold), a 39-bit fraction in bytes 1..5, the sign in bit 7 of byte 5.
/// Value = (-1)^s * (1 + f / 2^39) * 2^(e - 129).
struct Float48 {
  static constexpr int kExponentBias = 129;
  static constexpr int kFractionBits = 39;
  std::array<uint8_t, 6> bytes{};

  /// The exact value (every Float48 fits a double without loss).
  double Value() const {
    // Every Float48 is a normal double: the exponent e - 129 lies within -128..126 and the
    // 39 fraction bits head the 52 of a double.
    const int exponent = bytes[0];
    if (exponent == 0) return 0.0;
    uint64_t fraction = uint64_t{bytes[1]} | uint64_t{bytes[2]} << 8 | uint64_t{bytes[3]} << 16 |
                        uint64_t{bytes[4]} << 24 | uint64_t{bytes[5]} << 32;
    const uint64_t sign = fraction >> kFractionBits;
    fraction &= (uint64_t{1} << kFractionBits) - 1;
    const uint64_t bits = (sign << 63) | (uint64_t(exponent - kExponentBias + 1023) << 52) |
                          (fraction << (52 - kFractionBits));
    return std::bit_cast<double>(bits);
  }
  /// The nearest Float48 to x (ties away from zero); values below the smallest magnitude
  /// become zero, values beyond the largest saturate.
  static Float48 FromDouble(double x);

  bool operator==(const Float48&) const = default;
};

}  // namespace kolvar

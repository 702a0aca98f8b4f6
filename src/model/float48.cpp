/*
 * Packs a double into the six stored bytes: magnitude and sign are split, the 40-bit mantissa is
 * rounded and the exponent range-checked before the bytes are filled.
 */
#include "model/float48.h"

#include <bit>
#include <cmath>

namespace kolvar {

namespace {
constexpr int kBias = Float48::kExponentBias;
constexpr int kFractionBits = Float48::kFractionBits;
constexpr uint64_t kHiddenBit = uint64_t{1} << kFractionBits;
constexpr uint64_t kFractionMask = kHiddenBit - 1;
}  // namespace

Float48 Float48::FromDouble(double x) {
  Float48 result;
  if (x == 0.0 || std::isnan(x)) return result;
  const bool negative = std::signbit(x);
  int binaryExponent = 0;
  // x = m * 2^binaryExponent with 0.5 <= m < 1, so x = (2m) * 2^(binaryExponent - 1).
  const double m = std::frexp(std::fabs(x), &binaryExponent);
  uint64_t mantissa = 0;
  int exponent = 256;  // infinity saturates below
  if (!std::isinf(x)) {
    mantissa = static_cast<uint64_t>(std::llround(std::ldexp(m, kFractionBits + 1)));
    exponent = binaryExponent - 1 + kBias;
  }
  // A mantissa just below 2 can round up to 2^40; halving it restores the 40-bit form. The range
  // checks must come after, as the exponent may just have gone from 255 to 256.
  if (mantissa >= (uint64_t{1} << (kFractionBits + 1))) {  // rounding carried into a new bit
    mantissa >>= 1;
    ++exponent;
  }
  if (exponent < 1) return result;  // below the smallest magnitude: zero
  if (exponent > 255) {
    exponent = 255;
    mantissa = kHiddenBit | kFractionMask;
  }
  // Dropping the leading one frees bit 39 for the sign: -1.0 is stored as 129, 0, 0, 0, 0, 128.
  uint64_t fraction = mantissa & kFractionMask;
  if (negative) fraction |= uint64_t{1} << kFractionBits;
  result.bytes[0] = static_cast<uint8_t>(exponent);
  for (int i = 1; i <= 5; ++i) {
    result.bytes[i] = static_cast<uint8_t>(fraction & 0xFF);
    fraction >>= 8;
  }
  return result;
}

}  // namespace kolvar

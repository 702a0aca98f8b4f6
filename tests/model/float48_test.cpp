// The 6-byte number format of records and tables.

#include "model/float48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace kolvar {
namespace {

using Bytes = std::array<uint8_t, 6>;

// Gives bytes as text so that a failed comparison shows the pattern: 3.0 gives "82 00 00 00 00 40
// " with a trailing blank. Each byte takes three characters and a terminator, which fills buf
// exactly.
std::string Hex(const Bytes& b) {
  std::string out;
  char buf[4];
  for (uint8_t v : b) {
    std::snprintf(buf, sizeof buf, "%02X ", v);
    out += buf;
  }
  return out;
}

// Sets the raw bytes without going through FromDouble, so reading is tested apart from writing.
Float48 Of(const Bytes& b) {
  Float48 f;
  f.bytes = b;
  return f;
}

struct ExactCase {
  double value;
  Bytes bytes;
};

// Byte 0 is the exponent, offset by 129. The top bit of byte 5 is the sign and its low seven bits
// are the highest fraction bits. For 12.5 = 1.5625 x 2^3, that gives 3 + 129 = 0x84 and 0.5625 x
// 128 = 0x48.
TEST(Float48, ShouldConvertExactValuesBothWays) {
  const ExactCase cases[] = {
      {0.5, {0x80, 0, 0, 0, 0, 0x00}},
      {3.0, {0x82, 0, 0, 0, 0, 0x40}},
      {16.0, {0x85, 0, 0, 0, 0, 0x00}},
      {1.0, {0x81, 0, 0, 0, 0, 0x00}},
      {0.75, {0x80, 0, 0, 0, 0, 0x40}},
      {12.5, {0x84, 0, 0, 0, 0, 0x48}},
      {-3.0, {0x82, 0, 0, 0, 0, 0xC0}},
      {-0.5, {0x80, 0, 0, 0, 0, 0x80}},
      {-16.0, {0x85, 0, 0, 0, 0, 0x80}},
      {0.0, {0x00, 0, 0, 0, 0, 0x00}},
      // The nearest Float48 to the double 0.1 and to the double 1/3.
      {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
      {-0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0xCC}},
  };
  for (const ExactCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Hex(Float48::FromDouble(c.value).bytes), Hex(c.bytes));
    // 0.1 needs more fraction bits than the 39 stored here, so reading it back gives a neighbour
    // of the double and not the double itself.
    if (c.value != 0.1 && c.value != -0.1) {
      EXPECT_EQ(Of(c.bytes).Value(), c.value);
    }
  }
}

TEST(Float48, ShouldReadZeroWhenTheExponentIsZeroWhateverTheOtherBytes) {
  const Bytes junk[] = {
      {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
      {0, 1, 2, 3, 4, 0x80},
      {0, 0, 0, 0, 0, 0x40},
  };
  for (const Bytes& b : junk) {
    SCOPED_TRACE(Hex(b));
    EXPECT_EQ(Of(b).Value(), 0.0);
  }
}

TEST(Float48, ShouldRoundTripEveryNonZeroPatternExactly) {
  std::mt19937 random(48);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = 0; i < 20000; ++i) {
    Bytes b;
    for (uint8_t& v : b) v = static_cast<uint8_t>(byte(random));
    // A zero exponent reads as 0.0 and would lose the other bytes, so it is replaced by a value
    // from 1 to 255: i = 254 gives 255, i = 255 gives 1 again.
    if (b[0] == 0) b[0] = static_cast<uint8_t>(1 + i % 255);
    SCOPED_TRACE(Hex(b));
    const double value = Of(b).Value();
    ASSERT_TRUE(std::isfinite(value));
    ASSERT_EQ(Hex(Float48::FromDouble(value).bytes), Hex(b));
  }
}

TEST(Float48, ShouldRoundToTheNearestValueWhenWriting) {
  const double ulp = std::ldexp(1.0, -39);  // spacing of Float48 values in [1, 2)
  struct Case {
    const char* what;
    double value;
    Bytes bytes;
  };
  // The largest double below 2 is far closer to 2 than to the Float48 before it. Rounding up
  // overflows the fraction, so the exponent must go from 0x81 to 0x82 with a zero fraction.
  const Case cases[] = {
      {"a quarter step above 1 goes down", 1.0 + ulp / 4, {0x81, 0, 0, 0, 0, 0}},
      {"three quarters of a step above 1 goes up", 1.0 + 3 * ulp / 4, {0x81, 1, 0, 0, 0, 0}},
      {"negative values round by magnitude", -(1.0 + 3 * ulp / 4), {0x81, 1, 0, 0, 0, 0x80}},
      {"just below 2 carries into the exponent", std::nextafter(2.0, 0.0), {0x82, 0, 0, 0, 0, 0}},
      {"just below -2 carries too", std::nextafter(-2.0, 0.0), {0x82, 0, 0, 0, 0, 0x80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Hex(Float48::FromDouble(c.value).bytes), Hex(c.bytes));
  }
}

TEST(Float48, ShouldKeepNegativeValuesNegativeThroughARoundTrip) {
  for (double v : {-0.25, -1.5, -100.0, -1234.5678, -1.0e30}) {
    SCOPED_TRACE(v);
    const Float48 f = Float48::FromDouble(v);
    EXPECT_NE(f.bytes[5] & 0x80, 0);
    // Rounding is off by at most half a step, about 9e-13 of the value, well inside this
    // tolerance.
    EXPECT_NEAR(f.Value(), v, std::fabs(v) * 1e-11);
    EXPECT_EQ(Float48::FromDouble(f.Value()), f);
  }
}

}  // namespace
}  // namespace kolvar

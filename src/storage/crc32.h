#pragma once
// CRC-32 (IEEE 802.3, the one of zip and PNG), for the checksums of storage's own small files.
// Internal to storage.

#include <array>
#include <cstdint>
#include <span>

namespace kolvar {

namespace crc32_detail {
constexpr std::array<uint32_t, 256> Table() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
inline constexpr std::array<uint32_t, 256> kTable = Table();
}  // namespace crc32_detail

/// Carries a running CRC over more bytes: start from 0, feed the pieces in order.
inline uint32_t Crc32Update(uint32_t crc, std::span<const uint8_t> bytes) {
  uint32_t c = crc ^ 0xFFFFFFFFu;
  for (const uint8_t b : bytes) c = crc32_detail::kTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

inline uint32_t Crc32(std::span<const uint8_t> bytes) { return Crc32Update(0, bytes); }

}  // namespace kolvar

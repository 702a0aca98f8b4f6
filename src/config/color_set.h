#pragma once
// The colour set: the 32 bytes of a colour file, byte 0 first, and how it is put into force.

#include <array>
#include <cstdint>
#include <string>

#include "base/result.h"
#include "tui/palette.h"

namespace kolvar {

/// One colour file record. Bytes 0-21 are attribute bytes in the order of the named fields;
/// 22-31 are carried unchanged. Exactly 32 bytes, no padding.
struct ColorSet {
  uint8_t windowBorder = 0;
  uint8_t windowBody = 0;
  uint8_t windowTitle = 0;
  uint8_t windowIcons = 0;
  uint8_t labelInactive = 0;
  uint8_t labelInactiveHotkey = 0;
  uint8_t labelActive = 0;
  uint8_t labelActiveHotkey = 0;
  uint8_t fieldOff = 0;
  uint8_t fieldOn = 0;
  uint8_t fieldMask = 0;
  uint8_t fieldInactive = 0;
  uint8_t buttonInactive = 0;
  uint8_t buttonInactiveHotkey = 0;
  uint8_t buttonActive = 0;
  uint8_t buttonActiveHotkey = 0;
  uint8_t listOff = 0;
  uint8_t listOffHotkey = 0;
  uint8_t listOn = 0;
  uint8_t listOnHotkey = 0;
  uint8_t messageLine = 0;
  uint8_t calculatedField = 0;
  std::array<uint8_t, 10> reserved{};

  static constexpr size_t kSize = 32;
  /// Bytes 0-21 are colours; the rest is carried.
  static constexpr size_t kColorBytes = 22;

  std::array<uint8_t, kSize> ToBytes() const;
  static ColorSet FromBytes(const std::array<uint8_t, kSize>& bytes);
  /// Byte i (0..31).
  uint8_t& operator[](size_t i);
  uint8_t operator[](size_t i) const;

  bool operator==(const ColorSet&) const = default;
};
static_assert(sizeof(ColorSet) == ColorSet::kSize, "a colour set is exactly 32 bytes");

/// The built-in defaults (bytes 0-15, 20, 21); bytes 16-19 are the toolkit's own pick-list
/// defaults on a colour screen and bytes 22-31 are 0.
ColorSet DefaultColorSet();

/// The colour state of a run: `workingColors`, which a colour file is read into and the colour
/// menu edits. All zeros until a colour file is read or colours are captured.
struct ColorState {
  ColorSet workingColors{};
};

/// Bytes 0-21 of the working colours from the colours in force.
void CaptureColors(ColorState& state, const tui::Palette& inForce);
/// Bytes 0-21 of the working colours into force.
void ApplyColors(const ColorState& state, tui::Palette& inForce);
/// The built-in defaults into force, except the pick-list colours (bytes 16-19), which keep
/// what they are.
void ApplyDefaultColors(tui::Palette& inForce);

/// Past this size a file is no colour file: a sparse or runaway file would put garbage (its
/// zero bytes are black on black) into force.
inline constexpr int64_t kMaxColorFileBytes = 65536;

/// Reads the first 32 bytes of the file into the working colours and puts them into force.
/// A file that cannot be used leaves the working colours alone and puts the defaults into
/// force (bytes 16-19 untouched): one that cannot be opened (none, or not an ordinary file:
/// OpenOrdinaryFile's failure), one far too large (TooLarge) or one of fewer than 32 bytes
/// (TooShort), each with its reason ("it holds 10 bytes, not 32"). Nothing is shown.
Status LoadColorFile(const std::string& path, ColorState& state, tui::Palette& inForce);

/// Writes the 32 bytes as the whole file, replacing any file of that name (WriteWholeFile's
/// failure when the file cannot be created or written).
Status SaveColorFile(const std::string& path, const ColorSet& colors);

}  // namespace kolvar

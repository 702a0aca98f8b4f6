#pragma once
// The colour set: the 32 bytes of a colour file, byte 0 first, and how it is put into force.

#include <array>
#include <cstdint>
#include <string>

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

/// What LoadColorFile found.
enum class ColorFileStatus : uint8_t {
  Loaded,    // the first 32 bytes were read and put into force
  Missing,   // there is no file of that name: the defaults
  Refused,   // not an ordinary file, far too large (a colour file is 32 bytes), or unreadable
  TooShort,  // the file holds fewer than 32 bytes: the defaults are in force
};

/// Past this size a file is no colour file: a sparse or runaway file would put garbage (its
/// zero bytes are black on black) into force.
inline constexpr int64_t kMaxColorFileBytes = 65536;

/// Reads the first 32 bytes of the file into the working colours and puts them into force.
/// A file that cannot be used (any status but Loaded) leaves the working colours alone and
/// puts the defaults into force (bytes 16-19 untouched). Nothing is shown; for Refused and
/// TooShort, `whyNot` (when given) gets the reason ("it is a named pipe (FIFO), not an
/// ordinary file", "it holds 10 bytes, not 32").
ColorFileStatus LoadColorFile(const std::string& path, ColorState& state, tui::Palette& inForce,
                              std::string* whyNot = nullptr);

/// Writes the 32 bytes as the whole file, replacing any file of that name; false when the
/// file cannot be created or written.
bool SaveColorFile(const std::string& path, const ColorSet& colors);

}  // namespace kolvar

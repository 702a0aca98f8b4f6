#pragma once
// One line of an MTF slot block: the item's name with the suffixes the suite's reader strips
// (armoured, size, pod-mounted, turret, rear, split, facing), the fixed components that are
// never equipment rows, and the standard ammunition of a special munition's name.

#include <optional>
#include <string>
#include <string_view>

namespace kolvar {

/// A slot line with its suffixes taken off.
struct SlotLine {
  std::string name;
  bool rear = false;
  bool turret = false;
  bool split = false;
  bool armored = false;
  double size = 0.0;  // of a variable-size item; 0 when not given
};

SlotLine ReadSlotLine(std::string_view text);

/// A slot of a fixed component (actuators, engine, gyro, cockpit, an empty slot, ...).
bool IsFixedSlot(std::string_view name);

/// The name of the standard ammunition a special munition's name stands for ("IS Ammo SRM-6
/// Inferno" -> "IS Ammo SRM-6"), or nothing when the name holds no munition word.
std::optional<std::string> WithoutMunitionWords(std::string_view name);

/// Whether the text equals `lower` (lower case) without regard to letter case.
bool EqualsNoCase(std::string_view text, std::string_view lower);

}  // namespace kolvar

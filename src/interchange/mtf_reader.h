#pragma once
// Reading an MTF file as tolerantly as the suite's own reader: both header styles (a
// "Version:" line followed by the chassis and model lines, or "chassis:" and "model:" keys),
// keys in any order and letter case, LF, CR LF or CR line ends, UTF-8 or Windows-1252 text, "#"
// comments and blank lines anywhere, the "Weapons:" list skipped, and every other line the next
// critical slot of the location whose header came last (12 a location).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kolvar {

/// The locations of an MTF file in the order of its slot blocks. A quad's front legs are the
/// arms' blocks and its rear legs the legs' blocks.
enum class MtfLocation : uint8_t {
  LeftArm,
  RightArm,
  LeftTorso,
  RightTorso,
  CenterTorso,
  Head,
  LeftLeg,
  RightLeg,
  CenterLeg,  // a tripod's
};
constexpr int kMtfLocations = 9;

/// The keyed lines the import reads (the last of a key wins).
enum class MtfKey : uint8_t {
  Chassis,
  ClanName,
  Model,
  Config,
  TechBase,
  Era,
  RulesLevel,
  Mass,
  Engine,
  Structure,
  Myomer,
  Cockpit,
  Gyro,
  HeatSinks,
  BaseChassisHeatSinks,
  WalkMP,
  JumpMP,
  Armor,
  Motive,
  Count
};

/// Armour lines: the front of each location and the three rear ones.
enum class MtfArmor : uint8_t {
  LeftArm,
  RightArm,
  LeftTorso,
  RightTorso,
  CenterTorso,
  Head,
  LeftLeg,
  RightLeg,
  CenterLeg,
  LeftTorsoRear,
  RightTorsoRear,
  CenterTorsoRear,
  Count
};

/// One location's slot block as the file gives it.
struct MtfBlock {
  bool present = false;
  std::vector<std::string_view> slots;  // at most 12, trimmed; views into the text read
  int droppedSlots = 0;                 // lines beyond the 12th that were not "-Empty-"
};

/// An MTF file as read, before any mapping to a design.
struct MtfFile {
  std::array<std::optional<std::string>, static_cast<size_t>(MtfKey::Count)> keys;
  std::array<std::optional<std::string>, static_cast<size_t>(MtfArmor::Count)> armor;
  std::array<MtfBlock, kMtfLocations> blocks;
  bool quadHeaders = false;  // "Front Left Leg:" and the like were used
  bool legacyHeader = false;
  /// What the file holds that a design has no field for: "source", "quirks", "fluff", ...,
  /// each named once in the order first met.
  std::vector<std::string> dropped;
  /// Lines that were no key, no comment and stood before the first location header.
  std::vector<int> strayLines;
  /// The equipment row order this program wrote as a comment: (item id, location code) pairs.
  std::optional<std::vector<std::pair<int, int>>> rowOrder;
  bool notUtf8 = false;  // the text was read as Windows-1252

  const std::optional<std::string>& Key(MtfKey key) const { return keys[static_cast<size_t>(key)]; }
  const std::optional<std::string>& Armor(MtfArmor which) const {
    return armor[static_cast<size_t>(which)];
  }
  const MtfBlock& Block(MtfLocation location) const {
    return blocks[static_cast<size_t>(location)];
  }
};

/// Reads the text of an MTF file. Text values (chassis, model) are converted to the PC
/// character set; a character it lacks becomes "?". The slots are views into `text`, which
/// must outlive the result.
MtfFile ReadMtf(std::string_view text);

/// The comment line in which this program keeps the order of a design's equipment rows, which
/// the slots cannot tell ("# Kolvar rows: 101@1 200@4"); readers of the format skip it.
inline constexpr std::string_view kRowOrderComment = "# Kolvar rows:";

/// The header line of a location's slot block ("Left Arm:"), for a two-legged body or a quad.
std::string_view MtfBlockHeader(MtfLocation location, bool quad);

}  // namespace kolvar

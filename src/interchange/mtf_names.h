#pragma once
// The MTF names of the equipment (data file MTFNAMES): the name each item is written as in an
// MTF file's critical slots and weapon list, and every name a file may use for it.
//
//   MtfNames names = ParseMtfNames(text);
//   const MtfNameEntry* entry = names.Find(techBase, "IS Ammo AC/20");  // the AC/20 ammunition
//   std::string_view slot = names.SlotName(techBase, 208);              // "Autocannon/20"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/tables.h"

namespace kolvar {

/// What an MTF slot name stands for.
enum class MtfComponent : uint8_t {
  Item,            // an item of WEAPONS (techBase, id)
  HeatSink,        // a single heat sink outside the engine
  DoubleHeatSink,  // a double heat sink (techBase 0: 3 slots, 1: 2 slots)
  EndoSteel,       // a slot of Endo-Steel structure
  FerroFibrous,    // a slot of Ferro-Fibrous armour
  Blazer,          // a slot of Blazer armour
  Glazed,          // a slot of Glazed armour
  ImplicitCase,    // CASE a Clan design has anyway: never a row
  NoItem,          // a name of the suite without an item here
};

/// Tech base of a line that holds for both lists.
constexpr int kBothTechBases = -1;

/// One line of MTFNAMES.
struct MtfNameEntry {
  int techBase = 0;  // 0, 1 or kBothTechBases
  MtfComponent component = MtfComponent::Item;
  int id = 0;              // of an Item
  std::string slot;        // written into each slot; empty: no MTF form
  std::string weaponList;  // written in the "Weapons:" list; empty: not listed
  int line = 0;            // in the file, for messages
};

/// A name found: its line, and whether the name was a half-ton bin or a special munition.
struct MtfNameMatch {
  const MtfNameEntry* entry = nullptr;
  double binTons = 1.0;  // 0.5 for a "- Half" bin
  bool special = false;  // a special munition read as the standard ammunition
};

/// The names table. Names are compared without regard to letter case.
class MtfNames {
 public:
  /// The line of a name for a design of this tech base: the name as it stands, then with
  /// "IS " or "Clan " before it (the design's own prefix first); lines of the design's tech
  /// base before lines of both. Nothing when no line gives the name.
  MtfNameMatch Find(int techBase, std::string_view name) const;
  /// The same for the other tech base only: to tell mixed technology from an unknown name.
  MtfNameMatch FindOtherTechBase(int techBase, std::string_view name) const;
  /// The line of an item of WEAPONS, or nullptr.
  const MtfNameEntry* ForItem(int techBase, int id) const;
  /// The line of a component that is no WEAPONS row (heat sinks, structure, armour).
  const MtfNameEntry* ForComponent(int techBase, MtfComponent component) const;
  /// The half-ton bin name of an ammunition item ("- Half"), or empty when it has none.
  std::string_view HalfBinName(int techBase, int id) const;

  const std::vector<MtfNameEntry>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }

 private:
  friend MtfNames ParseMtfNames(std::string_view text, const TableNotes& notes);
  struct Key {
    int techBase;
    std::string name;  // lower case
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<std::string>()(k.name) * 3 + static_cast<size_t>(k.techBase + 1);
    }
  };
  struct Target {
    int entry = 0;  // index into entries_
    double binTons = 1.0;
    bool special = false;
  };
  MtfNameMatch Lookup(int techBase, const std::string& lowered) const;

  std::vector<MtfNameEntry> entries_;
  std::unordered_map<Key, Target, KeyHash> byName_;
  std::unordered_map<int, std::string> halfBins_;  // ItemKey(techBase, id) -> the half name
};

/// Reads MTFNAMES text (TAB-separated lines, "#" comments). `notes` hears of every doubtful
/// line: too few fields, an unknown tech base or id word, and a name given twice.
MtfNames ParseMtfNames(std::string_view text, const TableNotes& notes = {});

/// Reads MTFNAMES from a file; false when it cannot be read (the reason in `error`).
bool LoadMtfNames(const std::string& path, MtfNames& names, std::string& error,
                  const TableNotes& notes = {});

/// The items of both equipment lists that MTFNAMES has no line for, each as a note naming the
/// item (its line of WEAPONS in `line`).
void NoteItemsWithoutMtfName(const EquipmentLists& lists, const MtfNames& names,
                             const TableNotes& notes);

/// Lower case of ASCII letters (MTF names are ASCII).
std::string LowerAscii(std::string_view text);

}  // namespace kolvar

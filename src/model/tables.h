#pragma once
// The engine table (ENGINES) and the two equipment lists (WEAPONS): what designs are built from.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/fixed_text.h"
#include "base/result.h"

namespace kolvar {

/// How a row of an item is weighed, slotted, placed and billed.
enum class EquipmentKind : uint8_t {
  General = 0,
  Bulk = 1,
  JumpJet = 2,
  FrontMounted = 3,
  Splittable = 4,
  SplittableDualDamage = 5,
  TonnageScaled = 6,
  Ammo = 7,
  Masc = 8,
  TripleStrengthMyomer = 9,
  HeadAndCenter = 11,
  JumpBoosterLight = 12,
  JumpBoosterHeavy = 13,
  Case = 14,
  BigGun = 15,
  SplittableBigGun = 16,
  Filler = 17,
  Separator = 255,
};

/// The kind a stored kind byte stands for: 10 and every unlisted value are General.
constexpr EquipmentKind KindFromByte(uint8_t kind) {
  return (kind >= 1 && kind <= 17 && kind != 10) || kind == 255 ? static_cast<EquipmentKind>(kind)
                                                                : EquipmentKind::General;
}

/// Cell values of the equipment list columns.
constexpr uint8_t kCellStar = 255;  // shown " * "
constexpr uint8_t kCellZero = 254;  // shown " 0 " (a real zero; 0 itself shows blanks)
/// The number a cell stands for in a sum: none, a real zero and a value that varies all count 0.
constexpr int CellNumber(uint8_t cell) { return cell == kCellStar || cell == kCellZero ? 0 : cell; }

constexpr int kMaxItemName = 20;

/// One entry of an equipment list.
struct EquipmentItem {
  int16_t id = 0;
  uint8_t techBase = 0;
  std::string name;                  // at most 20 characters
  FixedText<kMaxItemName> slotName;  // the name as its critical slots show it; set by Add
  EquipmentKind rowKind = EquipmentKind::General;  // Kind() of a row, a separator as General; Add
  uint8_t rowHeat = 0;    // the heat a row of it adds to full fire: CellNumber(heat); Add
  std::string shortName;  // at most 10 characters
  uint8_t heat = 0;
  uint8_t damage = 0;
  uint8_t minRange = 0;
  uint8_t shortRange = 0;
  uint8_t mediumRange = 0;
  uint8_t longRange = 0;
  double weight = 0.0;
  uint8_t slots = 0;
  uint8_t shots = 0;
  int32_t cost = 0;
  int16_t combatValue = 0;
  uint8_t kind = 0;        // the raw kind byte; Kind() interprets it
  uint8_t levelThree = 0;  // the cost was given as "?"
  int sourceLine = 0;      // the line of WEAPONS it was read from (0 for the separator)

  EquipmentKind Kind() const { return KindFromByte(kind); }
};

/// One ordered list, starting with the "----" separator; lookups take the first match.
class EquipmentList {
 public:
  EquipmentList();
  void Add(EquipmentItem item);

  int Count() const { return static_cast<int>(items_.size()); }
  /// Entry at a 1-based position (1 is the separator); nullptr outside 1..Count().
  const EquipmentItem* AtPosition(int position) const {
    return position >= 1 && position <= Count() ? &items_[position - 1] : nullptr;
  }
  /// The first entry with this id, or nullptr.
  const EquipmentItem* Find(int id) const {
    const int position = Position(id);
    return position != 0 ? &items_[position - 1] : nullptr;
  }
  /// Find over plain values, which a loop of lookups keeps at hand instead of reading the
  /// list again for each (the recalculation looks up every row). Valid while the list is.
  struct Finder {
    const EquipmentItem* items;
    const int32_t* positions;
    uint64_t count;
    int64_t firstId;
    const EquipmentItem* Find(int id) const {
      const auto offset = static_cast<uint64_t>(int64_t{id} - firstId);  // below: wraps high
      const int position = offset < count ? positions[offset] : 0;
      return position != 0 ? items + (position - 1) : nullptr;
    }
  };
  Finder GetFinder() const {
    return {items_.data(), positions_.data(), positions_.size(), firstId_};
  }
  /// 1-based position of the first entry with this id, or 0.
  int Position(int id) const {
    const auto offset = static_cast<uint64_t>(int64_t{id} - firstId_);  // below: wraps high
    return offset < positions_.size() ? positions_[offset] : 0;
  }
  /// 1-based position of the first entry whose name begins with text, without regard to case;
  /// 0 when there is none.
  int FindByName(std::string_view text) const;
  const std::vector<EquipmentItem>& Items() const { return items_; }

 private:
  std::vector<EquipmentItem> items_;
  // The 1-based position of the first entry of each id from firstId_ on (0: no entry), so that
  // Find and Position take constant time; ids are 16-bit, so the range stays small.
  std::vector<int32_t> positions_;
  int firstId_ = 0;
};

/// List 0 holds the Inner Sphere entries, list 1 the Clan entries.
struct EquipmentLists {
  std::array<EquipmentList, 2> lists;
  const EquipmentList& ForTechBase(int techBase) const { return lists[techBase == 1 ? 1 : 0]; }
  /// True when neither list holds an entry beside its separator: every equipment row of a
  /// design loaded with these lists is dropped.
  bool HoldsNoItems() const { return lists[0].Count() == 1 && lists[1].Count() == 1; }
};

/// Entry k is the engine of rating 10 + 5k.
struct EngineEntry {
  std::string name;  // maker name, at most 20 characters
  double weight = 0.0;
};
constexpr int kEngineTableSize = 89;
struct EngineTable {
  std::array<EngineEntry, kEngineTableSize> entries;
  int linesRead = 0;
  /// The entry of a rating (rating div 5 - 2), or nullptr outside the table.
  const EngineEntry* ForRating(int rating) const;
};

/// Everything the recalculation reads besides the record.
struct DataTables {
  EngineTable engines;
  EquipmentLists equipment;
};

/// What a table reader noticed about one line, or about the whole file; the readers report
/// through this, in line order, so that a lint can list every doubtful line.
struct TableNote {
  int line = 0;  // 1-based line number in the file; 0 for the file as a whole
  std::string text;
};
using TableNotes = std::function<void(const TableNote&)>;

/// Reads ENGINES text (CR LF, LF or CR lines; a Ctrl-Z ends the text).
EngineTable ParseEngineTable(std::string_view text, const TableNotes& notes = {});
/// Reads WEAPONS text into the two lists.
EquipmentLists ParseEquipmentTable(std::string_view text, const TableNotes& notes = {});

/// Field readers of the WEAPONS format, exposed for tests.
/// Splits at the first ";": returns the field and leaves the rest in `line`.
std::string_view NextField(std::string_view& line);
/// A whole number: empty or not a signed decimal integer gives 0.
int64_t ParseWhole(std::string_view text, bool* ok = nullptr);
/// A cell: "*" 255, "z" 254, otherwise the whole number's low 8 bits.
uint8_t ParseCell(std::string_view text, bool* ok = nullptr);
/// A decimal number with the leading- and trailing-point fixes; unreadable text gives 0.
double ParseDecimal(std::string_view text, bool* ok = nullptr);

/// Reads ENGINES from a file path into `table` (an empty table when the file cannot be read,
/// and the status says why).
Status LoadEngineTable(const std::string& path, EngineTable& table, const TableNotes& notes = {});
/// Reads WEAPONS from a file path into `lists` (empty lists when the file cannot be read, and
/// the status says why).
Status LoadEquipmentTable(const std::string& path, EquipmentLists& lists,
                          const TableNotes& notes = {});

}  // namespace kolvar

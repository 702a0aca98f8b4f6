#pragma once
// Finding designs in an index file: the line each design shows in the index lists, the orders
// the lists can be sorted in and the filter words that narrow them. The editor's lists and the
// batch's --report index and --check share these, so that both find the same designs.
//
//   IndexFilterWords words = ParseIndexFilter("clan 50-75 omni");
//   if (!words.unknown.empty()) ...say so...
//   std::vector<IndexEntry> entries = ...IndexEntryOf(LoadDesign(record, tables))...;
//   std::vector<int> shown = SelectAndSort(entries, words.filter, {IndexSortKey::Cost, false});

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/fixed_text.h"
#include "model/design.h"
#include "model/mech_record.h"

namespace kolvar {

/// The index line is always this long.
constexpr size_t kIndexLineLength = 77;

/// What one design shows in the index lists and is sorted and filtered by.
struct IndexEntry {
  FixedText<kIndexLineLength> line;  // FormatIndexLine
  FixedText<kMaxNameLength> name;    // the whole name, as the record holds it
  int32_t cost = 0;
  int32_t combatValue = 0;
  int16_t jumpMP = 0;
  uint8_t tonnage = 0;
  bool legal = true;
  bool clan = false;
  bool quad = false;
  bool omni = false;
};

/// The entry of a loaded design (LoadDesign: the record recalculated).
IndexEntry IndexEntryOf(const MechRecordBlock& design);

/// The orders of the index lists, in the order the sort key cycles through them.
enum class IndexSortKey : uint8_t { File, Name, Tonnage, Cost, CombatValue, Legality };

struct IndexOrder {
  IndexSortKey key = IndexSortKey::File;
  bool reversed = false;
  bool operator==(const IndexOrder&) const = default;
};

/// The key after `key`, back to file order after legal/illegal.
IndexSortKey NextSortKey(IndexSortKey key);
/// The word the batch takes for a key: "file", "name", "tonnage", "cost", "value", "legal".
std::string_view SortKeyWord(IndexSortKey key);
/// The key of a word (any case; "cv" is "value" too); none for an unknown word.
std::optional<IndexSortKey> SortKeyOfWord(std::string_view word);
/// The order as a heading says it: "file order", "cost, highest first", "legal first", ...
std::string DescribeOrder(IndexOrder order);
/// True when the order needs every design's totals (all but file order and name).
bool OrderNeedsTotals(IndexOrder order);

/// What a design must meet; every condition set must hold.
struct IndexFilter {
  std::vector<std::string> texts;  // upper case; the name contains each (any case)
  int minTons = 0;                 // the tonnage lies in every range given
  int maxTons = 255;
  std::optional<bool> clan;   // "clan" true, "is" false
  std::optional<bool> legal;  // "legal" true, "illegal" false
  bool jump = false;          // jumping MP above 0
  bool quad = false;
  bool omni = false;
  bool none = false;  // contradicting words ("is clan", "legal illegal", "20 30"): none pass
  std::string words;  // the words taken, as given, one blank between them

  bool Empty() const { return words.empty(); }
  /// True when a condition needs the design's totals (anything but name texts).
  bool NeedsTotals() const;
};

/// A filter as typed, read.
struct IndexFilterWords {
  IndexFilter filter;
  /// Words that are none of the above (a number that is not a tonnage or a range N-M with
  /// N <= M): they filter nothing.
  std::vector<std::string> unknown;
};

/// Splits the text at blanks. The words, in any case: "is", "clan", "legal", "illegal",
/// "jump", "quad", "omni"; a tonnage "55" or a range "45-60"; any other word is a text the
/// name must contain.
IndexFilterWords ParseIndexFilter(std::string_view text);

/// "Unknown filter word '60-45' (a tonnage is 55 or 45-60)", or "words ..., ... and ..."; empty
/// when there are none.
std::string UnknownWordsMessage(const std::vector<std::string>& unknown);

/// True when the entry meets the filter.
bool Matches(const IndexFilter& filter, const IndexEntry& entry);
/// The name-only part of the filter (its texts): enough when !NeedsTotals().
bool NameMatches(const IndexFilter& filter, std::string_view name);

/// The places (indexes into `entries`) of the entries that meet the filter, in the order;
/// designs that tie stay in file order, whichever way the order runs. Names compare in upper
/// case, byte by byte.
std::vector<int> SelectAndSort(std::span<const IndexEntry> entries, const IndexFilter& filter,
                               IndexOrder order);

/// The heading above the index lines, one word over each column the line lays out.
std::string_view IndexLineHeading();

}  // namespace kolvar

/*
 * Turns a typed filter and a sort key into a list of places in an array of index entries. Words
 * are parsed once into an IndexFilter whose tonnage bounds only ever narrow; contradictions are
 * remembered in a flag because a later word overwrites the earlier one. IndexEntryOf copies what
 * filtering and sorting need out of a design, so the totals must be calculated before it is
 * called. SelectAndSort filters first, then sorts only the places that are left, never the
 * entries. NeedsTotals and OrderNeedsTotals tell a caller when names alone are enough.
 */
#include "form/index_query.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "base/text_format.h"
#include "model/recalculate.h"

namespace kolvar {

namespace {

// NextSortKey wraps here and SortKeyOfWord stops here, so a key added to the end of the enum must
// become this one or neither function reaches it.
constexpr IndexSortKey kLastKey = IndexSortKey::Legality;

// Folds A to Z only; all other bytes pass through unchanged.
std::string Lower(std::string_view word) {
  std::string lower(word);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

std::string Upper(std::string_view word) {
  std::string upper(word);
  for (char& c : upper) c = UpperCaseByte(c);
  return upper;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The whole text must be one number that fits an int: empty text, trailing characters and overflow
// all give nothing.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

/// A word of digits and dashes only is meant as a tonnage: "55" or "45-60", the range in
/// order; anything else of that shape is no tonnage at all.
bool LooksLikeTonnage(std::string_view word) {
  // At least one digit is required, so a word of dashes alone is taken as a name text instead.
  return std::all_of(word.begin(), word.end(),
                     [](char c) { return (c >= '0' && c <= '9') || c == '-'; }) &&
         word.find_first_of("0123456789") != std::string_view::npos;
}

// Splits at the first dash. "45-60" gives 45 and 60, and "55" gives 55 twice. "45-" and "-60" fail
// on an empty half, "45-60-70" because "60-70" is not one number, and "60-45" because it runs
// backwards.
std::optional<std::pair<int, int>> TonnageRange(std::string_view word) {
  const size_t dash = word.find('-');
  const auto low = Number(word.substr(0, dash));
  const auto high = dash == std::string_view::npos ? low : Number(word.substr(dash + 1));
  if (!low || !high || *low > *high) return std::nullopt;
  return std::pair{*low, *high};
}

/// The name contains the upper-case text, compared in upper case.
bool ContainsInUpperCase(std::string_view name, std::string_view upperText) {
  if (upperText.size() > name.size()) return false;
  for (size_t at = 0; at + upperText.size() <= name.size(); ++at)
    if (BeginsWithInUpperCase(name.substr(at), upperText)) return true;
  return false;
}

}  // namespace

IndexEntry IndexEntryOf(const MechRecordBlock& design) {
  const MechRecord& r = design.record;
  const DesignTotals& t = design.totals;
  IndexEntry entry;
  entry.line = FormatIndexLine(design);
  entry.name = r.NameView();
  entry.cost = t.cost;
  entry.combatValue = t.combatValue;
  // Held within 0..32767 so that the narrowing cast cannot change the value.
  entry.jumpMP = static_cast<int16_t>(std::clamp(t.jumpMP, 0, 32767));
  entry.tonnage = r.tonnage;
  // An empty rule message is the only sign of a legal design, so the totals have to be up to date
  // here.
  entry.legal = t.ruleMessage.empty();
  entry.clan = r.techBase == 1;
  entry.quad = r.bodyType != 0;
  entry.omni = r.omniMech != 0;
  return entry;
}

IndexSortKey NextSortKey(IndexSortKey key) {
  return key == kLastKey ? IndexSortKey::File
                         : static_cast<IndexSortKey>(static_cast<uint8_t>(key) + 1);
}

std::string_view SortKeyWord(IndexSortKey key) {
  switch (key) {
    case IndexSortKey::File:
      return "file";
    case IndexSortKey::Name:
      return "name";
    case IndexSortKey::Tonnage:
      return "tonnage";
    case IndexSortKey::Cost:
      return "cost";
    case IndexSortKey::CombatValue:
      return "value";
    case IndexSortKey::Legality:
      return "legal";
  }
  return "file";
}

std::optional<IndexSortKey> SortKeyOfWord(std::string_view word) {
  const std::string lower = Lower(word);
  if (lower == "cv") return IndexSortKey::CombatValue;
  // Walks the keys in cycle order. The test for the last key comes after the comparison, so that
  // key's word is tried too before the search gives up.
  for (IndexSortKey key = IndexSortKey::File;; key = NextSortKey(key)) {
    if (lower == SortKeyWord(key)) return key;
    if (key == kLastKey) return std::nullopt;
  }
}

std::string DescribeOrder(IndexOrder order) {
  switch (order.key) {
    case IndexSortKey::File:
      return order.reversed ? "file order, last first" : "file order";
    case IndexSortKey::Name:
      return order.reversed ? "name, Z to A" : "name, A to Z";
    case IndexSortKey::Tonnage:
      return order.reversed ? "tonnage, heaviest first" : "tonnage, lightest first";
    case IndexSortKey::Cost:
      return order.reversed ? "cost, highest first" : "cost, lowest first";
    case IndexSortKey::CombatValue:
      return order.reversed ? "combat value, highest first" : "combat value, lowest first";
    case IndexSortKey::Legality:
      return order.reversed ? "illegal first" : "legal first";
  }
  return {};
}

bool OrderNeedsTotals(IndexOrder order) {
  return order.key != IndexSortKey::File && order.key != IndexSortKey::Name;
}

// The optionals count as soon as they are set, so "is" (clan = false) needs totals as well. The
// none flag needs no test: the words that raise it also set clan or legal or move a tonnage bound.
bool IndexFilter::NeedsTotals() const {
  return minTons != 0 || maxTons != 255 || clan || legal || jump || quad || omni;
}

IndexFilterWords ParseIndexFilter(std::string_view text) {
  IndexFilterWords result;
  IndexFilter& f = result.filter;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    size_t end = at;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    const std::string_view word = text.substr(at, end - at);
    at = end;
    if (word.empty()) break;
    const std::string lower = Lower(word);
    if (lower == "is" || lower == "clan") {
      const bool clan = lower == "clan";
      // Compared before the assignment below, which would otherwise erase the earlier word and
      // hide the contradiction.
      if (f.clan && *f.clan != clan) f.none = true;  // no design is both
      f.clan = clan;
    } else if (lower == "legal" || lower == "illegal") {
      const bool legal = lower == "legal";
      if (f.legal && *f.legal != legal) f.none = true;
      f.legal = legal;
    } else if (lower == "jump") {
      f.jump = true;
    } else if (lower == "quad") {
      f.quad = true;
    } else if (lower == "omni") {
      f.omni = true;
    } else if (LooksLikeTonnage(word)) {
      const auto range = TonnageRange(word);
      if (!range) {
        result.unknown.emplace_back(word);
        // Skips the lines that add to the filter's words, so a filter made up of unknown words
        // only still counts as empty and lets all designs through.
        continue;
      }
      // Ranges intersect: "50-75 60-100" leaves 60 to 75. "20 30" leaves a minimum of 30 and a
      // maximum of 20, which nothing can meet. "300" ends the same way against the initial maximum
      // of 255.
      f.minTons = std::max(f.minTons, range->first);
      f.maxTons = std::min(f.maxTons, range->second);
      if (f.minTons > f.maxTons) f.none = true;
    } else {
      f.texts.push_back(Upper(word));
    }
    // These words also decide Empty(), so each accepted word must get here.
    if (!f.words.empty()) f.words += ' ';
    f.words += word;
  }
  return result;
}

std::string UnknownWordsMessage(const std::vector<std::string>& unknown) {
  if (unknown.empty()) return {};
  std::string text = unknown.size() == 1 ? "Unknown filter word " : "Unknown filter words ";
  for (size_t i = 0; i < unknown.size(); ++i) {
    // The last word is joined with "and", the ones before it with commas: 'a', 'b' and 'c'.
    if (i > 0) text += i + 1 == unknown.size() ? " and " : ", ";
    text += "'" + unknown[i] + "'";
  }
  return text + " (a tonnage is 55 or 45-60)";
}

// With no texts this is true for any name.
bool NameMatches(const IndexFilter& filter, std::string_view name) {
  return std::all_of(filter.texts.begin(), filter.texts.end(),
                     [name](const std::string& text) { return ContainsInUpperCase(name, text); });
}

bool Matches(const IndexFilter& f, const IndexEntry& e) {
  // Must be asked first: after "is clan" the clan condition holds just the last word and would let
  // Clan designs pass.
  if (f.none) return false;
  if (e.tonnage < f.minTons || e.tonnage > f.maxTons) return false;
  if (f.clan && *f.clan != e.clan) return false;
  if (f.legal && *f.legal != e.legal) return false;
  if ((f.jump && e.jumpMP <= 0) || (f.quad && !e.quad) || (f.omni && !e.omni)) return false;
  return NameMatches(f, e.name.View());
}

std::vector<int> SelectAndSort(std::span<const IndexEntry> entries, const IndexFilter& filter,
                               IndexOrder order) {
  std::vector<int> places;
  places.reserve(entries.size());
  // Places are collected in ascending order; the tie-breaks below rely on that.
  for (size_t i = 0; i < entries.size(); ++i)
    if (filter.Empty() || Matches(filter, entries[i])) places.push_back(static_cast<int>(i));
  // The default order is file order, which the places already have.
  if (order == IndexOrder{}) return places;
  const auto entry = [&](int place) -> const IndexEntry& {
    return entries[static_cast<size_t>(place)];
  };
  if (order.key == IndexSortKey::Name) {
    // The names in upper case side by side, compared bytewise; ties in file order.
    std::string upper;
    upper.reserve(places.size() * 24);
    // Offsets rather than views, because the string may reallocate while names are still being
    // added.
    std::vector<std::pair<uint32_t, uint32_t>> spans;  // offset and length per place
    spans.reserve(places.size());
    for (const int place : places) {
      const std::string_view name = entry(place).name.View();
      spans.emplace_back(static_cast<uint32_t>(upper.size()), static_cast<uint32_t>(name.size()));
      for (const char c : name) upper += UpperCaseByte(c);
    }
    std::vector<int> at(places.size());
    std::iota(at.begin(), at.end(), 0);
    const auto name = [&](int k) {
      const auto [offset, length] = spans[static_cast<size_t>(k)];
      return std::string_view(upper).substr(offset, length);
    };
    // Sorts positions in places, not the places themselves, since spans is indexed by position.
    // Reversing flips only the name comparison; equal names still go by a < b, which is file
    // order.
    std::sort(at.begin(), at.end(), [&](int a, int b) {
      const int byName = name(a).compare(name(b));
      if (byName != 0) return order.reversed ? byName > 0 : byName < 0;
      return a < b;
    });
    std::vector<int> sorted;
    sorted.reserve(places.size());
    // Turns the sorted positions back into places in entries.
    for (const int k : at) sorted.push_back(places[static_cast<size_t>(k)]);
    return sorted;
  }
  // A number per design, negated for the reversed order; pairs sort ties by place.
  std::vector<std::pair<int64_t, int>> keyed;
  keyed.reserve(places.size());
  for (const int place : places) {
    const IndexEntry& e = entry(place);
    // 64 bits wide, so that negating even the lowest 32-bit cost or value cannot overflow.
    int64_t key = 0;
    switch (order.key) {
      case IndexSortKey::File:
        // Reached only when reversed, as plain file order returned earlier; the negated place puts
        // the last design first.
        key = place;
        break;
      case IndexSortKey::Tonnage:
        key = e.tonnage;
        break;
      case IndexSortKey::Cost:
        key = e.cost;
        break;
      case IndexSortKey::CombatValue:
        key = e.combatValue;
        break;
      case IndexSortKey::Legality:
        // Legal designs get 0 and illegal ones 1; reversed, the -1 of the illegal ones sorts ahead
        // of 0.
        key = e.legal ? 0 : 1;
        break;
      case IndexSortKey::Name:
        break;
    }
    // Only the key is negated, never the place. Costs 5, 9, 9 reversed become (-5,0), (-9,1),
    // (-9,2) and sort to places 1, 2, 0, so the tied designs keep file order.
    keyed.emplace_back(order.reversed ? -key : key, place);
  }
  std::sort(keyed.begin(), keyed.end());
  for (size_t i = 0; i < keyed.size(); ++i) places[i] = keyed[i].second;
  return places;
}

std::string_view IndexLineHeading() {
  // Over: name (1-20), tonnage (21-23), walk/run/jump (30-37), heat sinks (40-45), combat
  // value (46-52) and cost (57-68).
  return "Name                Tons     Wk/Rn/Jp  Sinks Combat Value       Cost";
}

}  // namespace kolvar

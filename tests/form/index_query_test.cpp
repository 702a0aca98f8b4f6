// The filter words and sort orders of the index lists, on entries made by hand.

#include "form/index_query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kolvar {
namespace {

// Builds index entries by hand and runs them through the filter and the sort. A typed line goes
// through ParseIndexFilter, which separates a usable filter from the words it cannot understand;
// Matches then tests one entry against that filter. SelectAndSort joins both steps and returns
// positions in the entry list it was given, not entries. The helper uses the name as the displayed
// line too, and leaves fields such as jumpMP, clan and quad for a test to set.
IndexEntry Entry(std::string_view name, int tons, int32_t cost, int32_t value, bool legal = true) {
  IndexEntry e;
  e.name = name;
  e.line = name;
  e.tonnage = static_cast<uint8_t>(tons);
  e.cost = cost;
  e.combatValue = value;
  e.legal = legal;
  return e;
}

TEST(IndexFilter, EveryWordMustBeMet) {
  IndexEntry hawk = Entry("Phoenix Hawk PXH-1", 45, 4'000'000, 2'274);
  hawk.jumpMP = 6;
  IndexEntry wolf = Entry("Timber Wolf Prime", 75, 24'000'000, 6'286, false);
  wolf.clan = wolf.omni = true;
  IndexEntry goliath = Entry("Goliath GOL-1H", 80, 7'600'000, 4'047);
  goliath.quad = true;
  struct Case {
    const char* words;
    std::vector<bool> passes;  // hawk, wolf, goliath
  };
  // Words narrow the result together: "75-75 80" asks for 75 and for 80 tons at once, so nothing
  // passes. "is" means not Clan and is no piece of a name, since neither hawk nor goliath contains
  // it. "500" fits no entry, yet it must not be reported as unknown.
  const Case cases[] = {
      {"", {true, true, true}},
      {"HAWK", {true, false, false}},
      {"wolf prime", {false, true, false}},
      {"o", {true, true, true}},
      {"pxh-1", {true, false, false}},
      {"45", {true, false, false}},
      {"45-75", {true, true, false}},
      {"75-75 80", {false, false, false}},  // two ranges: both must hold
      {"CLAN", {false, true, false}},
      {"is", {true, false, true}},
      {"is clan", {false, false, false}},
      {"legal", {true, false, true}},
      {"illegal", {false, true, false}},
      {"legal illegal", {false, false, false}},
      {"jump", {true, false, false}},
      {"quad", {false, false, true}},
      {"omni 70-100", {false, true, false}},
      {"  is \t 40-90  go ", {false, false, true}},
      {"500", {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    const IndexFilterWords words = ParseIndexFilter(c.words);
    EXPECT_TRUE(words.unknown.empty());
    const std::vector<bool> passes = {Matches(words.filter, hawk), Matches(words.filter, wolf),
                                      Matches(words.filter, goliath)};
    EXPECT_EQ(passes, c.passes);
  }
}

TEST(IndexFilter, NumbersThatAreNoTonnageAreUnknownAndFilterNothing) {
  // "60-45" runs backwards, three others are malformed, and 99999999999 is too large for a 32-bit
  // number. They are listed in the order typed and kept out of the filter, so "Hawk 4G" still
  // matches on what remains.
  const IndexFilterWords words = ParseIndexFilter("60-45 hawk 5- -3 1-2-3 99999999999 4G");
  EXPECT_EQ(words.unknown, (std::vector<std::string>{"60-45", "5-", "-3", "1-2-3", "99999999999"}));
  EXPECT_EQ(words.filter.words, "hawk 4G");  // "4G" is part of a name
  // Name words can be tested without the totals, whereas "clan", checked at the end, needs them.
  EXPECT_FALSE(words.filter.NeedsTotals());
  EXPECT_TRUE(Matches(words.filter, Entry("Hawk 4G", 50, 0, 0)));
  EXPECT_EQ(UnknownWordsMessage({"60-45"}),
            "Unknown filter word '60-45' (a tonnage is 55 or 45-60)");
  EXPECT_EQ(UnknownWordsMessage({"a", "b", "c"}),
            "Unknown filter words 'a', 'b' and 'c' (a tonnage is 55 or 45-60)");
  EXPECT_TRUE(ParseIndexFilter("clan").filter.NeedsTotals());
}

TEST(IndexOrder, SortsByEachKeyWithTiesInFileOrderEitherWay) {
  const std::vector<IndexEntry> entries = {
      Entry("bravo", 50, 300, 10, false), Entry("Alpha", 20, 100, 30),
      Entry("Charlie", 50, 200, 20, false), Entry("alpha", 80, 100, 40)};
  struct Case {
    IndexSortKey key;
    bool reversed;
    std::vector<int> places;
  };
  // Reversing turns the key round but not the ties. By tonnage, entries 0 and 2 both weigh 50, so
  // the reversed order is 3, 0, 2, 1; reading the ascending result backwards would give 3, 2, 0,
  // 1. File order has no ties and turns round completely.
  const Case cases[] = {
      {IndexSortKey::File, false, {0, 1, 2, 3}},
      {IndexSortKey::File, true, {3, 2, 1, 0}},
      {IndexSortKey::Name, false, {1, 3, 0, 2}},  // any case; "Alpha" and "alpha" tie
      {IndexSortKey::Name, true, {2, 0, 1, 3}},
      {IndexSortKey::Tonnage, false, {1, 0, 2, 3}},
      {IndexSortKey::Tonnage, true, {3, 0, 2, 1}},
      {IndexSortKey::Cost, false, {1, 3, 2, 0}},
      {IndexSortKey::Cost, true, {0, 2, 1, 3}},
      {IndexSortKey::CombatValue, true, {3, 1, 2, 0}},
      {IndexSortKey::Legality, false, {1, 3, 0, 2}},
      {IndexSortKey::Legality, true, {0, 2, 1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(DescribeOrder({c.key, c.reversed}));
    EXPECT_EQ(SelectAndSort(entries, {}, {c.key, c.reversed}), c.places);
  }
  // Entry 1, at 20 tons, drops out, and the others keep their places in the full list: costs 300,
  // 200 and 100 give 0, 2, 3.
  const IndexFilter heavy = ParseIndexFilter("50-100").filter;
  EXPECT_EQ(SelectAndSort(entries, heavy, {IndexSortKey::Cost, true}), (std::vector<int>{0, 2, 3}));
}

TEST(IndexOrder, TheKeyCyclesThroughEveryOrderAndTheBatchWordsNameThem) {
  IndexSortKey key = IndexSortKey::File;
  std::vector<std::string> seen;
  // Ends when NextSortKey comes back to File, so a key left out of the cycle shows up as a word
  // missing from seen. Each word must also lead back to its own key.
  do {
    seen.emplace_back(SortKeyWord(key));
    EXPECT_EQ(SortKeyOfWord(SortKeyWord(key)), key);
    key = NextSortKey(key);
  } while (key != IndexSortKey::File);
  EXPECT_EQ(seen, (std::vector<std::string>{"file", "name", "tonnage", "cost", "value", "legal"}));
  // "CV" is a second word for the key that SortKeyWord calls "value", and case does not matter. An
  // unknown word gives an empty result, not a default order.
  EXPECT_EQ(SortKeyOfWord("CV"), IndexSortKey::CombatValue);
  EXPECT_EQ(SortKeyOfWord("Cost"), IndexSortKey::Cost);
  EXPECT_FALSE(SortKeyOfWord("size"));
}

}  // namespace
}  // namespace kolvar

// The 77-character line that describes a design in the index lists.

#include <gtest/gtest.h>

#include <string>

#include "model/recalculate.h"
#include "model_fixture.h"

namespace kolvar {
namespace {

using namespace fixture;

TEST(IndexLine, ShouldDescribeTheNewDesignInItsColumns) {
  Design d;
  d.Recalc();
  EXPECT_EQ(FormatIndexLine(d.block),
            "Unnamed Mech         10 tons  1/ 2/ 0  10 HS     369 CV      673,494 C-Bills ");
}

// The 30-character name must lose its last ten characters to keep the line at 77. The medal goes
// into row 6 because FullDesign fills rows 1 to 5; it costs nothing, so the cost stays 7,859,000.
TEST(IndexLine, ShouldCutTheNameAndShowDoubleHeatSinksAndGroupedNumbers) {
  Design d = FullDesign();
  d.record().SetName("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
  d.Row(6, kMedal, 2);  // combat value 3,060 + 1,000
  d.Recalc();
  const std::string line = FormatIndexLine(d.block);
  ASSERT_EQ(line.size(), 77u);
  EXPECT_EQ(line, "ABCDEFGHIJKLMNOPQRST 50 tons  5/ 8/ 2  12 DS   4,060 CV    7,859,000 C-Bills ");
}

TEST(IndexLine, ShouldShowDsForAnyHeatSinkTypeButZero) {
  for (uint8_t type : {uint8_t{1}, uint8_t{2}, uint8_t{255}}) {
    SCOPED_TRACE(static_cast<int>(type));
    Design d;
    d.Recalc();
    // Set after Recalc, so the label must come from the record itself and not from the totals.
    d.record().heatSinkType = type;
    EXPECT_EQ(FormatIndexLine(d.block).substr(39, 6), "10 DS ");
  }
}

TEST(IndexLine, ShouldShowACostOfAMillionMillionsWithoutCommas) {
  Design d;
  d.Row(1, kGoldPlating, 2);
  const DesignTotals& t = d.Recalc();
  // The exact product is 1,100,673,493.7, rounded to the nearest whole number. With commas it
  // would take 13 characters, the whole space between "CV" and "C-Bills".
  ASSERT_EQ(t.cost, 1100673494);  // (612,267 + 1,000,000,000) x 1.1
  EXPECT_EQ(FormatIndexLine(d.block),
            "Unnamed Mech         10 tons  1/ 2/ 0  10 HS     369 CV   1100673494 C-Bills ");
}

TEST(IndexLine, ShouldPadAShortNameAndShowTheFullName) {
  Design d;
  d.record().SetName("");
  d.record().tonnage = 100;
  d.record().walkMP = 4;
  d.record().heatSinkCount = 99;
  d.Recalc();
  const std::string line = FormatIndexLine(d.block);
  ASSERT_EQ(line.size(), 77u);
  EXPECT_EQ(line.substr(0, 45), "                    100 tons  4/ 6/ 0  99 HS ");
  // Twenty characters fill the name column and 100 fills the three-digit tonnage column, so the
  // two touch without a blank.
  d.record().SetName("Exactly Twenty Chars");
  d.Recalc();
  EXPECT_EQ(FormatIndexLine(d.block).substr(0, 23), "Exactly Twenty Chars100");
}

}  // namespace
}  // namespace kolvar

// Loading a record: the editor's own steps on a form give the same design, whatever was loaded
// before, and a loaded design stays as it is when it is loaded again, recalculated or saved.

#include "form/load_design.h"

#include <gtest/gtest.h>

#include <sstream>

#include "form_fixture.h"
#include "model/recalculate.h"

namespace kolvar {
namespace {

using namespace form_fixture;

/// Every total a reader can see, as text, so that a difference shows which one it is.
std::string Seen(const MechRecordBlock& design) {
  // Totals are flattened into one string instead of being compared field by field. A total added
  // to DesignTotals is compared by these tests only once it is written here too.
  const DesignTotals& t = design.totals;
  std::ostringstream text;
  text << FormatIndexLine(design) << "\ntons " << t.tonsUsed << " engine " << t.engineRating << ' '
       << t.engineWeight << ' ' << t.engineName << " masc " << t.mascRating << ' ' << t.mascTons
       << " structure " << t.structureWeight << " gyro " << t.gyroWeight << " armour "
       << t.armorPoints << ' ' << t.armorWeight << ' ' << t.armorPointsPerTon.hundredths
       << " equipment " << t.equipmentWeight << " slots " << t.totalSlots << " tsm " << t.tsmCount
       << " level3 " << int{t.usesLevelThree};
  for (int l = 1; l <= kBodyLocations; ++l)
    text << ' ' << t.usedSlots[l] << '/' << t.slotCapacity[l] << '/' << int{t.hasCase[l]};
  // Groups and slots count from 1, like the body locations above. The bar before each slot keeps
  // an empty slot visible, so a text that moved to its neighbour changes the result.
  for (int g = 1; g <= kSlotGroups; ++g)
    for (int s = 1; s <= kSlotsPerGroup; ++s) text << '|' << t.criticals.Slot(g, s).Text();
  text << "\nrules:";
  // Failed rules are written in their stored order, so the same failures in another order count as
  // a difference.
  for (const RuleFailure& rule : t.failedRules) text << ' ' << rule << ';';
  text << "\nmessage: " << t.ruleMessage;
  return text.str();
}

std::vector<MechRecord> Corpus() {
  std::vector<MechRecord> records = VariedRecords(400, 17);
  // Adds values that are sure to need correcting: 0.75 tons of ammunition becomes 0.5, 2.5 tons of
  // MASC becomes 2.0, and the filler gets its amount from the recalculation.
  MechRecord r = BaseRecord();
  PutRow(r, 0, kAmmo, 0.75);
  PutRow(r, 1, kMasc, 2.5);
  PutRow(r, 2, kFiller, 0.0);
  records.push_back(r);
  // push_back stored a copy, so r can be changed further. The second record keeps the three rows
  // and adds a tonnage that drops to 10 and a very high walking speed.
  r.tonnage = 13;
  r.walkMP = 30;
  records.push_back(r);
  return records;
}

TEST(LoadDesign, IsTheEditorsStepsOnAForm) {
  // Loading a record into the editor: shown on the form, taken back, recalculated, shown.
  DesignFormState form;
  for (const MechRecord& r : Corpus()) {
    MechRecordBlock viaForm;
    viaForm.record = r;
    RecordToForm(viaForm, FormContext{ListOf(r), false}, form);
    FormToRecord(form, ListOf(r), viaForm.record);
    // Must come after FormToRecord: the totals have to be worked out from the corrected record,
    // and the recalculation itself may change the record again, as it does with a filler's amount.
    Recalculate(viaForm, FixtureTables());
    // The list is looked up from the recalculated record and not from r, since that is the record
    // now shown.
    RecordToForm(viaForm, FormContext{ListOf(viaForm.record), false}, form);

    const MechRecordBlock loaded = LoadDesign(r, FixtureTables());
    ASSERT_EQ(RecordBytes(loaded.record), RecordBytes(viaForm.record));
    ASSERT_EQ(Seen(loaded), Seen(viaForm));
  }
}

TEST(LoadDesign, GivesTheSameDesignWhateverTheBlockHeldBefore) {
  const std::vector<MechRecord> records = Corpus();
  MechRecordBlock reused;
  // Index i * 7 + 3 differs from i by 6i + 3, which is odd, so with an even number of records the
  // block never starts from the very record under test. For i = 0, record 3 is loaded first and
  // record 0 over it.
  for (size_t i = 0; i < records.size(); ++i) {
    // The block holds the previous record's design, or a design loaded of a quite different one.
    LoadDesign(records[(i * 7 + 3) % records.size()], FixtureTables(), reused);
    LoadDesign(records[i], FixtureTables(), reused);
    // The overload without a block returns a new one, which serves as the reference for the reused
    // block.
    const MechRecordBlock fresh = LoadDesign(records[i], FixtureTables());
    ASSERT_EQ(RecordBytes(reused.record), RecordBytes(fresh.record));
    ASSERT_EQ(Seen(reused), Seen(fresh));
  }
}

TEST(LoadDesign, ALoadedDesignStaysAsItIsWhenLoadedAgainRecalculatedOrSaved) {
  DesignFormState form;
  for (const MechRecord& r : Corpus()) {
    const MechRecordBlock loaded = LoadDesign(r, FixtureTables());
    // Taken before anything else happens, this is the single reference for the four byte
    // comparisons that follow.
    const auto bytes = RecordBytes(loaded.record);
    ASSERT_EQ(RecordBytes(LoadDesign(loaded.record, FixtureTables()).record), bytes);

    // The editor shows it; saving it unchanged writes what FormToRecord gives back.
    MechRecordBlock shown = loaded;
    RecordToForm(shown, FormContext{ListOf(shown.record), true}, form);
    ASSERT_EQ(RecordBytes(shown.record), bytes) << "showing it changes nothing";
    // Saving works on a copy, so shown.record is still the displayed record when the recalculation
    // steps start below.
    MechRecord saved = shown.record;
    FormToRecord(form, ListOf(saved), saved);
    ASSERT_EQ(RecordBytes(saved), bytes);

    // The command loop recalculates after every pass, also one that changed nothing.
    FormToRecord(form, ListOf(shown.record), shown.record);
    // A filler is the delicate case: its amount is already in the record, and the recalculation
    // must arrive at the same remainder instead of counting that amount as used weight.
    Recalculate(shown, FixtureTables());
    RecordToForm(shown, FormContext{ListOf(shown.record), true}, form);
    ASSERT_EQ(RecordBytes(shown.record), bytes);
    ASSERT_EQ(Seen(shown), Seen(loaded));
  }
}

TEST(LoadDesign, CorrectsTheRecordAsTheFormAndTheRecalculationDo) {
  struct Case {
    const char* what;
    void (*change)(MechRecord&);
    void (*expect)(const MechRecordBlock&);
  };
  // Some results need both stages. 7 tons become 5 on the form, and the recalculation then raises
  // them to 10. 13 tons become 10 before the engine is rated, so walking 4 gives 10 * 4 = 40 and
  // not 52.
  const Case cases[] = {
      {"13 tons are shown as 10 and loaded so",
       [](MechRecord& r) {
         r.tonnage = 13;
         r.walkMP = 4;
       },
       [](const MechRecordBlock& d) {
         EXPECT_EQ(d.record.tonnage, 10);
         EXPECT_EQ(d.totals.engineRating, 40);
       }},
      {"7 tons become 5 on the form, then the smallest design",
       [](MechRecord& r) { r.tonnage = 7; },
       [](const MechRecordBlock& d) { EXPECT_EQ(d.record.tonnage, 10); }},
      {"three quarter tons of ammunition weigh half a ton",
       [](MechRecord& r) { PutRow(r, 0, kAmmo, 0.75); },
       [](const MechRecordBlock& d) {
         EXPECT_EQ(d.record.Amount(0), 0.5);
         EXPECT_EQ(d.totals.equipmentWeight, 0.5);
       }},
      {"an item of the other tech base is removed",
       [](MechRecord& r) {
         r.techBase = Clan;
         PutRow(r, 0, kInnerLaser, 0.0);
       },
       [](const MechRecordBlock& d) {
         // Both the id and the weight are checked: a row cleared too late would leave its weight
         // in the totals.
         EXPECT_EQ(d.record.equipmentId[0], 0);
         EXPECT_EQ(d.totals.equipmentWeight, 0.0);
       }},
      {"a negative id is removed", [](MechRecord& r) { PutRow(r, 0, -3, 1.0); },
       [](const MechRecordBlock& d) { EXPECT_EQ(d.record.equipmentId[0], 0); }},
      {"a hugely negative amount of ammunition is held to the choice range",
       [](MechRecord& r) { PutRow(r, 0, kAmmo, -3e9); },
       [](const MechRecordBlock& d) {
         // -16383.5 is -32767 half tons. The totals then contain a large negative weight, which
         // must still leave a finite number.
         EXPECT_EQ(d.record.Amount(0), -16383.5);
         EXPECT_TRUE(std::isfinite(d.totals.tonsUsed));
       }},
      {"a filler takes what remains, whatever amount it held",
       [](MechRecord& r) { PutRow(r, 0, kFiller, 7.25); },
       [](const MechRecordBlock& d) {
         // The filler is the row under test, so it brings the design to exactly its 50 tons and
         // its new amount equals the whole equipment weight; the 7.25 it came with is gone.
         EXPECT_EQ(d.totals.tonsUsed, 50.0);
         EXPECT_EQ(d.record.Amount(0), d.totals.equipmentWeight);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MechRecord r = BaseRecord();
    c.change(r);
    c.expect(LoadDesign(r, FixtureTables()));
  }
}

}  // namespace
}  // namespace kolvar

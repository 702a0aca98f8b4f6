// The copy steps between record and form: what the form corrects, what it leaves alone, and
// that nothing a form held before reaches the record.

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "form/design_form_state.h"
#include "form_fixture.h"

namespace kolvar {
namespace {

using namespace form_fixture;

// Takes the record by value, so PassThroughForm works on a copy and the caller can still compare
// the result with its untouched original.
MechRecord Passed(MechRecord r) {
  PassThroughForm(r, ListOf(r));
  return r;
}

/// The record after RecordToForm then FormToRecord on the form given.
MechRecord ThroughForm(const MechRecord& r, DesignFormState& form, bool editMode = false) {
  // FormToRecord writes onto the record that was just shown, not onto an empty one, so a field the
  // form does not store keeps the value it had in r. The form belongs to the caller and may bring
  // state from an earlier record with it.
  MechRecordBlock block;
  block.record = r;
  RecordToForm(block, FormContext{ListOf(r), editMode}, form);
  FormToRecord(form, ListOf(r), block.record);
  return block.record;
}

// Compares the stored encoding and not the number: different bytes can read as the same value, and
// a comparison of doubles would not notice that they had changed.
bool SameBytes(const Float48& a, const Float48& b) { return a.bytes == b.bytes; }

// Ammunition and cargo go by half tons, cut off toward zero: 0.75 tons is 1.5 steps, becomes 1
// step and comes back as 0.5, and -0.75 comes back as -0.5. The last choice is step 24, or 12
// tons, so 12.25 drops to 12.0 while 12.5 is already past the choices and keeps its bytes.
// Downward the limit is -32767 steps, which is -16383.5 tons.
TEST(FormPass, CorrectsARowOnlyWhereTheFormCannotShowIt) {
  struct Case {
    const char* what;
    uint8_t techBase;
    int16_t id;
    double amount;
    int16_t wantId;
    double wantAmount;  // NAN: the stored bytes stay exactly as they were
  };
  // NAN compares unequal to everything, itself included, so it cannot be confused with a real
  // expected amount; the loop has to find it with isnan, not with ==.
  constexpr double kKept = NAN;
  // MASC differs from ammunition at both ends: it goes by whole tons and has 1 ton as its lowest
  // choice, so 0.0 and 0.5 are raised to 1.0 while 3.75 is cut to 3.0. Where an id is cleared, the
  // amount stays as stored, because the row then counts as empty.
  const Case cases[] = {
      {"ammunition of three quarter tons", InnerSphere, kAmmo, 0.75, kAmmo, 0.5},
      {"ammunition below the first choice", InnerSphere, kAmmo, 0.25, kAmmo, 0.0},
      {"ammunition between the last choices", InnerSphere, kAmmo, 12.25, kAmmo, 12.0},
      {"ammunition past the last choice", InnerSphere, kAmmo, 12.5, kAmmo, kKept},
      {"a huge amount of ammunition", InnerSphere, kAmmo, 3e9, kAmmo, kKept},
      {"the largest amount a record holds", InnerSphere, kAmmo, 1.7e38, kAmmo, kKept},
      {"a negative amount", InnerSphere, kAmmo, -0.75, kAmmo, -0.5},
      {"a hugely negative amount, held to the choice range", InnerSphere, kAmmo, -3e9, kAmmo,
       -16383.5},
      {"the most negative amount a record holds", InnerSphere, kAmmo, -1.7e38, kAmmo, -16383.5},
      {"cargo of 2.75 tons", Clan, kCargo, 2.75, kCargo, 2.5},
      {"MASC of 2.5 tons (whole tons only)", InnerSphere, kMasc, 2.5, kMasc, 2.0},
      {"MASC of 3.75 tons", InnerSphere, kMasc, 3.75, kMasc, 3.0},
      {"MASC of half a ton", InnerSphere, kMasc, 0.5, kMasc, 1.0},
      {"MASC of nothing", InnerSphere, kMasc, 0.0, kMasc, 1.0},
      {"MASC of 12.5 tons", InnerSphere, kMasc, 12.5, kMasc, 12.0},
      {"MASC past the choices", InnerSphere, kMasc, 13.0, kMasc, kKept},
      {"a laser keeps whatever amount it holds", InnerSphere, kLaser, 0.75, kLaser, kKept},
      {"a jump jet too", InnerSphere, kJumpJet, 0.75, kJumpJet, kKept},
      {"and a filler", InnerSphere, kFiller, 0.75, kFiller, kKept},
      {"an empty row keeps its amount", InnerSphere, 0, 0.75, 0, kKept},
      {"an item of the other tech base goes, its amount stays", InnerSphere, kClanLaser, 0.75, 0,
       kKept},
      {"Inner Sphere ammunition on a Clan design goes", Clan, kOtherAmmo, 0.75, 0, kKept},
      {"a negative id goes", InnerSphere, -7, 0.75, 0, kKept},
      {"the most negative id goes", Clan, -32768, 0.75, 0, kKept},
      {"an id of neither list goes", InnerSphere, kNowhere, 0.75, 0, kKept},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MechRecord r = BaseRecord();
    r.techBase = c.techBase;
    PutRow(r, 3, c.id, c.amount, 5);
    const MechRecord passed = Passed(r);
    EXPECT_EQ(passed.equipmentId[3], c.wantId);
    if (std::isnan(c.wantAmount))
      EXPECT_TRUE(SameBytes(passed.equipmentAmount[3], r.equipmentAmount[3]));
    else
      EXPECT_EQ(passed.Amount(3), c.wantAmount);
    // The location must survive even in the cases that clear the id to 0.
    EXPECT_EQ(passed.equipmentLocation[3], 5);
    // Puts the two fields that may change back to their old values, so that one comparison of
    // whole records covers all the others.
    MechRecord rest = passed;
    rest.equipmentId[3] = r.equipmentId[3];
    rest.equipmentAmount[3] = r.equipmentAmount[3];
    EXPECT_EQ(rest, r) << "nothing else of the record changes";
  }
}

TEST(FormPass, EmptyRowsKeepEveryByteTheyHold) {
  // An empty row's amount may hold any bytes (a zero exponent with a fraction, say); a saved
  // design must come back as it was read.
  MechRecord r = BaseRecord();
  // The row number in the second byte makes the amounts differ from row to row, so an amount
  // copied from the wrong row would show as well.
  for (int n = 0; n < kEquipmentRows; ++n)
    r.equipmentAmount[n].bytes = {0, static_cast<uint8_t>(n), 1, 2, 3, 4};
  // The direct pass and the real trip over a form are checked separately, since either could
  // rebuild the amount from its numeric value and lose the odd bytes.
  EXPECT_EQ(RecordBytes(Passed(r)), RecordBytes(r));
  DesignFormState form;
  EXPECT_EQ(RecordBytes(ThroughForm(r, form)), RecordBytes(r));
}

// Tonnage is cut down to a multiple of 5: 57 gives 11 steps and so 55, while 255 is exactly 51
// steps and stays. 7 gives 5, although that is below the smallest design; the form applies no
// lower limit here.
TEST(FormPass, CorrectsTheChassisOnlyWhereTheFormCannotShowIt) {
  struct Case {
    const char* what;
    // These are plain function pointers, so the lambdas in the table cannot capture anything.
    void (*change)(MechRecord&);
    void (*expect)(const MechRecord&);
  };
  const Case cases[] = {
      {"an odd tonnage goes down to a multiple of 5", [](MechRecord& r) { r.tonnage = 13; },
       [](const MechRecord& r) { EXPECT_EQ(r.tonnage, 10); }},
      {"57 tons", [](MechRecord& r) { r.tonnage = 57; },
       [](const MechRecord& r) { EXPECT_EQ(r.tonnage, 55); }},
      {"below 10 tons", [](MechRecord& r) { r.tonnage = 7; },
       [](const MechRecord& r) { EXPECT_EQ(r.tonnage, 5); }},
      {"the largest byte", [](MechRecord& r) { r.tonnage = 255; },
       [](const MechRecord& r) { EXPECT_EQ(r.tonnage, 255); }},
      {"fewer than 10 heat sinks", [](MechRecord& r) { r.heatSinkCount = 3; },
       [](const MechRecord& r) { EXPECT_EQ(r.heatSinkCount, 10); }},
      {"a name length byte past 40", [](MechRecord& r) { r.nameLength = 200; },
       [](const MechRecord& r) { EXPECT_EQ(r.nameLength, 40); }},
      {"values no choice offers stay",
       [](MechRecord& r) {
         // ListOf receives the record with this tech base too, so the case also depends on it
         // giving a list for a value that is neither Inner Sphere nor Clan.
         r.techBase = 7;
         r.turret = 9;
       },
       [](const MechRecord& r) {
         EXPECT_EQ(r.techBase, 7);
         EXPECT_EQ(r.turret, 9);
       }},
      {"a quad keeps the actuators it shows as N/A", [](MechRecord& r) { r.bodyType = 1; },
       [](const MechRecord& r) { EXPECT_EQ(r.upperArmActuators, 3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MechRecord r = BaseRecord();
    c.change(r);
    c.expect(Passed(r));
    // The same expectation is applied to both routes, so a correction made in only one of them
    // fails here.
    DesignFormState form;
    c.expect(ThroughForm(r, form));
  }
}

/// Puts values into every field, as a user's edits or another record would leave them.
void Scramble(DesignFormState& form, std::mt19937& random) {
  // Draws from low to high with both ends included: any(-3, 40) takes the remainder by 44, giving
  // 0 to 43, and shifts it by -3. High must not be below low. The engine is used directly because
  // its sequence is fixed by the standard, while the library's distributions may differ between
  // platforms.
  auto any = [&](int low, int high) {
    return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
  };
  // The range runs below zero and up to 40, so that fields also start from positions that are no
  // valid choice.
  for (ChoiceState* field :
       {&form.tech, &form.tonnage, &form.structure, &form.engine, &form.walk, &form.heatSinkType,
        &form.armorType, &form.strictness, &form.design, &form.lamGear, &form.bodyType,
        &form.turret, &form.upperArm, &form.lowerArm, &form.hand})
    field->choiceIndex = static_cast<int16_t>(any(-3, 40));
  // The limits the last recalculation set.
  for (ChoiceState* field : {&form.tonnage, &form.walk, &form.armorType})
    field->maxChoice = static_cast<int16_t>(any(0, 30));
  for (NumberState& armor : form.armor) armor.maxValue = any(0, 60);
  form.heatSinks.numberValue = any(-5, 300);
  for (NumberState& armor : form.armor) armor.numberValue = any(-5, 300);
  form.name.SetText("Left on the form");
  for (RowState& row : form.rows) {
    row.item.itemPosition = any(0, 12);
    row.amount.choiceIndex = static_cast<int16_t>(any(-2, 30));
    row.amount.choiceStep = static_cast<int16_t>(any(1, 2));
    // A separate draw decides each of the two calls, so rows end up with a text, a weight, both or
    // neither set by this pass.
    if (any(0, 1) == 0) row.amount.SetChoiceText("x");
    if (any(0, 1) == 0) row.amount.SetChoiceWeight(any(1, 9));
    row.location.choiceIndex = static_cast<int16_t>(any(0, 17));
    row.location.maxChoice = static_cast<int16_t>(any(0, 17));
  }
}

TEST(FormPass, IsWhatFormToRecordStoresAfterRecordToFormOnAnyForm) {
  std::mt19937 random(11);
  // Lives outside the loop, so each record meets what the previous one left behind, with
  // Scramble's values on top.
  DesignFormState reused;
  for (const MechRecord& r : VariedRecords(600, 5)) {
    const MechRecord expected = Passed(r);
    DesignFormState fresh;
    ASSERT_EQ(RecordBytes(ThroughForm(r, fresh)), RecordBytes(expected));
    Scramble(reused, random);
    // Expected values come from a pass without edit mode, so a random mode here also proves that
    // the mode has no influence on what is stored.
    const bool editMode = random() % 2 == 0;
    ASSERT_EQ(RecordBytes(ThroughForm(r, reused, editMode)), RecordBytes(expected));
    // And what the reused form shows is what a fresh one shows.
    DesignFormState shownFresh;
    MechRecordBlock block;
    block.record = r;
    RecordToForm(block, FormContext{ListOf(r), editMode}, shownFresh);
    // Sets the record again so that both forms are filled from the same input, whatever the first
    // call did to the block. The edit mode has to match as well, or the two forms could differ for
    // that reason alone.
    block.record = r;
    RecordToForm(block, FormContext{ListOf(r), editMode}, reused);
    ASSERT_TRUE(reused == shownFresh);
  }
}

// A correction must land on a value that needs none: 0.75 tons becomes 0.5 and then stays 0.5.
// Otherwise a design would drift a little with each load and save.
TEST(FormPass, IsAFixedPoint) {
  for (const MechRecord& r : VariedRecords(300, 6)) {
    const MechRecord once = Passed(r);
    ASSERT_EQ(RecordBytes(Passed(once)), RecordBytes(once));
  }
}

TEST(FormToRecord, TakesTheAmountFieldsChoiceOnlyForRowsThatOfferOne) {
  // A row is shown, then its item changes on the form, then the form goes back to the record.
  struct Case {
    const char* what;
    int16_t id;
    double amount;
    int16_t newId;
    int stepsForward;  // on the amount field before the item changes
    double want;
  };
  // A row whose new item offers a choice takes the amount field's value; a row whose new item
  // offers none keeps the record's amount. With two steps from 2.0 the field stands at 3.0, and
  // the other ammunition takes that over. The laser case needs the field to remember the 2.0 even
  // while it shows the laser's own weight.
  const Case cases[] = {
      {"an empty row given cargo starts at the first choice", 0, 0.0, kCargo, 0, 0.5},
      {"an empty row given MASC starts at one ton", 0, 0.0, kMasc, 0, 1.0},
      {"ammunition given a laser keeps its amount", kAmmo, 2.0, kLaser, 0, 2.0},
      {"a laser holding two tons given ammunition starts from them", kLaser, 2.0, kAmmo, 0, 2.0},
      {"ammunition given other ammunition takes the amount chosen", kAmmo, 2.0, kOtherAmmo, 2, 3.0},
      {"ammunition stepped on the form takes the step", kAmmo, 2.0, kAmmo, 1, 2.5},
      {"a jump jet given nothing keeps its amount", kJumpJet, 0.75, 0, 0, 0.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MechRecordBlock block;
    block.record = BaseRecord();
    PutRow(block.record, 0, c.id, c.amount);
    const EquipmentList& list = ListOf(block.record);
    DesignFormState form;
    RecordToForm(block, FormContext{list, true}, form);
    // The steps come before the item changes, while the field still belongs to the old item; the
    // other order would step through the new item's choices.
    for (int i = 0; i < c.stepsForward; ++i) EXPECT_TRUE(form.rows[0].amount.StepForward());
    form.rows[0].item.SetItem(c.newId, list);
    FormToRecord(form, list, block.record);
    EXPECT_EQ(block.record.equipmentId[0], c.newId);
    EXPECT_EQ(block.record.Amount(0), c.want);
  }
}

TEST(RecordToForm, ShowsEachKindOfRowAsItsAmountFieldDoes) {
  struct Case {
    int16_t id;
    double amount;
    const char* shown;  // the field's 5 columns
    bool choice;
  };
  // The amounts are chosen to differ from the item's weight, so a field that showed the wrong one
  // of the two would fail. For the hatchet, 50 / 15 is 3.33, shown as 4.0.
  const Case cases[] = {
      {0, 3.0, " ", false},
      {kLaser, 3.0, " 1.0 ", false},  // the item's weight, whatever the amount
      {kJumpJet, 3.0, " 0.5 ", false},
      {kHatchet, 3.0, " 4.0 ", false},  // 50 tons / 15, rounded up
      {kFiller, 3.25, " 3.25", false},  // what the recalculation gave it
      {kAmmo, 3.25, " 3.0", true},
      {kMasc, 3.5, " 3.0", true},
      {kAmmo, 0.25, "", true},  // below the first choice: nothing to show
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    MechRecordBlock block;
    block.record = BaseRecord();
    PutRow(block.record, 0, c.id, c.amount);
    DesignFormState form;
    RecordToForm(block, FormContext{ListOf(block.record), true}, form);
    const ChoiceState& amount = form.rows[0].amount;
    // Only the first 5 characters are compared, because the text may be longer than the field; an
    // empty text is fine for substr from position 0.
    EXPECT_EQ(amount.ShownText().substr(0, 5), c.shown);
    EXPECT_EQ(amount.ShowsChoice(), c.choice);
    // Edit mode is on in this test, so a field is expected to be enabled exactly when its row
    // offers a choice.
    EXPECT_EQ(amount.enabled, c.choice);
  }
}

}  // namespace
}  // namespace kolvar

// The undo history on its own: walking back and forth, the clean mark, dropping what can no
// longer be redone, its depth, and folding a burst of name typing into one step.

#include "editor/undo_history.h"

#include <gtest/gtest.h>

#include <string>

namespace kolvar {
namespace {

/// A design told apart from others by its tonnage (and, for name steps, its name).
MechRecord Design(int tonnage, std::string_view name = "Unnamed Mech") {
  // Starts from the same blank design each time, so two calls with equal arguments give records
  // that compare equal.
  MechRecord record = NewDesignRecord();
  // Tonnage is one byte: values wrap at 256, so the long run in the depth test takes its numbers
  // modulo 256.
  record.tonnage = static_cast<uint8_t>(tonnage);
  record.SetName(name);
  return record;
}

// A tonnage is never negative, so -1 marks a missing state, and a refused step shows up as a
// failed comparison instead of a null dereference.
int TonnageAfter(const MechRecord* state) { return state ? state->tonnage : -1; }

TEST(UndoHistory, WalksBackToTheFirstStateAndForwardToTheLast) {
  UndoHistory history;
  history.Start(Design(10), true);
  for (int tons : {20, 30, 40}) EXPECT_TRUE(history.Record(Design(tons), StepKind::Other));

  // Undo returns the state it arrives at, not the one it leaves: from 40 the first call gives 30.
  EXPECT_EQ(TonnageAfter(history.Undo()), 30);
  EXPECT_EQ(TonnageAfter(history.Undo()), 20);
  EXPECT_EQ(TonnageAfter(history.Undo()), 10);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.Undo(), nullptr) << "nothing lies before the first state";
  // The refused Undo has not moved the position; the first state is still current.
  EXPECT_EQ(history.Current().tonnage, 10);

  EXPECT_EQ(TonnageAfter(history.Redo()), 20);
  EXPECT_EQ(TonnageAfter(history.Redo()), 30);
  EXPECT_EQ(TonnageAfter(history.Redo()), 40);
  EXPECT_EQ(history.Redo(), nullptr) << "nothing lies after the last state";
}

TEST(UndoHistory, ANewChangeAfterUndoingDropsTheStatesAhead) {
  UndoHistory history;
  history.Start(Design(10), true);
  history.Record(Design(20), StepKind::Other);
  history.Record(Design(30), StepKind::Other);
  history.Undo();
  history.Undo();
  ASSERT_TRUE(history.Record(Design(55), StepKind::Other));
  EXPECT_FALSE(history.CanRedo());
  // Size counts states, not steps: 10 and 55 are left, with one step between them.
  EXPECT_EQ(history.Size(), 2);
  EXPECT_EQ(TonnageAfter(history.Undo()), 10);
  EXPECT_EQ(TonnageAfter(history.Redo()), 55);
}

TEST(UndoHistory, AStateEqualToTheCurrentOneIsNoStep) {
  UndoHistory history;
  history.Start(Design(10), true);
  // Neither kind of step is recorded when nothing differs, so the history stays at its first state
  // and remains clean.
  EXPECT_FALSE(history.Record(Design(10), StepKind::Other));
  EXPECT_FALSE(history.Record(Design(10), StepKind::Name));
  EXPECT_FALSE(history.CanUndo());
  EXPECT_TRUE(history.AtClean());
}

TEST(UndoHistory, TheCleanMarkFollowsTheStoredDesign) {
  struct Case {
    const char* what;
    bool startClean;
    // After Start: record 20 and 30, then these moves ('u' undo, 'r' redo, 's' mark clean,
    // a digit d records tonnage 10 * d).
    std::string moves;
    bool clean;
  };
  // There is one clean mark, and a save moves it. In "suu5uuu" the mark goes from 10 to 30, the
  // undos return to 10, and recording 50 drops 20 and 30 together with the mark. Going back to 10
  // is then not clean, although the history began clean there.
  const Case cases[] = {
      {"a change leaves the stored design", true, "", false},
      {"undoing every change comes back to it", true, "uu", true},
      {"redoing one leaves it again", true, "uur", false},
      {"a save marks the state saved", true, "s", true},
      {"undoing past a save leaves it", true, "su", false},
      {"and redoing comes back to it", true, "sur", true},
      {"a new change after undoing drops a saved state ahead", true, "suu5r", false},
      {"the state is never clean again then", true, "suu5uuu", false},
      {"a history begun on an unsaved design has no clean state", false, "uu", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UndoHistory history;
    history.Start(Design(10), c.startClean);
    history.Record(Design(20), StepKind::Other);
    history.Record(Design(30), StepKind::Other);
    for (char move : c.moves) {
      // Surplus moves do no harm, since Undo and Redo stay put at the ends: the last two undos of
      // "suu5uuu" have nowhere to go.
      if (move == 'u') history.Undo();
      if (move == 'r') history.Redo();
      if (move == 's') history.MarkClean();
      if (move >= '1' && move <= '9') history.Record(Design(10 * (move - '0')), StepKind::Other);
    }
    EXPECT_EQ(history.AtClean(), c.clean);
  }
}

TEST(UndoHistory, KeepsItsDepthOfStepsAndForgetsTheOldest) {
  UndoHistory history;
  ASSERT_GE(history.Depth(), 200);
  history.Start(Design(0), true);
  const int changes = history.Depth() + 50;
  // Neighbouring values differ even where they wrap from 255 to 0, so no Record is refused as
  // equal and each pass adds a step.
  for (int i = 1; i <= changes; ++i) history.Record(Design(i % 256), StepKind::Other);

  int undone = 0;
  const MechRecord* state = nullptr;
  // The loop variable ends as null, so the last real state is kept separately for the checks
  // below.
  while (const MechRecord* back = history.Undo()) {
    state = back;
    ++undone;
  }
  EXPECT_EQ(undone, history.Depth());
  ASSERT_NE(state, nullptr);
  // With a depth of 200 there are 250 changes, and 200 undos lead back to change 50. The starting
  // state and changes 1 to 49 have been dropped.
  EXPECT_EQ(state->tonnage, (changes - history.Depth()) % 256) << "the oldest states went first";
  EXPECT_FALSE(history.AtClean()) << "the stored design fell out of the history";
  int redone = 0;
  while (history.Redo()) ++redone;
  EXPECT_EQ(redone, history.Depth());
  EXPECT_EQ(history.Current().tonnage, changes % 256);
}

TEST(UndoHistory, NameTypingFoldsIntoOneStepUntilSealed) {
  UndoHistory history;
  history.Start(Design(10, "Unnamed Mech"), true);
  history.Record(Design(10, "A"), StepKind::Name);
  history.Record(Design(10, "Atlas"), StepKind::Name);
  history.Seal();  // the typist paused
  history.Record(Design(10, "Atlas AS7"), StepKind::Name);
  history.Record(Design(10, "Atlas AS7-D"), StepKind::Name);
  history.Record(Design(45, "Atlas AS7-D"), StepKind::Other);
  history.Record(Design(45, "Atlas AS7-DX"), StepKind::Name);

  // The current name goes in first, because Undo only returns the states before it.
  std::vector<std::string> names;
  names.push_back(history.Current().Name());
  while (const MechRecord* back = history.Undo()) names.push_back(back->Name());
  // Seven records leave four steps. "A" folds into "Atlas"; after Seal, "Atlas AS7" folds into
  // "Atlas AS7-D". That name appears twice because the tonnage change is a step of its own, and
  // the typing after it starts a new one.
  const std::vector<std::string> expected = {"Atlas AS7-DX", "Atlas AS7-D", "Atlas AS7-D", "Atlas",
                                             "Unnamed Mech"};
  EXPECT_EQ(names, expected);
}

TEST(UndoHistory, NameTypingNeverFoldsIntoAStateItCannotReplace) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing; the history is
    // passed in.
    void (*between)(UndoHistory&);
    int steps;  // after recording "Ab" then "Abc" around `between`
  };
  // Position counts the steps from the starting state. With nothing between, "Abc" replaces "Ab"
  // and the position stays 1; after a save or a redo "Ab" must survive, so "Abc" becomes step 2.
  const Case cases[] = {
      {"nothing between: one step", [](UndoHistory&) {}, 1},
      {"a change of another kind",
       [](UndoHistory& h) { h.Record(Design(20, "Ab"), StepKind::Other); }, 3},
      {"a save: the saved state stays as it was", [](UndoHistory& h) { h.MarkClean(); }, 2},
      {"an undo and a redo: the step redone stays",
       [](UndoHistory& h) {
         h.Undo();
         h.Redo();
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UndoHistory history;
    history.Start(Design(10, "A"), true);
    history.Record(Design(10, "Ab"), StepKind::Name);
    c.between(history);
    // Takes the current tonnage, which is 20 after the change of another kind, so that this record
    // differs from the state before it in its name alone.
    history.Record(Design(history.Current().tonnage, "Abc"), StepKind::Name);
    EXPECT_EQ(history.Position(), c.steps);
  }
}

TEST(UndoHistory, TypingRubbedOutLeavesNoStep) {
  UndoHistory history;
  history.Start(Design(10, "Atlas"), true);
  history.Record(Design(20, "Atlas"), StepKind::Other);
  history.Record(Design(20, "Atlasx"), StepKind::Name);
  // Folding this into "Atlasx" would leave a state equal to the one before it, so the step goes
  // altogether and the position falls from 2 to 1. The result is still true, because the current
  // state did change.
  ASSERT_TRUE(history.Record(Design(20, "Atlas"), StepKind::Name));
  EXPECT_EQ(history.Position(), 1);
  EXPECT_EQ(TonnageAfter(history.Undo()), 10) << "undo takes back the tonnage, not a no-op";
}

TEST(UndoHistory, EndsWithNothingToUndoUntilStartedAgain) {
  UndoHistory history;
  history.Start(Design(10), true);
  history.Record(Design(20), StepKind::Other);
  history.End();
  EXPECT_FALSE(history.Active());
  EXPECT_EQ(history.Undo(), nullptr);
  EXPECT_FALSE(history.Record(Design(30), StepKind::Other)) << "no history outside editing";
  // The history began clean, but once ended it has no current state that could match the stored
  // design.
  EXPECT_FALSE(history.AtClean());
  history.Start(Design(40), true);
  // Start begins afresh: the states 10 and 20 from before End cannot be reached from the new
  // design.
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.Current().tonnage, 40);
}

}  // namespace
}  // namespace kolvar

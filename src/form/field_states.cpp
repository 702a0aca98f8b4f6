/*
 * Changes field values as the user types, steps or clears, without drawing anything or touching a
 * record. Choice and item fields work alike: typed characters go through typedPrefix to look up an
 * entry, and a successful step or a reset empties that prefix, so that the next character starts a
 * new search. Number and name fields edit their value directly, held by bounds or a cursor.
 */
#include "form/field_states.h"

#include "base/text_format.h"
#include "model/tables.h"

namespace kolvar {

namespace {

std::string_view WithoutLeadingBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

}  // namespace

// ---------------------------------------------------------------- ChoiceState

void ChoiceState::SetChoices(ChoiceTexts texts, int selectable) {
  // Only the table's address is kept, so the table must outlive the field. A selectable of 2 for
  // the four turret texts leaves "N/A" (index 3) displayable but out of the user's reach; a
  // negative one makes every text selectable.
  choices = texts.data();
  choiceCount = ToChoiceIndex(static_cast<int>(texts.size()));
  maxChoice = ToChoiceIndex(selectable >= 0 ? selectable : choiceCount - 1);
}

std::string_view ChoiceState::Choice(int i) const {
  return i >= 0 && i < choiceCount ? choices[i].substr(0, kMaxText) : std::string_view();
}

std::string ChoiceState::ShownText() const {
  switch (shows) {
    case Shows::Text:
      return std::string(overrideText.View());
    case Shows::Weight:
      return RightJustify(FormatWeight(shownWeight, 3), 6);
    case Shows::Choice:
      break;
  }
  return std::string(Choice(choiceIndex));
}

void ChoiceState::TypeCharacter(uint8_t character) {
  const std::optional<int> found =
      TypeAhead(typedPrefix, static_cast<char>(character), [&](std::string_view prefix) {
        // Stops at maxChoice, so typing cannot reach a choice that stepping may not. Blanks are
        // skipped because amounts are padded: "5" finds " 5.0", index 9.
        for (int i = 0; i <= maxChoice && i < choiceCount; ++i)
          if (BeginsWithInUpperCase(WithoutLeadingBlanks(Choice(i)), prefix))
            return std::optional<int>(i);
        return std::optional<int>();
      });
  choiceIndex = ToChoiceIndex(found.value_or(0));
  shows = Shows::Choice;
}

void ChoiceState::Reset() {
  typedPrefix.clear();
  choiceIndex = 0;
  shows = Shows::Choice;
}

bool ChoiceState::StepForward() {
  // With Masc's step of 2 and maxChoice 23, index 21 moves to 23 but 22 stays. An index already
  // above a lowered maxChoice stays too.
  if (choiceIndex > maxChoice - choiceStep) return false;
  choiceIndex = ToChoiceIndex(choiceIndex + choiceStep);
  typedPrefix.clear();
  shows = Shows::Choice;
  return true;
}

bool ChoiceState::operator==(const ChoiceState& other) const {
  if (choices != other.choices || choiceCount != other.choiceCount ||
      choiceIndex != other.choiceIndex || maxChoice != other.maxChoice ||
      choiceStep != other.choiceStep || shows != other.shows || enabled != other.enabled ||
      typedPrefix != other.typedPrefix)
    return false;
  // Only the value on show counts; a text or weight left from an earlier display makes no
  // difference.
  switch (shows) {
    case Shows::Text:
      return overrideText == other.overrideText;
    case Shows::Weight:
      return shownWeight == other.shownWeight;
    case Shows::Choice:
      break;
  }
  return true;
}

bool ChoiceState::StepBack() {
  if (choiceIndex < choiceStep) return false;
  choiceIndex = ToChoiceIndex(choiceIndex - choiceStep);
  typedPrefix.clear();
  shows = Shows::Choice;
  return true;
}

// ---------------------------------------------------------------- NumberState

bool NumberState::StepUp() {
  // A value above a lowered maximum is refused here but not pulled down.
  if (numberValue >= maxValue) return false;
  ++numberValue;
  return true;
}

bool NumberState::StepDown() {
  if (numberValue <= minValue) return false;
  --numberValue;
  return true;
}

// ---------------------------------------------------------------- NameState

bool NameState::TypeCharacter(uint8_t character) {
  const auto at = static_cast<size_t>(cursor);
  const char c = static_cast<char>(character);
  // At the end of the text, overwriting has nothing to replace and inserts as well. If the
  // insertion is refused, the cursor stays.
  if (insertMode || at >= text.size()) {
    if (!text.Insert(at, c)) return false;
  } else {
    text.Set(at, c);
  }
  ++cursor;
  return true;
}

bool NameState::Backspace() {
  if (cursor <= 0) return false;
  text.Erase(static_cast<size_t>(--cursor));
  return true;
}

bool NameState::Delete() {
  if (cursor >= static_cast<int>(text.size())) return false;
  text.Erase(static_cast<size_t>(cursor));
  return true;
}

bool NameState::Clear() {
  const bool changed = !text.empty();
  text.clear();
  cursor = 0;
  return changed;
}

void NameState::SetText(std::string_view value) {
  text.Assign(value);
  // The cursor keeps its place when the form is refreshed, unless the new text is shorter: 10
  // becomes 4 for a four-letter name.
  if (cursor > static_cast<int>(text.size())) cursor = static_cast<int>(text.size());
}

// ---------------------------------------------------------------- ItemState

int ItemState::GetItemId(const EquipmentList& list) const {
  const EquipmentItem* item = list.AtPosition(itemPosition);
  return item ? item->id : 0;
}

bool ItemState::TypeCharacter(uint8_t character, const EquipmentList& list) {
  const int found =
      TypeAhead(typedPrefix, static_cast<char>(character), [&](std::string_view prefix) {
        const int position = list.FindByName(prefix);
        // Positions count from 1, and 0 means no item, so a failed search empties the row.
        return position != 0 ? std::optional<int>(position) : std::optional<int>();
      }).value_or(0);
  if (found == itemPosition) return false;
  itemPosition = found;
  return true;
}

void ItemState::Clear() {
  typedPrefix.clear();
  itemPosition = 0;
}

bool ItemState::StepForward(const EquipmentList& list) {
  if (itemPosition >= list.Count()) return false;
  ++itemPosition;
  typedPrefix.clear();
  return true;
}

bool ItemState::StepBack() {
  // Stepping back stops at the first item and never empties the row.
  if (itemPosition <= 1) return false;
  --itemPosition;
  typedPrefix.clear();
  return true;
}

}  // namespace kolvar

#include "form/field_states.h"

#include "form/type_ahead.h"
#include "model/tables.h"
#include "model/text_format.h"

namespace kolvar {

namespace {

std::string_view WithoutLeadingBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

}  // namespace

// ---------------------------------------------------------------- ChoiceState

void ChoiceState::AddChoice(int index, std::string_view text) {
  if (index < 0 || index >= kMaxChoices) return;
  choices[index] = std::string(text.substr(0, kMaxText));
  if (maxChoice < index) maxChoice = index;
}

void ChoiceState::SetChoice(int value) {
  if (choiceStep <= 1) {
    choiceIndex = value;
  } else {
    const int s = choiceStep;
    choiceIndex = ((value + 1) / s) * s - 1;
    if (choiceIndex <= 0) choiceIndex = s - 1;
  }
  overrideText.clear();
}

std::string_view ChoiceState::Choice(int i) const {
  return i >= 0 && i < kMaxChoices ? std::string_view(choices[i]) : std::string_view();
}

std::string_view ChoiceState::ShownText() const {
  return overrideText.empty() ? Choice(choiceIndex) : std::string_view(overrideText);
}

void ChoiceState::TypeCharacter(uint8_t character) {
  const std::optional<int> found =
      TypeAhead(typedPrefix, static_cast<char>(character), [&](const std::string& prefix) {
        for (int i = 0; i <= maxChoice && i < kMaxChoices; ++i)
          if (BeginsWithInUpperCase(WithoutLeadingBlanks(choices[i]), prefix))
            return std::optional<int>(i);
        return std::optional<int>();
      });
  choiceIndex = found.value_or(0);
  overrideText.clear();
}

void ChoiceState::Reset() {
  typedPrefix.clear();
  choiceIndex = 0;
  overrideText.clear();
}

bool ChoiceState::StepForward() {
  if (choiceIndex > maxChoice - choiceStep) return false;
  choiceIndex += choiceStep;
  typedPrefix.clear();
  overrideText.clear();
  return true;
}

bool ChoiceState::StepBack() {
  if (choiceIndex < choiceStep) return false;
  choiceIndex -= choiceStep;
  typedPrefix.clear();
  overrideText.clear();
  return true;
}

// ---------------------------------------------------------------- NumberState

bool NumberState::StepUp() {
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
  if (insertMode || at >= text.size()) {
    if (text.size() >= kMaxLength) return false;
    text.insert(at, 1, static_cast<char>(character));
  } else {
    text[at] = static_cast<char>(character);
  }
  ++cursor;
  return true;
}

bool NameState::Backspace() {
  if (cursor <= 0) return false;
  text.erase(static_cast<size_t>(--cursor), 1);
  return true;
}

bool NameState::Delete() {
  if (cursor >= static_cast<int>(text.size())) return false;
  text.erase(static_cast<size_t>(cursor), 1);
  return true;
}

bool NameState::Clear() {
  const bool changed = !text.empty();
  text.clear();
  cursor = 0;
  return changed;
}

void NameState::SetText(std::string_view value) {
  text = std::string(value.substr(0, kMaxLength));
  if (cursor > static_cast<int>(text.size())) cursor = static_cast<int>(text.size());
}

// ---------------------------------------------------------------- ItemState

void ItemState::SetItem(int id, const EquipmentList& list) { itemPosition = list.Position(id); }

int ItemState::GetItemId(const EquipmentList& list) const {
  const EquipmentItem* item = list.AtPosition(itemPosition);
  return item ? item->id : 0;
}

bool ItemState::TypeCharacter(uint8_t character, const EquipmentList& list) {
  const int found =
      TypeAhead(typedPrefix, static_cast<char>(character), [&](const std::string& prefix) {
        const int position = list.FindByName(prefix);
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
  if (itemPosition <= 1) return false;
  --itemPosition;
  typedPrefix.clear();
  return true;
}

}  // namespace kolvar

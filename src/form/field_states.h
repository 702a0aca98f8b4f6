#pragma once
// The values and key rules of the editor's fields, apart from drawing: what a field holds and
// how a key changes it. The screen fields wrap these; the batch interface uses them to pass a
// record through the form exactly as the editor does.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kolvar {

class EquipmentList;

/// A field showing one of up to 31 fixed texts.
struct ChoiceState {
  static constexpr int kMaxChoices = 31;
  static constexpr size_t kMaxText = 20;

  std::array<std::string, kMaxChoices> choices;
  int choiceIndex = 0;
  int maxChoice = 0;  // the highest index the user can select
  int choiceStep = 1;
  std::string overrideText;  // shown instead of the choice when not empty
  std::string typedPrefix;
  bool enabled = true;

  /// Stores the text (cut to 20) as choice `index`; raises maxChoice to it.
  void AddChoice(int index, std::string_view text);
  /// Selects value (rounded down to the step when the step is above 1); clears overrideText.
  void SetChoice(int value);
  void SetChoiceText(std::string_view text) { overrideText = text.substr(0, kMaxText); }
  int GetChoice() const { return choiceIndex; }
  /// What the field shows: overrideText, else the selected choice (empty outside the list).
  std::string_view ShownText() const;
  /// The text of choice i, or empty.
  std::string_view Choice(int i) const;

  /// Prefix search with a typed character; always a change.
  void TypeCharacter(uint8_t character);
  /// Backspace: empty prefix and the first choice; always a change.
  void Reset();
  /// Right arrow or left click; true when the index moved.
  bool StepForward();
  /// Left arrow or right click; true when the index moved.
  bool StepBack();
};

/// A field showing a whole number, stepped within minValue..maxValue.
struct NumberState {
  int numberValue = 0;
  int maxValue = 1;
  int minValue = 0;
  std::string prompt;
  bool enabled = true;

  /// numberValue := value, raised to minValue (there is no upper clamp).
  void SetNumber(int value) { numberValue = value < minValue ? minValue : value; }
  int GetNumber() const { return numberValue; }
  bool StepUp();
  bool StepDown();
};

/// The single-line name entry: text, cursor, insert or overwrite.
struct NameState {
  static constexpr size_t kMaxLength = 40;

  std::string text;
  int cursor = 0;  // 0-based position in text
  bool insertMode = true;
  int savedCursor = 0;  // 1-based position kept across a form pass; 0 = none
  bool enabled = true;

  /// Each returns true when the text changed.
  bool TypeCharacter(uint8_t character);
  bool Backspace();
  bool Delete();
  bool Clear();
  void Home() { cursor = 0; }
  void End() { cursor = static_cast<int>(text.size()); }
  void Left() { cursor = cursor > 0 ? cursor - 1 : 0; }
  void Right() { cursor = cursor < static_cast<int>(text.size()) ? cursor + 1 : cursor; }
  void ToggleInsert() { insertMode = !insertMode; }
  void SetText(std::string_view value);
};

/// The item of an equipment row: a 1-based position in the equipment list (1 is the "----"
/// separator, 0 none).
struct ItemState {
  int itemPosition = 0;
  std::string typedPrefix;
  bool enabled = true;

  void SetItem(int id, const EquipmentList& list);
  int GetItemId(const EquipmentList& list) const;
  /// Name search; true when the position changed (a character that begins no name clears it).
  bool TypeCharacter(uint8_t character, const EquipmentList& list);
  /// Backspace, Home, End: no item; always a change.
  void Clear();
  bool StepForward(const EquipmentList& list);
  bool StepBack();
};

}  // namespace kolvar

#pragma once
// The values and key rules of the editor's fields, apart from drawing: what a field holds and
// how a key changes it. The screen fields are views over these; loading a record passes it
// through them (form/load_design.h). Every value is plain and small: choice texts are constant
// tables the field points to, texts are held in place, nothing allocates.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "base/fixed_text.h"
#include "form/choice_texts.h"
#include "form/type_ahead.h"
#include "model/tables.h"

namespace kolvar {

/// A value held within the signed 16-bit range of a choice index.
constexpr int16_t ToChoiceIndex(int value) {
  return static_cast<int16_t>(std::clamp<int>(value, std::numeric_limits<int16_t>::min(),
                                              std::numeric_limits<int16_t>::max()));
}

/// A field showing one of a fixed table of texts (at most 31, each at most 20 characters).
struct ChoiceState {
  static constexpr size_t kMaxText = 20;

  /// What the field shows: the selected choice, an override text, or a weight in tons (written
  /// out only when the field is drawn, as the amount of a fixed-weight row).
  enum class Shows : uint8_t { Choice, Text, Weight };

  const std::string_view* choices = nullptr;  // a constant table; see SetChoices
  int16_t choiceCount = 0;
  int16_t choiceIndex = 0;
  int16_t maxChoice = 0;  // the highest index the user can select
  int16_t choiceStep = 1;
  Shows shows = Shows::Choice;
  bool enabled = true;
  FixedText<kMaxText> overrideText;  // what Shows::Text shows
  double shownWeight = 0.0;          // what Shows::Weight shows
  TypedText typedPrefix;

  /// The field's table; maxChoice becomes its last index, or `selectable` when that is given.
  void SetChoices(ChoiceTexts texts, int selectable = -1);
  /// The index SetChoice selects for value with a step: value itself for a step of 1; with a
  /// larger step s, ((value + 1) div s) * s - 1, and s - 1 when that is 0 or less (with s = 2
  /// the odd indexes, the whole tons of a Masc amount).
  static constexpr int StepChoice(int value, int step) {
    value = ToChoiceIndex(value);
    if (step <= 1) return value;
    const int index = ((value + 1) / step) * step - 1;
    return index <= 0 ? step - 1 : index;
  }
  /// Selects value (rounded down to the step when the step is above 1) and shows the choice.
  void SetChoice(int value) {
    choiceIndex = ToChoiceIndex(StepChoice(value, choiceStep));
    shows = Shows::Choice;
  }
  /// Shows the text instead of the choice until the next SetChoice; the index stays.
  void SetChoiceText(std::string_view text) {
    overrideText.Assign(text);
    shows = Shows::Text;
  }
  /// Shows a weight as a fixed-weight amount does: RightJustify(FormatWeight(tons, 3), 6).
  void SetChoiceWeight(double tons) {
    shownWeight = tons;
    shows = Shows::Weight;
  }
  int GetChoice() const { return choiceIndex; }
  bool ShowsChoice() const { return shows == Shows::Choice; }
  /// What the field shows: the override, else the selected choice (empty outside the table).
  std::string ShownText() const;
  /// The text of choice i (cut to 20), or empty outside the table.
  std::string_view Choice(int i) const;

  /// Prefix search with a typed character; always a change.
  void TypeCharacter(uint8_t character);
  /// Backspace: empty prefix and the first choice; always a change.
  void Reset();
  /// Right arrow or left click; true when the index moved.
  bool StepForward();
  /// Left arrow or right click; true when the index moved.
  bool StepBack();

  /// Equal when the fields offer, hold and show the same; an override not shown does not count.
  bool operator==(const ChoiceState& other) const;
};

/// A field showing a whole number, stepped within minValue..maxValue.
struct NumberState {
  int numberValue = 0;
  int maxValue = 1;
  int minValue = 0;
  std::string_view prompt;  // a constant text: the label of the pop-up editor
  bool enabled = true;

  /// numberValue := value, raised to minValue (there is no upper clamp).
  void SetNumber(int value) { numberValue = value < minValue ? minValue : value; }
  int GetNumber() const { return numberValue; }
  bool StepUp();
  bool StepDown();

  bool operator==(const NumberState&) const = default;
};

/// The single-line name entry: text, cursor, insert or overwrite.
struct NameState {
  static constexpr size_t kMaxLength = 40;

  FixedText<kMaxLength> text;
  int cursor = 0;  // 0-based position in text
  bool insertMode = true;
  int savedCursor = 0;  // 1-based position kept across a form pass; 0 = none
  bool enabled = true;

  std::string_view Text() const { return text.View(); }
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
  /// The text (cut to 40); the cursor stays, within the new text.
  void SetText(std::string_view value);

  bool operator==(const NameState&) const = default;
};

/// The item of an equipment row: a 1-based position in the equipment list (1 is the "----"
/// separator, 0 none).
struct ItemState {
  int itemPosition = 0;
  TypedText typedPrefix;
  bool enabled = true;

  /// The position of the first entry with the id (the separator for 0), or 0.
  void SetItem(int id, const EquipmentList& list) {
    // The separator holds id 0 and always comes first, so an empty row needs no search.
    itemPosition = id == 0 ? 1 : list.Position(id);
  }
  int GetItemId(const EquipmentList& list) const;
  /// Name search; true when the position changed (a character that begins no name clears it).
  bool TypeCharacter(uint8_t character, const EquipmentList& list);
  /// Backspace, Home, End: no item; always a change.
  void Clear();
  bool StepForward(const EquipmentList& list);
  bool StepBack();

  bool operator==(const ItemState&) const = default;
};

}  // namespace kolvar

#pragma once
// The fixed texts of the form's choice fields. Each table is a constant of the program; a field
// refers to its table and never copies it.

#include <array>
#include <span>
#include <string_view>

#include "model/mech_record.h"

namespace kolvar {

/// The texts of a choice field, index 0 first.
using ChoiceTexts = std::span<const std::string_view>;

inline constexpr std::array<std::string_view, 2> kTechChoices = {"Inner Sphere", "Clan"};
/// 10 to 100 tons in steps of 5, right-justified in 5 with one decimal.
inline constexpr std::array<std::string_view, 19> kTonnageChoices = {
    " 10.0", " 15.0", " 20.0", " 25.0", " 30.0", " 35.0", " 40.0", " 45.0", " 50.0", " 55.0",
    " 60.0", " 65.0", " 70.0", " 75.0", " 80.0", " 85.0", " 90.0", " 95.0", "100.0"};
inline constexpr std::array<std::string_view, 2> kStructureChoices = {"Standard", "Endo-Steel"};
inline constexpr std::array<std::string_view, 2> kEngineChoices = {"Standard", "XL Engine"};
inline constexpr std::array<std::string_view, 2> kHeatSinkTypeChoices = {"Standard", "Double"};
inline constexpr std::array<std::string_view, 4> kArmorTypeChoices = {"Standard", "Ferro-Fibrous",
                                                                      "Blazer", "Glazed"};
inline constexpr std::array<std::string_view, 3> kStrictnessChoices = {"Tech Report", "Rigid",
                                                                       "Munchkin"};
/// The last choice ("N/A") of these fields only the program sets.
inline constexpr std::array<std::string_view, 3> kDesignChoices = {"Standard", "Omnimech", "N/A"};
inline constexpr std::array<std::string_view, 3> kLamGearChoices = {"None", "Installed", "N/A"};
inline constexpr std::array<std::string_view, 2> kBodyTypeChoices = {"Standard", "Quad"};
inline constexpr std::array<std::string_view, 4> kTurretChoices = {"None", "Right Torso",
                                                                   "Left Torso", "N/A"};
inline constexpr std::array<std::string_view, 5> kActuatorChoices = {"None", "Left Only",
                                                                     "Right Only", "Both", "N/A"};

/// Amount choice k is (k + 1) / 2 tons, 0.5 to 12.0; the last, "---", is never selectable.
inline constexpr int kAmountChoiceCount = 24;
inline constexpr std::array<std::string_view, kAmountChoiceCount + 1> kAmountChoices = {
    " 0.5", " 1.0", " 1.5", " 2.0", " 2.5", " 3.0", " 3.5", " 4.0", " 4.5",
    " 5.0", " 5.5", " 6.0", " 6.5", " 7.0", " 7.5", " 8.0", " 8.5", " 9.0",
    " 9.5", "10.0", "10.5", "11.0", "11.5", "12.0", "---"};

/// The location codes' texts in code order.
inline constexpr ChoiceTexts kLocationChoices = kLocationTexts;

namespace detail {

/// "w/r" with both right-justified in 2, for walking MP w = 1 .. 30 and running MP r, the
/// walking MP times 1.5 rounded up.
constexpr std::array<std::array<char, 5>, 30> WalkRunTexts() {
  std::array<std::array<char, 5>, 30> texts{};
  auto two = [](char* at, int n) {
    at[0] = n >= 10 ? static_cast<char>('0' + n / 10) : ' ';
    at[1] = static_cast<char>('0' + n % 10);
  };
  for (int walk = 1; walk <= 30; ++walk) {
    std::array<char, 5>& text = texts[static_cast<size_t>(walk - 1)];
    two(text.data(), walk);
    text[2] = '/';
    two(text.data() + 3, (3 * walk + 1) / 2);
  }
  return texts;
}
inline constexpr std::array<std::array<char, 5>, 30> kWalkRunChars = WalkRunTexts();

constexpr std::array<std::string_view, 30> WalkRunViews() {
  std::array<std::string_view, 30> views{};
  for (size_t i = 0; i < views.size(); ++i) views[i] = {kWalkRunChars[i].data(), 5};
  return views;
}

}  // namespace detail

/// Walking MP w (1 .. 30) is choice w - 1: " 4/ 6", "30/45".
inline constexpr std::array<std::string_view, 30> kWalkRunChoices = detail::WalkRunViews();

}  // namespace kolvar

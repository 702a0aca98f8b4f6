#pragma once
// What the screens and reports show of an equipment row: the ammunition label, which an
// ammunition row borrows from the nearest item before it that uses ammunition, and its slots.

#include <string>
#include <string_view>

#include "base/text_format.h"
#include "model/rounding.h"
#include "model/tables.h"

namespace kolvar {

/// Starts as a placeholder ("Unknown", "Nothing", ...) with 0 shots per ton and follows every
/// item that uses ammunition. The text refers to the placeholder or to an item of the tables,
/// which outlive the label.
class AmmoLabel {
 public:
  explicit AmmoLabel(std::string_view placeholder) : label_(placeholder) {}

  /// Takes the item's short name and shots per ton when it uses ammunition.
  void Follow(const EquipmentItem& item) {
    if (item.shots == 0) return;
    label_ = item.shortName;
    shotsPerTon_ = item.shots;
  }
  std::string_view Text() const { return label_; }
  /// The shots of `tons` of ammunition: shots per ton times tons, truncated.
  int Shots(double tons) const { return TruncToInt(shotsPerTon_ * tons); }
  /// How the sheets name an ammunition row: "LRM-20 Ammo (12)" for the item named "Ammo".
  std::string Named(std::string_view itemName, double tons) const {
    return std::string(label_) + " " + std::string(itemName) + " (" + Decimal(Shots(tons)) + ")";
  }

 private:
  std::string_view label_;
  int shotsPerTon_ = 0;
};

/// The critical slots one equipment row shows on the equipment page and the status sheet:
/// the amount rounded up for the kinds sold by weight, 1 for a jump jet, tonnage / 15 rounded
/// up for a tonnage-scaled item, else the item's slots.
inline int RowSlotCount(const EquipmentItem& item, double amount, int tonnage) {
  switch (item.Kind()) {
    case EquipmentKind::Bulk:
    case EquipmentKind::Ammo:
    case EquipmentKind::Masc:
      return RoundUpWhole(amount);
    case EquipmentKind::JumpJet:
      return 1;
    case EquipmentKind::TonnageScaled:
      return RoundUpWhole(tonnage / 15.0);
    default:
      return item.slots;
  }
}

}  // namespace kolvar

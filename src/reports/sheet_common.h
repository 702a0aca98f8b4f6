#pragma once
// Pieces the status sheet and the playing sheet share: the bracketed movement notes and the
// ammunition label that an ammunition row borrows from the weapon listed before it.

#include <string>
#include <string_view>

#include "model/design.h"
#include "model/tables.h"

namespace kolvar {

/// "  (2 x walk)" with MASC, else "  (walk + 1)" with Triple Strength Myomer, else empty.
std::string WalkingNote(const MechRecordBlock& design);
/// "  (run of walk + 1)" with Triple Strength Myomer, else the walking note.
std::string RunningNote(const MechRecordBlock& design);

/// The ammunition label of the sheets: it starts as a placeholder with 0 shots per ton and
/// follows every listed item that uses ammunition. The sheets read it for an ammunition row
/// before that row's own item is followed, so a row is labelled by the nearest earlier weapon.
class AmmoLabel {
 public:
  explicit AmmoLabel(std::string_view initial) : label_(initial) {}

  /// Takes the item's short name and shots per ton when it uses ammunition.
  void Follow(const EquipmentItem& item);
  const std::string& Text() const { return label_; }
  /// The shots of `tons` of ammunition: shots per ton times tons, truncated.
  int Shots(double tons) const;

 private:
  std::string label_;
  int shotsPerTon_ = 0;
};

}  // namespace kolvar

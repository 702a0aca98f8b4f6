#pragma once
// The construction rules. A failing check is added to totals.failedRules; after a
// recalculation ruleMessage holds the message of the last failing check in the order they run.

#include <cstdint>

#include "model/design.h"
#include "model/tables.h"

namespace kolvar {

void FailRule(DesignTotals& totals, const RuleFailure& failure);
void FailRule(DesignTotals& totals, Rule rule);

// Checks of one equipment row, after its location fix-up and placement.

/// Location rules of a jet; adds its jump MP unless a booster was accepted before.
void CheckJumpJet(const MechRecord& record, DesignTotals& totals, uint8_t location);
/// Booster rules; an accepted booster sets the jump MP.
void CheckJumpBooster(const MechRecord& record, DesignTotals& totals, EquipmentKind kind);
/// An OmniMech may not mount a big gun in an arm with a lower arm or hand actuator.
void CheckBigGun(const MechRecord& record, DesignTotals& totals, int location);
/// The same for a splittable big gun that spilled into the adjacent location.
void CheckSplittableBigGun(const MechRecord& record, DesignTotals& totals, int location,
                           int adjacent);
/// Inner Sphere CASE only protects torso locations (the location still gets CASE).
void CheckCase(const MechRecord& record, DesignTotals& totals, int location);

// Checks after the equipment rows, in this order.

/// Sets mascRating; reports a MASC tonnage that differs from the rating.
void CheckMasc(const MechRecord& record, DesignTotals& totals);
/// Drops Triple Strength Myomer on a Clan design; reports it with MASC and when doubled.
void CheckTripleStrengthMyomer(const MechRecord& record, DesignTotals& totals);
/// Reports more critical slots used than the body's limit (slotLimit).
void CheckTotalSlots(DesignTotals& totals);
void CheckWeight(const MechRecord& record, DesignTotals& totals);
void CheckJumpJetCount(const MechRecord& record, DesignTotals& totals);
void CheckLocationSlots(DesignTotals& totals);

/// The MASC tonnage a design needs: IS RoundUpWhole((t - 9.9) / 20), Clan ((t - 12.4) / 25).
int MascRatingFor(int tonnage, int techBase);

}  // namespace kolvar

#include "model/construction_checks.h"

#include <string>

#include "model/rounding.h"
#include "model/text_format.h"

namespace kolvar {

namespace {

constexpr uint8_t kHeadCode = 0;

bool IsQuad(const MechRecord& record) { return record.bodyType != 0; }

// An arm whose side has a lower arm or hand actuator (after the actuator masking). A quad's
// "arms" are its front legs, which carry no arm actuators.
bool IsArmWithActuators(const MechRecord& record, int location) {
  if (IsQuad(record)) return false;
  const int actuators = record.lowerArmActuators | record.handActuators;
  return (location == LeftArm && (actuators & 1)) || (location == RightArm && (actuators & 2));
}

}  // namespace

void FailRule(DesignTotals& totals, std::string_view message) {
  totals.ruleMessage.assign(message.substr(0, 255));
  totals.failedRules.push_back(totals.ruleMessage);
}

void CheckJumpJet(const MechRecord& record, DesignTotals& totals, uint8_t location) {
  constexpr std::string_view kPlacement = "Jump Jets may only be mounted in torso or leg locations";
  if (location == kHeadCode) FailRule(totals, kPlacement);
  if (!IsQuad(record) && (location == 4 || location == 5)) FailRule(totals, kPlacement);
  if (totals.jumpBoosterAccepted) {
    FailRule(totals, "Jump Jets and Jump Boosters don't mix");
    return;
  }
  totals.jumpMP += 1;
}

void CheckJumpBooster(const MechRecord& record, DesignTotals& totals, EquipmentKind kind) {
  if (IsQuad(record)) FailRule(totals, "Quad Mechs may not use Jump Boosters.");
  const bool heavy = kind == EquipmentKind::JumpBoosterHeavy;
  if (totals.jumpBoosterAccepted) {
    FailRule(totals, heavy ? "Cannot use multiple jump boosters" : "Multiple Jump Boosters");
  } else if (totals.jumpMP > 0) {
    FailRule(totals, "Jump Jets and Jump Boosters Don't Mix");
  } else {
    totals.jumpBoosterAccepted = true;
    totals.jumpMP = heavy ? (record.tonnage < 60 ? 8 : 6) : 4;
  }
}

void CheckBigGun(const MechRecord& record, DesignTotals& totals, int location) {
  if (record.omniMech != 0 && IsArmWithActuators(record, location))
    FailRule(totals, "Omnimechs may not mount big guns with actuators.");
}

void CheckSplittableBigGun(const MechRecord& record, DesignTotals& totals, int location,
                           int adjacent) {
  if (record.omniMech != 0 &&
      (IsArmWithActuators(record, adjacent) || IsArmWithActuators(record, location)))
    FailRule(totals, "Omnimechs may not mount big guns with actuators.");
}

void CheckCase(const MechRecord& record, DesignTotals& totals, int location) {
  if (record.techBase == InnerSphere && location != CenterTorso && location != LeftTorso &&
      location != RightTorso)
    FailRule(totals, "Inner Sphere Mechs may only CASE torso locations.");
}

int MascRatingFor(int tonnage, int techBase) {
  return techBase == Clan ? RoundUpWhole((tonnage - 12.4) / 25.0)
                          : RoundUpWhole((tonnage - 9.9) / 20.0);
}

void CheckMasc(const MechRecord& record, DesignTotals& totals) {
  totals.mascRating = 0;
  if (!(totals.mascTons > 0)) return;
  totals.mascRating = MascRatingFor(record.tonnage, record.techBase);
  if (totals.mascRating != totals.mascTons)
    FailRule(totals, "Improper MASC Tonnage. (" + FormatFixed(totals.mascTons, 2) + " <> " +
                         FormatFixed(totals.mascRating, 2) + ")");
}

void CheckTripleStrengthMyomer(const MechRecord& record, DesignTotals& totals) {
  if (record.techBase == Clan) totals.tsmCount = 0;
  if (totals.tsmCount > 0 && totals.mascTons > 0)
    FailRule(totals, "Triple Strength Myomer and MASC don't mix.");
  if (totals.tsmCount > 1) FailRule(totals, "Triple Strength Myomer need only be allocated once.");
}

void CheckTotalSlots(const MechRecord& record, DesignTotals& totals) {
  const int limit = IsQuad(record) ? 35 : 53;
  if (totals.totalSlots > limit)
    FailRule(totals, "Mech is over criticals (" + std::to_string(totals.totalSlots) + ">" +
                         std::to_string(limit) + ")");
}

void CheckWeight(const MechRecord& record, DesignTotals& totals) {
  if (totals.tonsUsed > record.tonnage) FailRule(totals, "Mech is overweight");
}

void CheckJumpJetCount(const MechRecord& record, DesignTotals& totals) {
  if (totals.jumpMP > record.walkMP && !totals.jumpBoosterAccepted)
    FailRule(totals, "Too many jump jets. (" + std::to_string(totals.jumpMP) + ">" +
                         std::to_string(record.walkMP) + ")");
}

void CheckLocationSlots(DesignTotals& totals) {
  for (int b = 1; b <= kBodyLocations; ++b) {
    if (totals.usedSlots[b] > totals.slotCapacity[b])
      FailRule(totals, "Over criticals in the " + std::string(BodyLocationName(b)) + " (" +
                           std::to_string(totals.usedSlots[b]) + ">" +
                           std::to_string(totals.slotCapacity[b]) + ")");
  }
}

}  // namespace kolvar

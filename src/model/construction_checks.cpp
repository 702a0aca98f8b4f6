/*
 * Tests a design against the construction rules and words the failures. The checks add to
 * totals.failedRules and carry on, so one design can collect several failures, and RuleMessage
 * later turns a single one into text. The jet and booster checks also build up jumpMP and
 * jumpBoosterAccepted, which makes their result depend on the order of the rows. The checks of
 * sums, such as CheckJumpJetCount, need the finished totals and so have to come after the rows.
 */
#include "model/construction_checks.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "base/text_format.h"
#include "model/rounding.h"

namespace kolvar {

namespace {

constexpr uint8_t kHeadCode = 0;

bool IsQuad(const MechRecord& record) { return record.bodyType != 0; }

// An arm whose side has a lower arm or hand actuator (after the actuator masking). A quad's
// "arms" are its front legs, which carry no arm actuators.
bool IsArmWithActuators(const MechRecord& record, int location) {
  if (IsQuad(record)) return false;
  // Bit 1 stands for the left arm and bit 2 for the right. A left lower arm (1) with a right hand
  // (2) gives 3, so both arms count.
  const int actuators = record.lowerArmActuators | record.handActuators;
  return (location == LeftArm && (actuators & 1)) || (location == RightArm && (actuators & 2));
}

}  // namespace

void FailRule(DesignTotals& totals, const RuleFailure& failure) { totals.failedRules.Add(failure); }

// For rules whose message needs neither a location nor numbers.
void FailRule(DesignTotals& totals, Rule rule) { FailRule(totals, RuleFailure{.rule = rule}); }

// Fixed messages are assigned to `text` and leave by the last return. Those with numbers return
// through made(), which takes only the bytes written so far.
FixedText<kMaxRuleMessage> RuleMessage(const RuleFailure& failure) {
  // The messages with numbers are put together in a buffer of their own, piece by piece.
  std::array<char, 128> buffer;
  char* p = buffer.data();
  // Copies without checking the room left, so a new message with its numbers has to fit into the
  // buffer.
  auto put = [&p](std::string_view piece) { p = std::copy(piece.begin(), piece.end(), p); };
  auto number = [&p](double value) { p = std::to_chars(p, p + 12, TruncToInt(value)).ptr; };
  auto tons = [&p](double value) {
    std::array<char, kFixedPointMax> digits;
    p = std::copy_n(digits.data(), WriteFixed(value, 2, digits), p);
  };
  // "first>second)", which closes the slot and jump jet messages.
  auto ratio = [&] {
    number(failure.first);
    put(">");
    number(failure.second);
    put(")");
  };
  auto made = [&] {
    return FixedText<kMaxRuleMessage>(std::string_view(buffer.data(), p - buffer.data()));
  };
  FixedText<kMaxRuleMessage> text;
  switch (failure.rule) {
    case Rule::JumpJetLocation:
      text = "Jump Jets may only be mounted in torso or leg locations";
      break;
    case Rule::JumpJetsWithBooster:
      text = "Jump Jets and Jump Boosters don't mix";
      break;
    case Rule::QuadBooster:
      text = "Quad Mechs may not use Jump Boosters.";
      break;
    case Rule::MultipleLightBoosters:
      text = "Multiple Jump Boosters";
      break;
    case Rule::MultipleHeavyBoosters:
      text = "Cannot use multiple jump boosters";
      break;
    case Rule::BoosterWithJumpJets:
      text = "Jump Jets and Jump Boosters Don't Mix";
      break;
    case Rule::BigGunWithActuators:
      text = "Omnimechs may not mount big guns with actuators.";
      break;
    case Rule::InnerSphereCase:
      text = "Inner Sphere Mechs may only CASE torso locations.";
      break;
    case Rule::DoubleHeatSinkBlocks:
      text = "Insufficient contiguous criticals for heatsinks";
      break;
    case Rule::MascTonnage:
      put("Improper MASC Tonnage. (");
      tons(failure.first);
      put(" <> ");
      tons(failure.second);
      put(")");
      return made();
    case Rule::TsmWithMasc:
      text = "Triple Strength Myomer and MASC don't mix.";
      break;
    case Rule::TsmTwice:
      text = "Triple Strength Myomer need only be allocated once.";
      break;
    case Rule::TotalSlots:
      put("Mech is over criticals (");
      ratio();
      return made();
    case Rule::Overweight:
      text = "Mech is overweight";
      break;
    case Rule::TooManyJumpJets:
      put("Too many jump jets. (");
      ratio();
      return made();
    case Rule::LocationSlots:
      put("Over criticals in the ");
      put(BodyLocationName(failure.location));
      put(" (");
      ratio();
      return made();
  }
  return text;
}

void CheckJumpJet(const MechRecord& record, DesignTotals& totals, uint8_t location) {
  if (location == kHeadCode) FailRule(totals, Rule::JumpJetLocation);
  // Codes 4 and 5 are arms on a biped but front legs on a quad, where jets are allowed. A jet in a
  // wrong place is reported and still counts towards the jump MP.
  if (!IsQuad(record) && (location == 4 || location == 5)) FailRule(totals, Rule::JumpJetLocation);
  // The accepted booster has already set the jump MP, so the jet must not add to it.
  if (totals.jumpBoosterAccepted) {
    FailRule(totals, Rule::JumpJetsWithBooster);
    return;
  }
  totals.jumpMP += 1;
}

void CheckJumpBooster(const MechRecord& record, DesignTotals& totals, EquipmentKind kind) {
  // Doesn't return: a quad's booster is reported but can still be accepted below.
  if (IsQuad(record)) FailRule(totals, Rule::QuadBooster);
  const bool heavy = kind == EquipmentKind::JumpBoosterHeavy;
  // The first booster accepted wins. A later one, or one that follows a jet, is reported and
  // leaves the jump MP unchanged.
  if (totals.jumpBoosterAccepted) {
    FailRule(totals, heavy ? Rule::MultipleHeavyBoosters : Rule::MultipleLightBoosters);
  } else if (totals.jumpMP > 0) {
    FailRule(totals, Rule::BoosterWithJumpJets);
  } else {
    totals.jumpBoosterAccepted = true;
    // Sets the MP instead of adding. A heavy booster gives 8 at 55 t and 6 from 60 t up; the other
    // kind gives 4 at any tonnage.
    totals.jumpMP = heavy ? (record.tonnage < 60 ? 8 : 6) : 4;
  }
}

void CheckBigGun(const MechRecord& record, DesignTotals& totals, int location) {
  if (record.omniMech != 0 && IsArmWithActuators(record, location))
    FailRule(totals, Rule::BigGunWithActuators);
}

void CheckSplittableBigGun(const MechRecord& record, DesignTotals& totals, int location,
                           int adjacent) {
  if (record.omniMech != 0 &&
      (IsArmWithActuators(record, adjacent) || IsArmWithActuators(record, location)))
    FailRule(totals, Rule::BigGunWithActuators);
}

void CheckCase(const MechRecord& record, DesignTotals& totals, int location) {
  if (record.techBase == InnerSphere && location != CenterTorso && location != LeftTorso &&
      location != RightTorso)
    FailRule(totals, Rule::InnerSphereCase);
}

int MascRatingFor(int tonnage, int techBase) {
  // At 55 t a Clan design gets 42.6 / 25 = 1.704, rounded up to 2, and an Inner Sphere one 45.1 /
  // 20 = 2.255, rounded up to 3.
  return techBase == Clan ? RoundUpWhole((tonnage - 12.4) / 25.0)
                          : RoundUpWhole((tonnage - 9.9) / 20.0);
}

void CheckMasc(const MechRecord& record, DesignTotals& totals) {
  // Cleared before the early return, so a design without MASC doesn't keep an older rating.
  totals.mascRating = 0;
  if (!(totals.mascTons > 0)) return;
  totals.mascRating = MascRatingFor(record.tonnage, record.techBase);
  // Has to match exactly, so too much is reported as well as too little: 2.5 t against a rating of
  // 3 fails.
  if (totals.mascRating != totals.mascTons)
    FailRule(totals, RuleFailure{.rule = Rule::MascTonnage,
                                 .first = totals.mascTons,
                                 .second = static_cast<double>(totals.mascRating)});
}

void CheckTripleStrengthMyomer(const MechRecord& record, DesignTotals& totals) {
  // Comes first so that neither test below can fail for a Clan design.
  if (record.techBase == Clan) totals.tsmCount = 0;
  if (totals.tsmCount > 0 && totals.mascTons > 0) FailRule(totals, Rule::TsmWithMasc);
  if (totals.tsmCount > 1) FailRule(totals, Rule::TsmTwice);
}

void CheckTotalSlots(DesignTotals& totals) {
  const int limit = totals.slotLimit;
  // Using exactly the limit is allowed.
  if (totals.totalSlots > limit)
    FailRule(totals, RuleFailure{.rule = Rule::TotalSlots,
                                 .first = static_cast<double>(totals.totalSlots),
                                 .second = static_cast<double>(limit)});
}

void CheckWeight(const MechRecord& record, DesignTotals& totals) {
  // Compared without a tolerance; a design at exactly its tonnage passes.
  if (totals.tonsUsed > record.tonnage) FailRule(totals, Rule::Overweight);
}

void CheckJumpJetCount(const MechRecord& record, DesignTotals& totals) {
  // A booster's MP doesn't depend on the walking MP, so an accepted one lifts the limit. Five jets
  // on a design that walks 4 are reported as "5>4".
  if (totals.jumpMP > record.walkMP && !totals.jumpBoosterAccepted)
    FailRule(totals, RuleFailure{.rule = Rule::TooManyJumpJets,
                                 .first = static_cast<double>(totals.jumpMP),
                                 .second = static_cast<double>(record.walkMP)});
}

void CheckLocationSlots(DesignTotals& totals) {
  // These arrays count locations from 1, and the failure stores that same number for
  // BodyLocationName. Every overfull location adds a failure of its own.
  for (int b = 1; b <= kBodyLocations; ++b) {
    if (totals.usedSlots[b] > totals.slotCapacity[b])
      FailRule(totals, RuleFailure{.rule = Rule::LocationSlots,
                                   .location = static_cast<uint8_t>(b),
                                   .first = static_cast<double>(totals.usedSlots[b]),
                                   .second = static_cast<double>(totals.slotCapacity[b])});
  }
}

}  // namespace kolvar

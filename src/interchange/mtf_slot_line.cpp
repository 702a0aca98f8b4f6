/*
 * Splits the text of one slot line into a bare name plus flags and a size, and answers two
 * questions about such names. ReadSlotLine does the splitting; IsFixedSlot and
 * WithoutMunitionWords work on a whole name, so a suffix still attached would keep most fixed
 * names from matching. Letter case is ignored throughout, either by EqualsNoCase or by searching a
 * lowered copy whose offsets are then used on the original text. No state is kept between calls.
 */
#include "interchange/mtf_slot_line.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "interchange/mtf_names.h"

namespace kolvar {

namespace {

// Slots of fixed components: the reader's own, never equipment rows.
constexpr std::array<std::string_view, 20> kFixedSlots = {"-empty-",
                                                          "empty",
                                                          "life support",
                                                          "sensors",
                                                          "cockpit",
                                                          "fusion engine",
                                                          "engine",
                                                          "xl engine",
                                                          "gyro",
                                                          "hip",
                                                          "upper leg actuator",
                                                          "lower leg actuator",
                                                          "foot actuator",
                                                          "shoulder",
                                                          "upper arm actuator",
                                                          "lower arm actuator",
                                                          "hand actuator",
                                                          "landing gear",
                                                          "avionics",
                                                          "-empty- (omnipod)"};

// Words of special munitions: an ammunition name without them is the standard ammunition.
constexpr std::array<std::string_view, 20> kMunitionWords = {
    "artemis-capable", "artemis v-capable", "narc-capable", "cluster",        "inferno",   "swarm",
    "fragmentation",   "tandem-charge",     "thunder",      "homing",         "er",        "he",
    "smoke",           "incendiary",        "precision",    "armor-piercing", "flechette", "tracer",
    "caseless",        "explosive"};

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Folds only A to Z and passes other bytes through, so bytes above 127 have to match exactly.
char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EndsWithNoCase(std::string_view text, std::string_view lowerTail) {
  // The length is tested first because the subtraction below would wrap around for a text shorter
  // than the tail.
  return text.size() >= lowerTail.size() &&
         EqualsNoCase(text.substr(text.size() - lowerTail.size()), lowerTail);
}

}  // namespace

bool EqualsNoCase(std::string_view text, std::string_view lower) {
  // Equal lengths let one index run over both texts. Only the first text is folded, so a capital
  // letter in `lower` can't match anything.
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (LowerChar(text[i]) != lower[i]) return false;
  return true;
}

SlotLine ReadSlotLine(std::string_view text) {
  SlotLine slot;
  static constexpr std::array<std::string_view, 9> kSuffixes = {
      " (armored)", " (omnipod)", " (t)", " (r)", " (split)", " (fl)", " (fr)", " (rl)", " (rr)"};
  // Repeats until a pass takes nothing off, because suffixes can stand in an order other than the
  // table's. "Medium Laser (OMNIPOD) (R)" needs two passes: the first removes " (R)", the second "
  // (OMNIPOD)", which comes earlier in the table.
  for (bool stripped = true; stripped;) {
    stripped = false;
    text = Trim(text);
    // Every suffix ends in ")" or is a size after a colon.
    if (text.empty() || (text.back() != ')' && text.find(':') == std::string_view::npos)) break;
    for (std::string_view suffix : kSuffixes) {
      // The strict length test leaves a text that is nothing but a suffix as it is. The pod and
      // facing suffixes are dropped without setting a flag.
      if (EndsWithNoCase(text, suffix) && text.size() > suffix.size()) {
        text.remove_suffix(suffix.size());
        slot.armored = slot.armored || suffix == " (armored)";
        slot.turret = slot.turret || suffix == " (t)";
        slot.rear = slot.rear || suffix == " (r)";
        slot.split = slot.split || suffix == " (split)";
        stripped = true;
      }
    }
    // Lowered afresh in every pass, since the offset found in it has to fit the text as shortened
    // so far.
    const std::string lowered = LowerAscii(text);
    if (const size_t at = lowered.find(":size:"); at != std::string::npos) {
      // Skips the six characters of ":size:". For "Cargo:SIZE:4.5" the mark is at 5, the number is
      // read from 11 and the name becomes "Cargo". A text without a number gives 0.
      slot.size = std::strtod(std::string(text.substr(at + 6)).c_str(), nullptr);
      text = text.substr(0, at);
      stripped = true;
    } else if (EndsWithNoCase(text, " tons)") || EndsWithNoCase(text, " ton)")) {
      // Takes the last opening bracket: "Cargo (4.5 tons)" is cut at 5 and strtod stops at the
      // blank after 4.5.
      const size_t open = text.rfind(" (");
      if (open != std::string_view::npos) {
        slot.size = std::strtod(std::string(text.substr(open + 2)).c_str(), nullptr);
        text = text.substr(0, open);
        stripped = true;
      }
    }
  }
  slot.name = std::string(text);
  return slot;
}

bool IsFixedSlot(std::string_view name) {
  return std::any_of(kFixedSlots.begin(), kFixedSlots.end(),
                     [name](std::string_view fixed) { return EqualsNoCase(name, fixed); });
}

// The standard ammunition's name of a special munition's name, or nothing.
std::optional<std::string> WithoutMunitionWords(std::string_view name) {
  const std::string lowered = LowerAscii(name);
  // Short munition words such as "er" also occur in weapon names, so names without "ammo" are left
  // alone.
  if (lowered.find("ammo") == std::string::npos) return std::nullopt;
  std::string kept;
  bool removed = false;
  size_t at = 0;
  while (at < name.size()) {
    // After the last blank find returns npos, and the minimum turns that into the end of the name.
    const size_t end = std::min(name.find(' ', at), name.size());
    const std::string word = lowered.substr(at, end - at);
    if (std::find(kMunitionWords.begin(), kMunitionWords.end(), word) != kMunitionWords.end()) {
      removed = true;
    } else if (!word.empty()) {
      // Words are joined again with single blanks, so a removed word leaves no gap and doubled
      // blanks collapse.
      if (!kept.empty()) kept += ' ';
      kept += name.substr(at, end - at);
    }
    at = end + 1;
  }
  if (!removed) return std::nullopt;
  return kept;
}

}  // namespace kolvar

/*
 * Turns the text of an MTF file into an MtfFile in one pass over its lines. ReadMtf first settles
 * the encoding for the whole text, then ForEachLine hands over line after line, and the first test
 * that fits claims the line: comment, location header, legacy name line, weapon list entry, slot
 * without a colon, key, armour value, dropped key, and last a stray line or slot. The order of
 * these tests matters, because a line's meaning depends on what earlier lines left behind: the
 * current block and two countdowns.
 */
#include "interchange/mtf_reader.h"

#include <charconv>

#include "base/cp437.h"
#include "base/file_io.h"
#include "interchange/mtf_names.h"

namespace kolvar {

namespace {

constexpr int kSlotsPerBlock = 12;

struct KeyName {
  std::string_view prefix;  // lower case, with its colon
  MtfKey key;
};
// Each prefix ends with its one colon, so no entry can be the start of another and the order of
// the rows does not decide a match.
constexpr std::array<KeyName, 19> kKeys = {{
    {"chassis:", MtfKey::Chassis},
    {"clanname:", MtfKey::ClanName},
    {"model:", MtfKey::Model},
    {"config:", MtfKey::Config},
    {"techbase:", MtfKey::TechBase},
    {"era:", MtfKey::Era},
    {"rules level:", MtfKey::RulesLevel},
    {"mass:", MtfKey::Mass},
    {"engine:", MtfKey::Engine},
    {"structure:", MtfKey::Structure},
    {"myomer:", MtfKey::Myomer},
    {"cockpit:", MtfKey::Cockpit},
    {"gyro:", MtfKey::Gyro},
    {"heat sinks:", MtfKey::HeatSinks},
    {"base chassis heat sinks:", MtfKey::BaseChassisHeatSinks},
    {"walk mp:", MtfKey::WalkMP},
    {"jump mp:", MtfKey::JumpMP},
    {"armor:", MtfKey::Armor},
    {"motive:", MtfKey::Motive},
}};

// Keys the import reads nothing from; each stands for what a design cannot keep.
struct DroppedKey {
  std::string_view prefix;
  std::string_view what;
};
// An empty `what` marks a key that is recognised but not reported by that text. Without its row
// such a line would be taken for a stray line or, after a location header, for a critical slot.
constexpr std::array<DroppedKey, 27> kDroppedKeys = {{
    {"generator:", ""},
    {"mul id:", "the Master Unit List id"},
    {"source:", "the source"},
    {"published:", "the publication"},
    {"role:", "the role"},
    {"faction:", "the factions"},
    {"quirk:", "the quirks"},
    {"weaponquirk:", "the quirks"},
    {"lam:", ""},
    {"ejection:", "the ejection system"},
    {"heat sink kit:", "the heat sink kit"},
    {"clan case opt out:", "the CASE opt-out"},
    {"nocrit:", "the slotless equipment"},
    {"overview:", "the fluff"},
    {"capabilities:", "the fluff"},
    {"deployment:", "the fluff"},
    {"history:", "the fluff"},
    {"manufacturer:", "the manufacturers"},
    {"primaryfactory:", "the manufacturers"},
    {"notes:", "the fluff"},
    {"systemmanufacturer:", "the manufacturers"},
    {"systemmode:", "the manufacturers"},
    {"bv:", "the battle value"},
    {"icon:", "the pictures"},
    {"fluffimage:", "the pictures"},
    {"version:", ""},
    {"weapons:", ""},
}};

struct ArmorName {
  std::string_view prefix;
  MtfArmor which;
  bool quad;  // a quad's name for the location
};
// A quad's front legs share the arms' entries and its rear legs the legs' entries: "FLL armor:"
// and "LA armor:" set the same value, and the later line wins.
constexpr std::array<ArmorName, 16> kArmorNames = {{
    {"la armor:", MtfArmor::LeftArm, false},
    {"ra armor:", MtfArmor::RightArm, false},
    {"lt armor:", MtfArmor::LeftTorso, false},
    {"rt armor:", MtfArmor::RightTorso, false},
    {"ct armor:", MtfArmor::CenterTorso, false},
    {"hd armor:", MtfArmor::Head, false},
    {"ll armor:", MtfArmor::LeftLeg, false},
    {"rl armor:", MtfArmor::RightLeg, false},
    {"cl armor:", MtfArmor::CenterLeg, false},
    {"rtl armor:", MtfArmor::LeftTorsoRear, false},
    {"rtr armor:", MtfArmor::RightTorsoRear, false},
    {"rtc armor:", MtfArmor::CenterTorsoRear, false},
    {"fll armor:", MtfArmor::LeftArm, true},
    {"frl armor:", MtfArmor::RightArm, true},
    {"rll armor:", MtfArmor::LeftLeg, true},
    {"rrl armor:", MtfArmor::RightLeg, true},
}};

struct HeaderName {
  std::string_view text;  // lower case
  MtfLocation location;
  bool quad;
};
constexpr std::array<HeaderName, 13> kHeaders = {{
    {"left arm:", MtfLocation::LeftArm, false},
    {"right arm:", MtfLocation::RightArm, false},
    {"left torso:", MtfLocation::LeftTorso, false},
    {"right torso:", MtfLocation::RightTorso, false},
    {"center torso:", MtfLocation::CenterTorso, false},
    {"head:", MtfLocation::Head, false},
    {"left leg:", MtfLocation::LeftLeg, false},
    {"right leg:", MtfLocation::RightLeg, false},
    {"center leg:", MtfLocation::CenterLeg, false},
    {"front left leg:", MtfLocation::LeftArm, true},
    {"front right leg:", MtfLocation::RightArm, true},
    {"rear left leg:", MtfLocation::LeftLeg, true},
    {"rear right leg:", MtfLocation::RightLeg, true},
}};

// Windows-1252 bytes 0x80..0x9F (0 where the code page leaves a byte undefined); the bytes
// from 0xA0 on are Latin-1 and so their own Unicode value.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Folds the letters of `text` alone, so `lowerPrefix` must already be lower case: with a capital
// in it nothing would match.
bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
  if (text.size() < lowerPrefix.size()) return false;
  for (size_t i = 0; i < lowerPrefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lowerPrefix[i]) return false;
  }
  return true;
}

// Steps over ASCII itself and leaves it to DecodeUtf8 to move `at` past longer sequences; the
// first one that fails settles the answer. Plain ASCII and empty text count as valid.
bool IsValidUtf8(std::string_view text) {
  size_t at = 0;
  while (at < text.size()) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    if (!DecodeUtf8(text, at)) return false;
  }
  return true;
}

// A text value of the file in PC bytes.
std::string ToPcText(std::string_view text, bool utf8) {
  // Every character takes at least one byte of the input and gives exactly one byte of the result,
  // so the reserved size is enough.
  std::string pc;
  pc.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    char32_t ch = byte;
    if (byte < 0x80) {
      ++at;
    } else if (utf8) {
      ch = DecodeUtf8(text, at).value_or(U'?');
    } else {
      ++at;
      // Byte 0x93 reads entry 0x13, U+201C; byte 0x81 reads 0, which skips the lookup below and
      // comes out as "?".
      if (byte < 0xA0) ch = kWindows1252High[byte - 0x80];
    }
    const std::optional<uint8_t> mapped = ch != 0 ? UnicodeToCp437(ch) : std::nullopt;
    pc.push_back(static_cast<char>(mapped.value_or('?')));
  }
  return pc;
}

// "101@1 200@4 ..." after the row-order comment.
std::optional<std::vector<std::pair<int, int>>> ReadRowOrder(std::string_view text) {
  // "101@1 200@4" gives (101, 1) and (200, 4). One malformed word rejects the whole list, so a
  // caller gets no partial order; a comment with nothing after its colon gives an empty list,
  // which is not the same as nullopt.
  std::vector<std::pair<int, int>> order;
  while (!(text = Trim(text)).empty()) {
    const size_t end = text.find(' ');
    const std::string_view word = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end);
    const size_t at = word.find('@');
    if (at == std::string_view::npos) return std::nullopt;
    int id = 0;
    int location = 0;
    const auto [idEnd, idError] = std::from_chars(word.data(), word.data() + at, id);
    const auto [locationEnd, locationError] =
        std::from_chars(word.data() + at + 1, word.data() + word.size(), location);
    // Both numbers must use up their side of the "@": "101x@1" stops at the "x" and "101@1@2" at
    // the second "@". An empty side or a value too large for an int fails through the error code.
    if (idError != std::errc() || idEnd != word.data() + at || locationError != std::errc() ||
        locationEnd != word.data() + word.size())
      return std::nullopt;
    order.emplace_back(id, location);
  }
  return order;
}

// Calls visit(number, line) for each line, ended by LF, CR LF or a lone CR.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  int number = 0;
  size_t start = 0;
  const size_t size = text.size();
  while (start < size) {
    size_t end = start;
    while (end < size && text[end] != '\n' && text[end] != '\r') ++end;
    visit(++number, text.substr(start, end - start));
    // Stepping onto the LF of a CR LF pair keeps it from being counted as a blank line of its own,
    // which would shift the numbers kept in strayLines.
    if (end < size && text[end] == '\r' && end + 1 < size && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
}

// Several keys share one text, such as "quirk:" and "weaponquirk:", so the list is searched before
// adding; this keeps each text once, in the order first met.
void NoteDropped(MtfFile& file, std::string_view what) {
  if (what.empty()) return;
  for (const std::string& known : file.dropped)
    if (known == what) return;
  file.dropped.emplace_back(what);
}

}  // namespace

// Both arrays follow the order of MtfLocation, whose value is the index; a change to the enum must
// be made in both. The texts must also match kHeaders apart from letter case, or ReadMtf would not
// recognise them.
std::string_view MtfBlockHeader(MtfLocation location, bool quad) {
  static constexpr std::array<std::string_view, 9> kWritten = {
      "Left Arm:", "Right Arm:", "Left Torso:", "Right Torso:", "Center Torso:",
      "Head:",     "Left Leg:",  "Right Leg:",  "Center Leg:"};
  static constexpr std::array<std::string_view, 9> kQuadWritten = {
      "Front Left Leg:", "Front Right Leg:", "Left Torso:",     "Right Torso:", "Center Torso:",
      "Head:",           "Rear Left Leg:",   "Rear Right Leg:", "Center Leg:"};
  return (quad ? kQuadWritten : kWritten)[static_cast<size_t>(location)];
}

MtfFile ReadMtf(std::string_view text) {
  MtfFile file;
  // A byte order mark left in place would keep the first line from matching its key or comment.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // Decided once for the whole text: a single invalid sequence makes ToPcText read every value as
  // Windows-1252.
  const bool utf8 = IsValidUtf8(text);
  file.notUtf8 = !utf8;
  int headerLinesDue = 0;  // after "Version:", the chassis and model lines
  int weaponLinesToSkip = 0;
  MtfBlock* block = nullptr;
  ForEachLine(text, [&](int number, std::string_view raw) {
    const std::string_view line = Trim(raw);
    if (line.empty()) return;
    if (line.front() == '#') {
      // The lower-case literal must stay as long as kRowOrderComment, whose size cuts off the
      // prefix here.
      if (StartsWithNoCase(line, "# kolvar rows:"))
        file.rowOrder = ReadRowOrder(line.substr(kRowOrderComment.size()));
      return;
    }
    for (const HeaderName& header : kHeaders) {
      // The lengths must agree as well, so "Head:" with anything after it is no header. A header
      // met twice selects the same block again, and its slots are appended to those already there.
      if (line.back() == ':' && line.size() == header.text.size() &&
          StartsWithNoCase(line, header.text)) {
        block = &file.blocks[static_cast<size_t>(header.location)];
        block->present = true;
        file.quadHeaders = file.quadHeaders || header.quad;
        // A header ends the weapon list even when the list's count was too high; otherwise the
        // first slots of the location would be skipped.
        weaponLinesToSkip = 0;
        return;
      }
    }
    // With one name line due, "Config:Biped" clears the countdown and is read as a key further
    // down, leaving Model unset. The chassis line gets no such test.
    if (headerLinesDue == 1) {
      // A legacy file without a model line goes on with its keys.
      for (const KeyName& key : kKeys)
        if (StartsWithNoCase(line, key.prefix)) headerLinesDue = 0;
    }
    if (headerLinesDue > 0) {
      const auto key = headerLinesDue == 2 ? MtfKey::Chassis : MtfKey::Model;
      file.keys[static_cast<size_t>(key)] = ToPcText(line, utf8);
      --headerLinesDue;
      return;
    }
    // Blank and comment lines have returned by now, so they do not use up the count.
    if (weaponLinesToSkip > 0) {
      --weaponLinesToSkip;
      return;
    }
    // Keys, armour lines and headers all hold a colon: a line without one is a slot.
    if (block != nullptr && line.find(':') == std::string_view::npos) {
      // "-Empty-" lines within the first 12 are stored too, so that an entry's index is its slot
      // position. Of the lines beyond, just those that name something are counted as dropped.
      if (static_cast<int>(block->slots.size()) < kSlotsPerBlock)
        block->slots.emplace_back(line);
      else if (!StartsWithNoCase(line, "-empty-"))
        ++block->droppedSlots;
      return;
    }
    for (const KeyName& key : kKeys) {
      if (StartsWithNoCase(line, key.prefix)) {
        const std::string_view value = Trim(line.substr(key.prefix.size()));
        const bool text =
            key.key == MtfKey::Chassis || key.key == MtfKey::Model || key.key == MtfKey::ClanName;
        // A key with nothing after its colon stores an empty string, which keeps it apart from a
        // key the file does not have.
        file.keys[static_cast<size_t>(key.key)] = text ? ToPcText(value, utf8) : std::string(value);
        return;
      }
    }
    for (const ArmorName& armor : kArmorNames) {
      if (StartsWithNoCase(line, armor.prefix)) {
        // Patchwork lines name the armour before the points: the points follow the last colon.
        const std::string_view value = Trim(line.substr(line.rfind(':') + 1));
        // For a line such as "LA armor:Standard:24" this stores "24". It stays text here; no
        // number is checked.
        file.armor[static_cast<size_t>(armor.which)] = std::string(value);
        return;
      }
    }
    for (const DroppedKey& dropped : kDroppedKeys) {
      if (StartsWithNoCase(line, dropped.prefix)) {
        if (dropped.prefix == "version:") {
          file.legacyHeader = true;
          // The next two lines that are neither blank, comment nor header are the chassis, at 2,
          // and the model, at 1.
          headerLinesDue = 2;
        } else if (dropped.prefix == "weapons:") {
          int count = 0;
          const std::string_view value = Trim(line.substr(dropped.prefix.size()));
          // A missing or unreadable number leaves `count` at 0, and a negative one is raised to 0
          // below, so nothing is skipped then.
          std::from_chars(value.data(), value.data() + value.size(), count);
          weaponLinesToSkip = count > 0 ? count : 0;
        } else if (dropped.prefix == "lam:") {
          // The standard type passes without a note; any other is reported here, since the table's
          // own text for this key is empty.
          if (!StartsWithNoCase(Trim(line.substr(dropped.prefix.size())), "standard"))
            NoteDropped(file, "the LAM type");
        }
        NoteDropped(file, dropped.what);
        return;
      }
    }
    if (block == nullptr) {
      file.strayLines.push_back(number);
      return;
    }
    // A line with a colon that no table claims is still a slot once a header has been seen, so
    // equipment names may contain colons.
    if (static_cast<int>(block->slots.size()) < kSlotsPerBlock)
      block->slots.emplace_back(line);
    else if (!StartsWithNoCase(line, "-empty-"))
      ++block->droppedSlots;
  });
  return file;
}

}  // namespace kolvar

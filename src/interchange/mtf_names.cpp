/*
 * Parses the TAB-separated table of MTF slot names and answers lookups in both directions: from a
 * name to an item or component, and from an item or component to its table line. Parsing stores
 * the lines in order and builds two indexes beside them, one by tech base and lower-case name, the
 * other for half-ton bin names. The name index refers to lines by position. A faulty line is
 * reported through the notes callback and left out, so the rest of the table stays usable.
 */
#include "interchange/mtf_names.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "base/file_io.h"

namespace kolvar {

namespace {

constexpr int kFieldCount = 8;  // tb, id, name, slot, list, aliases, evidence, note

// Matched exactly, letter case included. The word "none" still makes an entry, so such a name is
// found but stands for no item.
constexpr std::array<std::pair<std::string_view, MtfComponent>, 8> kComponentWords = {{
    {"HeatSink", MtfComponent::HeatSink},
    {"DoubleHeatSink", MtfComponent::DoubleHeatSink},
    {"EndoSteel", MtfComponent::EndoSteel},
    {"FerroFibrous", MtfComponent::FerroFibrous},
    {"Blazer", MtfComponent::Blazer},
    {"Glazed", MtfComponent::Glazed},
    {"ImplicitCase", MtfComponent::ImplicitCase},
    {"none", MtfComponent::NoItem},
}};

// The tech base goes above the low 16 bits: Clan (1) with id 300 gives 65836. The mask keeps a
// negative id from changing the tech base part.
int ItemKey(int techBase, int id) { return techBase * 65536 + (id & 0xFFFF); }

// Empty parts are kept, so field positions hold: "a;;b" gives three parts, and an empty text gives
// one empty part. The parts are views into the text.
std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The name a variable-size item is looked up by: its size template taken off, as a reader
// takes the size off a slot's name before looking it up.
std::string_view WithoutSizeTemplate(std::string_view name) {
  // One template at most is taken off, and a name that is nothing but a template stays whole, so
  // the result is not empty unless the name was.
  for (std::string_view tail :
       {std::string_view(":SIZE:{amount}"), std::string_view(" ({amount} tons)")}) {
    if (name.size() > tail.size() && name.substr(name.size() - tail.size()) == tail)
      return name.substr(0, name.size() - tail.size());
  }
  return name;
}

std::string_view TechBaseText(int techBase) {
  return techBase == 0 ? "Inner Sphere" : techBase == 1 ? "Clan" : "both lists";
}

}  // namespace

// Changes A to Z only and does not depend on the locale; bytes above 127 stay as they are.
std::string LowerAscii(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lowered;
}

// Expects a lower-case name, as the keys are. Lines for the tech base itself win over lines for
// both. The entry returned points into this object's list and is valid as long as that list is
// unchanged.
MtfNameMatch MtfNames::Lookup(int techBase, const std::string& lowered) const {
  for (int tb : {techBase, kBothTechBases}) {
    const auto found = byName_.find(Key{tb, lowered});
    if (found != byName_.end())
      return {&entries_[static_cast<size_t>(found->second.entry)], found->second.binTons,
              found->second.special};
  }
  return {};
}

// Tries the name as given, then with the prefix of its own tech base, then with the other one: for
// Clan "ER PPC" that is "er ppc", "clan er ppc" and "is er ppc". The reserve adds 5 for "clan ",
// the longest prefix.
MtfNameMatch MtfNames::Find(int techBase, std::string_view name) const {
  const bool clan = techBase == 1;
  std::string key;
  key.reserve(name.size() + 5);
  for (const char* prefix : {"", clan ? "clan " : "is ", clan ? "is " : "clan "}) {
    key = prefix;
    for (const char c : name) key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    const MtfNameMatch match = Lookup(techBase, key);
    if (match.entry != nullptr) return match;
  }
  return {};
}

MtfNameMatch MtfNames::FindOtherTechBase(int techBase, std::string_view name) const {
  MtfNameMatch match = Find(techBase == 1 ? 0 : 1, name);
  // An entry for both tech bases does not belong to the other one, so it is no sign of mixed
  // technology.
  if (match.entry != nullptr && match.entry->techBase == kBothTechBases) return {};
  return match;
}

// The first line in table order wins, and the tech base must match exactly.
const MtfNameEntry* MtfNames::ForItem(int techBase, int id) const {
  for (const MtfNameEntry& entry : entries_)
    if (entry.component == MtfComponent::Item && entry.techBase == techBase && entry.id == id)
      return &entry;
  return nullptr;
}

// Takes the first fitting line in table order; unlike Lookup, it does not prefer the tech base's
// own lines to those for both.
const MtfNameEntry* MtfNames::ForComponent(int techBase, MtfComponent component) const {
  for (const MtfNameEntry& entry : entries_)
    if (entry.component == component &&
        (entry.techBase == techBase || entry.techBase == kBothTechBases))
      return &entry;
  return nullptr;
}

// Empty when the item has no half-bin name; otherwise a view into this object's string.
std::string_view MtfNames::HalfBinName(int techBase, int id) const {
  const auto found = halfBins_.find(ItemKey(techBase, id));
  return found != halfBins_.end() ? std::string_view(found->second) : std::string_view();
}

MtfNames ParseMtfNames(std::string_view text, const TableNotes& notes) {
  MtfNames names;
  // The callback may be empty, in which case findings are dropped silently.
  auto note = [&notes](int line, std::string message) {
    if (notes) notes(TableNote{line, std::move(message)});
  };
  ForEachTextLine(text, [&](int number, std::string_view line) {
    // A comment line needs its # in the first column; with blanks before it, the line is read as
    // data.
    if (Trim(line).empty() || line.front() == '#') return;
    const std::vector<std::string_view> fields = SplitOn(line, '\t');
    // The last two fields are not read, so a line may leave them out.
    if (fields.size() < 6) {
      note(number,
           "needs at least 6 fields separated by TABs (tech base, id, name, slot, list, "
           "aliases), has " +
               std::to_string(fields.size()));
      return;
    }
    MtfNameEntry entry;
    entry.line = number;
    const std::string_view tb = Trim(fields[0]);
    if (tb == "0" || tb == "1") {
      entry.techBase = tb[0] - '0';
    } else if (tb == "-") {
      entry.techBase = kBothTechBases;
    } else {
      note(number, "tech base '" + std::string(tb) + "' is none of 0, 1 and -");
      return;
    }
    const std::string_view id = Trim(fields[1]);
    int value = 0;
    // An item id must fill the whole field and fit a signed 16-bit number. With tech base "-" even
    // a valid number is turned down here, and ends as an unknown component word.
    const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), value);
    if (ec == std::errc() && end == id.data() + id.size() && value > 0 && value <= 32767 &&
        entry.techBase != kBothTechBases) {
      entry.id = value;
    } else {
      bool known = false;
      for (const auto& [word, component] : kComponentWords)
        if (id == word) {
          entry.component = component;
          known = true;
        }
      if (!known) {
        note(number, "id '" + std::string(id) +
                         "' is no item id (1..32767, with tech base 0 or 1) and no component word");
        return;
      }
    }
    entry.slot = std::string(Trim(fields[3]));
    entry.weaponList = std::string(Trim(fields[4]));
    // An index and not a pointer, since the list may move in memory as it grows.
    const int index = static_cast<int>(names.entries_.size());
    names.entries_.push_back(entry);
    // The names this line answers to: its slot name, its weapon-list name and its aliases.
    auto add = [&](std::string_view given, bool alias) {
      given = Trim(given);
      MtfNames::Target target{index, 1.0, false};
      if (alias) {
        // An alias may end in a mark, as in "Name=0.5". The last = sign is taken, and an unknown
        // mark drops this alias alone, not the whole line.
        const size_t mark = given.rfind('=');
        if (mark != std::string_view::npos) {
          const std::string_view flag = given.substr(mark + 1);
          if (flag == "0.5") {
            target.binTons = 0.5;
          } else if (flag == "special") {
            target.special = true;
          } else {
            note(number, "alias mark '=" + std::string(flag) + "' is neither =0.5 nor =special");
            return;
          }
          given = Trim(given.substr(0, mark));
        }
      }
      given = WithoutSizeTemplate(given);
      if (given.empty()) return;
      // emplace keeps the first half-bin name given for an item, in its original letter case.
      if (target.binTons == 0.5 && entry.component == MtfComponent::Item)
        names.halfBins_.emplace(ItemKey(entry.techBase, entry.id), std::string(given));
      MtfNames::Key key{entry.techBase, LowerAscii(given)};
      // emplace leaves an existing key alone, so the earlier line wins. A name repeated within one
      // line is not reported, as it leads to the same entry.
      const auto [at, added] = names.byName_.emplace(key, target);
      if (!added && at->second.entry != index) {
        const MtfNameEntry& first = names.entries_[static_cast<size_t>(at->second.entry)];
        note(number, "the name '" + std::string(given) + "' (" +
                         std::string(TechBaseText(entry.techBase)) + ") is given twice: line " +
                         std::to_string(first.line) + " has it too, and wins");
      }
    };
    // Added before the aliases, so an alias equal to the slot name cannot put a mark on it.
    add(entry.slot, false);
    // The weapon-list name is written, not read: readers skip that list.
    for (std::string_view alias : SplitOn(fields[5], ';')) add(alias, true);
  });
  // Names that lines for one tech base and lines for both give alike, in line order.
  std::vector<TableNote> clashes;
  // Names for one tech base and for both have different keys, so the check while parsing cannot
  // see them clash. This needs the finished index.
  for (const auto& [key, target] : names.byName_) {
    if (key.techBase == kBothTechBases) continue;
    const auto both = names.byName_.find(MtfNames::Key{kBothTechBases, key.name});
    if (both != names.byName_.end() && both->second.entry != target.entry) {
      const MtfNameEntry& one = names.entries_[static_cast<size_t>(target.entry)];
      const MtfNameEntry& other = names.entries_[static_cast<size_t>(both->second.entry)];
      const int first = std::min(one.line, other.line);
      const int second = std::max(one.line, other.line);
      clashes.push_back({second, "the name '" + key.name + "' is given twice: lines " +
                                     std::to_string(first) + " and " + std::to_string(second)});
    }
  }
  // The index is not in line order, so the findings are sorted by the later line of each pair.
  std::sort(clashes.begin(), clashes.end(),
            [](const TableNote& a, const TableNote& b) { return a.line < b.line; });
  for (const TableNote& clash : clashes) note(clash.line, clash.text);
  return names;
}

bool LoadMtfNames(const std::string& path, MtfNames& names, std::string& error,
                  const TableNotes& notes) {
  // On failure the caller's names stay as they were. Faulty lines do not make the load fail; they
  // are just noted.
  const FileContent text = ReadWholeFile(path, kMaxTableFileBytes);
  if (!text) {
    error = "cannot open " + path + ": " + text.Error().reason;
    return false;
  }
  names = ParseMtfNames(*text, notes);
  return true;
}

void NoteItemsWithoutMtfName(const EquipmentLists& lists, const MtfNames& names,
                             const TableNotes& notes) {
  if (!notes) return;
  for (int tb = 0; tb < 2; ++tb) {
    for (const EquipmentItem& item : lists.lists[static_cast<size_t>(tb)].Items()) {
      // An id of 0 or below can never be used (WEAPONS findings say so): it needs no name.
      if (item.Kind() == EquipmentKind::Separator || item.id <= 0) continue;
      // Asks for an entry under this very tech base, so a name in the other list does not count.
      if (names.ForItem(tb, item.id) == nullptr)
        notes(TableNote{item.sourceLine, "item " + std::to_string(item.id) + " '" + item.name +
                                             "' (" + std::string(TechBaseText(tb)) +
                                             ") has no line in MTFNAMES"});
    }
  }
}

}  // namespace kolvar

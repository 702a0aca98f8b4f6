// Any text read as WEAPONS, then looked up as the editor does.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/tables.h"

// Parses the bytes into equipment lists, then aborts unless every item can be found again by its
// id.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int notes = 0;
  const kolvar::EquipmentLists lists =
      kolvar::ParseEquipmentTable(text, [&](const kolvar::TableNote&) { ++notes; });
  for (const kolvar::EquipmentList& list : lists.lists) {
    // The count is tested first, so an empty list aborts before AtPosition(1) is dereferenced.
    if (list.Count() < 1 || list.AtPosition(1)->name != "----") std::abort();
    for (const kolvar::EquipmentItem& item : list.Items()) {
      if (item.name.size() > 20 || item.shortName.size() > 10) std::abort();
      if (list.Find(item.id) == nullptr || list.Position(item.id) < 1) std::abort();
      // The result is unused: the search only has to return, even for an empty prefix.
      list.FindByName(item.name.substr(0, 2));
    }
  }
  return 0;
}

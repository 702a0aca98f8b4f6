// Any text read as ENGINES.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/tables.h"

// Parses the bytes as an engine table, dropping the parser's notes, and aborts if the result
// breaks a bound.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const kolvar::EngineTable table = kolvar::ParseEngineTable(text, [](const kolvar::TableNote&) {});
  // Infinity and NaN both abort; a name of exactly 20 characters passes.
  for (const kolvar::EngineEntry& entry : table.entries)
    if (entry.name.size() > 20 || !std::isfinite(entry.weight)) std::abort();
  if (table.linesRead > kolvar::kEngineTableSize) std::abort();
  return 0;
}

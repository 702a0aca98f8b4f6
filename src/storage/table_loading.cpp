/*
 * Looks up each of two data files by bare name and passes the path found to that table's reader,
 * engines before weapons. Each outcome is kept separately, so a failure with the first does not
 * stop the second from loading.
 */
#include "storage/table_loading.h"

#include <cerrno>
#include <string>

#include "storage/data_files.h"

namespace kolvar {

namespace {

constexpr const char* kEnginesFile = "ENGINES";
constexpr const char* kWeaponsFile = "WEAPONS";

template <typename Table, typename Load>
Status FindAndLoad(const char* name, Table& table, const TableNotes& notes, Load load) {
  const auto path = FindDataFile(name);
  if (!path) {
    // Drops whatever an earlier load left, so a missing file gives an empty table, not stale data.
    table = Table{};
    return SystemFailure("open", name, ENOENT);
  }
  return load(*path, table, notes);
}

}  // namespace

TableLoad LoadDataTables(DataTables& tables, const TableNotes& engineNotes,
                         const TableNotes& weaponNotes) {
  TableLoad load;
  load.engines = FindAndLoad(kEnginesFile, tables.engines, engineNotes, LoadEngineTable);
  load.weapons = FindAndLoad(kWeaponsFile, tables.equipment, weaponNotes, LoadEquipmentTable);
  return load;
}

}  // namespace kolvar

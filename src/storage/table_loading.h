#pragma once
// ENGINES and WEAPONS found where the data files are and read into the tables: the one way
// the editor and the batch commands load them.
//
//   DataTables tables;
//   const TableLoad load = LoadDataTables(tables);
//   if (!load.weapons) ...end the run, telling load.weapons.Error()...
//   if (!load.engines) ...warn: every engine weighs 0...

#include "base/result.h"
#include "model/tables.h"

namespace kolvar {

/// How reading each table ended. A file that is not found is a System failure of ENOENT
/// whose path is the bare name ("ENGINES"); one found but unreadable has its path and the
/// system's reason.
struct TableLoad {
  Status engines;
  Status weapons;
};

/// Finds and reads ENGINES, then WEAPONS, into `tables` (an unreadable one is left empty).
/// Each table's notes go to its reader (see TableNotes).
TableLoad LoadDataTables(DataTables& tables, const TableNotes& engineNotes = {},
                         const TableNotes& weaponNotes = {});

}  // namespace kolvar

#pragma once
// The shipped ENGINES, WEAPONS and MTFNAMES, read once for the MTF tests.

#include <gtest/gtest.h>

#include <string>

#include "interchange/mtf_names.h"
#include "model/tables.h"
#include "support/files.h"

namespace kolvar::testing {

struct ShippedTables {
  DataTables tables;
  MtfNames names;

  static const ShippedTables& Get() {
    static const ShippedTables shipped = [] {
      ShippedTables s;
      const std::string data = KOLVAR_TEST_DATA;
      EXPECT_EQ(LoadEquipmentTable(data + "/WEAPONS", s.tables.equipment), TableStatus::Loaded);
      EXPECT_EQ(LoadEngineTable(data + "/ENGINES", s.tables.engines), TableStatus::Loaded);
      std::string error;
      EXPECT_TRUE(LoadMtfNames(data + "/MTFNAMES", s.names, error)) << error;
      return s;
    }();
    return shipped;
  }
};

/// A fixture MTF file of tests/fixtures/mtf.
inline std::string MtfFixture(const std::string& name) {
  return ReadBytes(std::string(KOLVAR_TEST_FIXTURES) + "/mtf/" + name);
}

}  // namespace kolvar::testing

// A full index file (32,767 records, 11 MB) is read for the index list in one pass and moved in
// or deleted from through whole-file rewrites: every record comes back in its new place.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/index_edit.h"
#include "storage/index_file.h"
#include "storage_fixture.h"

namespace kolvar {
namespace {

using testing::NamesIn;
using testing::NumberedNames;
using testing::TempDir;
using testing::WriteIndexFile;

TEST(FullIndexFileTest, IsReadWholeAndMovedInAndDeletedFromRecordForRecord) {
  TempDir dir{"storage"};
  const std::string path = dir / "FULL.MIX";
  const std::vector<std::string> names = NumberedNames(kMaxIndexRecords);
  WriteIndexFile(path, names);
  IndexFile file;
  ASSERT_TRUE(file.Open(path));

  auto records = file.ReadAllRecords();
  ASSERT_TRUE(records) << records.Error().Text();
  EXPECT_EQ(records.Value().size(), names.size());

  const StorageStatus moved = MoveRecord(file, 0, kMaxIndexRecords - 1);
  ASSERT_TRUE(moved) << moved.Error().Text();
  std::vector<bool> tagged(kMaxIndexRecords, false);
  tagged[100] = true;
  const StorageStatus deleted = DeleteRecords(file, tagged);
  ASSERT_TRUE(deleted) << deleted.Error().Text();

  const std::vector<std::string> after = NamesIn(file);
  ASSERT_EQ(after.size(), names.size() - 1);
  EXPECT_EQ(after.front(), names[1]);
  EXPECT_EQ(after[99], names[100]);
  EXPECT_EQ(after[100], names[102]);
  EXPECT_EQ(after.back(), names[0]);
}

}  // namespace
}  // namespace kolvar

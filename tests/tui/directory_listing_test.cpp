// Masks and attribute sets of the file dialog's directory search.

#include "tui/directory_listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace kolvar::tui {
namespace {

namespace fs = std::filesystem;

// The mask has to cover the whole name, and letters compare without case on both sides.
TEST(MatchesMask, MatchesDosMasksWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* mask;
    bool matches;
  };
  // The pairs fix the edges of the rules. "*.*" takes README and "DEFAULT.*" takes DEFAULT, though
  // neither name has a dot, while DEFAULTS fails because of its extra letter. "?" stands for
  // exactly one character, so "a?" takes "ab" and not "a". An empty mask takes any name.
  const Case cases[] = {
      {"SAMPLES.MIX", "*.MIX", true},
      {"samples.mix", "*.MIX", true},
      {"samples.mixx", "*.MIX", false},
      {"a.mix.bak", "*.MIX", false},
      {"README", "*.*", true},
      {"x.col", "*.*", true},
      {"DEFAULT.COL", "*.col", true},
      {"DEFAULT.COL", "D?FAULT.*", true},
      {"DEFAULT", "DEFAULT.*", true},
      {"DEFAULTS", "DEFAULT.*", false},
      {"ab", "a?", true},
      {"a", "a?", false},
      {"mechs.mix", "*s*", true},
      {"anything", "*", true},
      {"x", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.mask);
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches);
  }
}

// Each test gets its own directory, named after the process and the test, so that test programs
// running side by side do not disturb one another.
class ReadDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("kolvar_listing_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier process with the same id may have left a directory of this name behind; its files
    // would show up in the listings.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "Sub");
    fs::create_directories(dir_ / "alpha");
    fs::create_directories(dir_ / ".hiddendir");
    // The names mix upper and lower case and include hidden entries; locked.mix gets its content
    // first and loses its write permission afterwards.
    for (const char* name : {"b.MIX", "A.mix", "c.col", ".secret.mix", "locked.mix"})
      std::ofstream(dir_ / name) << "x";
    ::chmod((dir_ / "locked.mix").c_str(), 0444);
  }
  void TearDown() override {
    ::chmod((dir_ / "locked.mix").c_str(), 0644);
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(ReadDirectoryTest, TakesEveryNonDirectoryEntryWithTheFullSetSorted) {
  const DirectoryListing listing = ReadDirectory(dir_.string(), "*.MIX", file_attribute::kAllFiles);
  ASSERT_TRUE(listing.readable);
  // Hidden and read-only files are in the set; c.col does not match the mask.
  EXPECT_EQ(listing.files,
            (std::vector<std::string>{".secret.mix", "A.mix", "b.MIX", "locked.mix"}));
  // The parent comes first. The others are sorted without regard to case: by byte value "Sub"
  // would stand before "alpha". The mask applies to files only, since no directory here ends in
  // .MIX.
  EXPECT_EQ(listing.directories, (std::vector<std::string>{"..", ".hiddendir", "alpha", "Sub"}));
}

TEST_F(ReadDirectoryTest, TakesOnlyPlainFilesWithTheSetOfPlainFiles) {
  const DirectoryListing listing = ReadDirectory(dir_.string(), "*.*", file_attribute::kPlainFiles);
  std::vector<std::string> expected = {"A.mix", "b.MIX", "c.col"};
  // Appending keeps the expected list sorted, as "locked.mix" follows "c.col".
  if (::geteuid() == 0) expected.push_back("locked.mix");  // root may write a read-only file
  EXPECT_EQ(listing.files, expected);
  // Hidden directories are left out too.
  EXPECT_EQ(listing.directories, (std::vector<std::string>{"..", "alpha", "Sub"}));
}

TEST_F(ReadDirectoryTest, ListsNeitherDevicesNorFifosNorBrokenLinksEvenWithTheFullSet) {
  ASSERT_EQ(::mkfifo((dir_ / "pipe.mix").c_str(), 0644), 0);
  // The link is judged by what it leads to: /dev/zero is a character device, so zero.mix is no
  // file to offer, just as link.mix counts because b.MIX is an ordinary file.
  fs::create_symlink("/dev/zero", dir_ / "zero.mix");
  fs::create_symlink("nowhere", dir_ / "broken.mix");
  fs::create_symlink("b.MIX", dir_ / "link.mix");  // a link to an ordinary file is one
  const DirectoryListing listing = ReadDirectory(dir_.string(), "*.MIX", file_attribute::kAllFiles);
  EXPECT_EQ(listing.files,
            (std::vector<std::string>{".secret.mix", "A.mix", "b.MIX", "link.mix", "locked.mix"}));
}

TEST_F(ReadDirectoryTest, ReportsAnUnreadableDirectory) {
  // A missing directory cannot be read by any user, root included, whereas one closed by
  // permission bits would still open for root.
  const DirectoryListing listing = ReadDirectory((dir_ / "missing").string(), "*.*", 47);
  EXPECT_FALSE(listing.readable);
  EXPECT_TRUE(listing.files.empty());
}

TEST(ReadDirectory, OffersNoParentAtTheRoot) {
  const DirectoryListing listing = ReadDirectory("/", "*.*", file_attribute::kAllFiles);
  // This must stop the test when the list is empty, because front() on an empty vector is
  // undefined.
  ASSERT_FALSE(listing.directories.empty());
  EXPECT_NE(listing.directories.front(), "..");
}

}  // namespace
}  // namespace kolvar::tui

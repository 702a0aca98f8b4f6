#pragma once
// Whole files and descriptors in one call, for tests that set files up or look at what a
// program left in them.
//
//   WriteBytes(dir / "A.MIX", std::string(336, '\0'));
//   EXPECT_EQ(ReadBytes(dir / "A.MIX").size(), 336u);

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace kolvar::testing {

/// The whole content of a file, byte for byte; "" when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);

/// Makes the file hold exactly `bytes`, creating it when it is missing; false when they could
/// not all be written.
bool WriteBytes(const std::filesystem::path& path, std::string_view bytes);

/// Adds `bytes` at the end of the file, as a program that knows nothing of locks would.
bool AppendBytes(const std::filesystem::path& path, std::string_view bytes);

/// Makes the file `size` bytes long without writing them: a sparse file takes no block of the
/// disk, however large. False when it cannot be made.
bool MakeSparseFile(const std::filesystem::path& path, off_t size);

/// Everything a descriptor gives until its end (for a pipe: until every writer closed it).
std::string ReadAll(int fd);

}  // namespace kolvar::testing

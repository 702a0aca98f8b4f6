/*
 * Carries colours between the palette in force, the working set and the 32-byte file. Two tables
 * of member pointers in the same order give index i one meaning on both sides, so each transfer is
 * a plain loop over the index. A successful load fills the working set first and then the palette
 * from it; a failed one resets most of the palette and leaves the working set alone. The ten bytes
 * after the colours never reach the palette but are read and written with the file.
 */
#include "config/color_set.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "base/file_io.h"

namespace kolvar {

namespace {

// The palette's roles in colour-file order; ColorSet's first 22 bytes follow the same order.
using Role = tui::Attribute tui::Palette::*;
// An entry's position is its byte number in the file, so the order is part of the file format. The
// array size rejects an extra entry, but a missing one would compile as a null member pointer.
constexpr std::array<Role, ColorSet::kColorBytes> kRoles = {
    &tui::Palette::windowBorder,   &tui::Palette::windowBody,
    &tui::Palette::windowTitle,    &tui::Palette::windowIcons,
    &tui::Palette::labelInactive,  &tui::Palette::labelInactiveHotkey,
    &tui::Palette::labelActive,    &tui::Palette::labelActiveHotkey,
    &tui::Palette::fieldOff,       &tui::Palette::fieldOn,
    &tui::Palette::fieldMask,      &tui::Palette::fieldInactive,
    &tui::Palette::buttonInactive, &tui::Palette::buttonInactiveHotkey,
    &tui::Palette::buttonActive,   &tui::Palette::buttonActiveHotkey,
    &tui::Palette::listOff,        &tui::Palette::listOffHotkey,
    &tui::Palette::listOn,         &tui::Palette::listOnHotkey,
    &tui::Palette::messageLine,    &tui::Palette::calculatedField,
};

// Positions of listOff to listOnHotkey in kRoles, both ends included; ApplyDefaultColors skips
// them.
constexpr size_t kListFirst = 16;
constexpr size_t kListLast = 19;

}  // namespace

// Goes through operator[], so the byte order comes from kBytes.
std::array<uint8_t, ColorSet::kSize> ColorSet::ToBytes() const {
  std::array<uint8_t, kSize> bytes{};
  for (size_t i = 0; i < kSize; ++i) bytes[i] = (*this)[i];
  return bytes;
}

ColorSet ColorSet::FromBytes(const std::array<uint8_t, kSize>& bytes) {
  ColorSet colors;
  for (size_t i = 0; i < kSize; ++i) colors[i] = bytes[i];
  return colors;
}

namespace {

using Byte = uint8_t ColorSet::*;
// Must match kRoles entry for entry: a swap in only one of the two would put a colour into the
// wrong palette role.
constexpr std::array<Byte, ColorSet::kColorBytes> kBytes = {
    &ColorSet::windowBorder,   &ColorSet::windowBody,
    &ColorSet::windowTitle,    &ColorSet::windowIcons,
    &ColorSet::labelInactive,  &ColorSet::labelInactiveHotkey,
    &ColorSet::labelActive,    &ColorSet::labelActiveHotkey,
    &ColorSet::fieldOff,       &ColorSet::fieldOn,
    &ColorSet::fieldMask,      &ColorSet::fieldInactive,
    &ColorSet::buttonInactive, &ColorSet::buttonInactiveHotkey,
    &ColorSet::buttonActive,   &ColorSet::buttonActiveHotkey,
    &ColorSet::listOff,        &ColorSet::listOffHotkey,
    &ColorSet::listOn,         &ColorSet::listOnHotkey,
    &ColorSet::messageLine,    &ColorSet::calculatedField,
};

}  // namespace

// Indexes below 22 go through the table and the rest into `reserved`: 25 is reserved[3] and 31 is
// reserved[9], the last. i must be below 32.
uint8_t& ColorSet::operator[](size_t i) {
  return i < kColorBytes ? this->*kBytes[i] : reserved[i - kColorBytes];
}

uint8_t ColorSet::operator[](size_t i) const {
  return i < kColorBytes ? this->*kBytes[i] : reserved[i - kColorBytes];
}

ColorSet DefaultColorSet() {
  // The toolkit's palette starts at the built-in defaults, pick-list colours included.
  ColorState state;
  // The fresh state is all zeros and capturing sets only the 22 colours, so the reserved bytes of
  // the defaults are 0.
  CaptureColors(state, tui::Palette{});
  return state.workingColors;
}

// Leaves bytes 22 to 31 as they were, so what a colour file held there survives a later capture
// and is written back on saving.
void CaptureColors(ColorState& state, const tui::Palette& inForce) {
  for (size_t i = 0; i < kRoles.size(); ++i) state.workingColors[i] = inForce.*kRoles[i];
}

void ApplyColors(const ColorState& state, tui::Palette& inForce) {
  for (size_t i = 0; i < kRoles.size(); ++i) inForce.*kRoles[i] = state.workingColors[i];
}

void ApplyDefaultColors(tui::Palette& inForce) {
  const ColorSet defaults = DefaultColorSet();
  for (size_t i = 0; i < kRoles.size(); ++i)
    if (i < kListFirst || i > kListLast) inForce.*kRoles[i] = defaults[i];
}

Status LoadColorFile(const std::string& path, ColorState& state, tui::Palette& inForce) {
  // A FIFO, a device or a directory cannot be opened as a colour file, as a missing file
  // cannot: the defaults are used. Only the first 32 bytes of a longer file are read.
  struct stat st {};
  // Also fills `st`, whose size is checked below. Once this succeeds the descriptor is ours and
  // has to be closed on every way out.
  const Result<int> opened = OpenOrdinaryFile(path, O_RDONLY, st);
  if (!opened) {
    ApplyDefaultColors(inForce);
    return opened.Error();
  }
  // The limit is far above 32, so somewhat longer files are still accepted. Checking the size
  // before reading keeps a huge file from touching the working colours.
  if (st.st_size > kMaxColorFileBytes) {
    ::close(*opened);
    ApplyDefaultColors(inForce);
    return MakeFailure(FailureKind::TooLarge, "read", path,
                       "it holds " + std::to_string(st.st_size) + " bytes, not 32");
  }
  const int fd = *opened;
  std::array<uint8_t, ColorSet::kSize> bytes{};
  size_t got = 0;
  while (got < bytes.size()) {
    // read may deliver fewer bytes than asked, so each round continues after what has arrived and
    // asks only for the rest.
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    // A signal interrupted the call before any data came; this is neither the end nor an error, so
    // it is tried again.
    if (n < 0 && errno == EINTR) continue;
    // End of file and a read error both stop here, and the byte count then decides.
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (got != bytes.size()) {
    // A partial record is no colour set; the working colours keep what they held.
    ApplyDefaultColors(inForce);
    return MakeFailure(
        FailureKind::TooShort, "read", path,
        "it holds " + std::to_string(got) + (got == 1 ? " byte" : " bytes") + ", not 32");
  }
  // The working set is replaced only now that all 32 bytes are present, and it must be filled
  // before ApplyColors reads from it.
  state.workingColors = ColorSet::FromBytes(bytes);
  ApplyColors(state, inForce);
  return {};
}

Status SaveColorFile(const std::string& path, const ColorSet& colors) {
  const auto bytes = colors.ToBytes();
  // The view carries its length, so zero bytes within the record do not cut it short. It points
  // into the local `bytes`, which outlives the call.
  return WriteWholeFile(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace kolvar

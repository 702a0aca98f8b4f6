#pragma once
// The paper a PDF report is set on: A4 or Letter, from KOLVAR_PAPER, else the locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kolvar {

enum class Paper : uint8_t { A4, Letter };

/// A sheet of paper upright, in PostScript points (1/72 inch).
struct PaperSize {
  double width;
  double height;
};
PaperSize SizeOf(Paper paper);
/// "A4" or "Letter".
std::string_view NameOf(Paper paper);

/// A paper size in whole millimetres, as the locale gives it.
struct PaperMillimetres {
  int width;
  int height;
};

/// The paper to use and, when the setting could not be followed, why (for a warning).
struct PaperChoice {
  Paper paper = Paper::A4;
  std::string note;  // empty when the setting was followed or there was none
};

/// The choice from a KOLVAR_PAPER text (nothing: unset or empty) and the locale's paper size
/// (nothing: not known). "a4" or "letter" in any letter case win; any other text is noted and
/// passed over. The locale's size is Letter when it is 216 x 279 mm (give or take a
/// millimetre), else A4; without either, A4.
PaperChoice ChoosePaper(std::optional<std::string_view> setting,
                        std::optional<PaperMillimetres> locale);

/// The paper size of the user's locale (LC_PAPER, else LC_ALL or LANG as usual), read without
/// changing the program's own locale; nothing when the locale is not installed.
std::optional<PaperMillimetres> LocalePaper();

/// ChoosePaper of the environment: KOLVAR_PAPER and the locale.
PaperChoice PaperFromEnvironment();

}  // namespace kolvar

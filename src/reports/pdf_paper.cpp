/*
 * Settles which paper to print on from an environment setting and the user's locale.
 * PaperFromEnvironment gathers both inputs and passes them to ChoosePaper, which reads no
 * environment itself, so its result follows from its arguments alone. A recognised setting wins at
 * once; otherwise the locale's size decides, and A4 stands when neither does.
 */
#include "reports/pdf_paper.h"

#include <langinfo.h>
#include <locale.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>

namespace kolvar {

namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;
// Letter is 215.9 x 279.4 mm, which rounds to these whole millimetres.
constexpr PaperMillimetres kLetterMillimetres{216, 279};

#if defined(_NL_PAPER_WIDTH) && defined(_NL_PAPER_HEIGHT)
// The locale keeps a paper dimension as a number where nl_langinfo returns a pointer.
int PaperDimension(nl_item item, locale_t locale) {
  // The returned pointer must not be followed: its own bytes hold the number, and the union reads
  // them back.
  union {
    char* text;
    unsigned int number;
  } value{};
  value.text = nl_langinfo_l(item, locale);
  return static_cast<int>(value.number);
}
#endif

}  // namespace

PaperSize SizeOf(Paper paper) {
  if (paper == Paper::Letter) return {612.0, 792.0};
  return {210 * kPointsPerMillimetre, 297 * kPointsPerMillimetre};
}

std::string_view NameOf(Paper paper) { return paper == Paper::Letter ? "Letter" : "A4"; }

PaperChoice ChoosePaper(std::optional<std::string_view> setting,
                        std::optional<PaperMillimetres> locale) {
  PaperChoice choice;
  if (setting && !setting->empty()) {
    // strcasecmp needs a terminated string, which a string_view does not promise.
    const std::string text(*setting);
    if (::strcasecmp(text.c_str(), "a4") == 0) return {Paper::A4, {}};
    if (::strcasecmp(text.c_str(), "letter") == 0) return {Paper::Letter, {}};
    choice.note = "KOLVAR_PAPER '" + text + "' is neither a4 nor letter";
  }
  // A note made above survives this step. A locale size of 215 x 280 still counts as Letter, while
  // 210 x 297 misses by 6 and 18.
  if (locale && std::abs(locale->width - kLetterMillimetres.width) <= 1 &&
      std::abs(locale->height - kLetterMillimetres.height) <= 1)
    choice.paper = Paper::Letter;
  return choice;
}

std::optional<PaperMillimetres> LocalePaper() {
#if defined(_NL_PAPER_WIDTH) && defined(_NL_PAPER_HEIGHT)
  const locale_t locale = ::newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return std::nullopt;
  const PaperMillimetres size{PaperDimension(_NL_PAPER_WIDTH, locale),
                              PaperDimension(_NL_PAPER_HEIGHT, locale)};
  ::freelocale(locale);
  if (size.width <= 0 || size.height <= 0) return std::nullopt;
  return size;
#else
  return std::nullopt;
#endif
}

PaperChoice PaperFromEnvironment() {
  const char* setting = std::getenv("KOLVAR_PAPER");
  return ChoosePaper(setting ? std::optional<std::string_view>(setting) : std::nullopt,
                     LocalePaper());
}

}  // namespace kolvar

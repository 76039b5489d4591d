#include "frame/comma_trap.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/cp437.h"
#include "frame/footer_texts.h"
#include "frame/palette.h"

namespace {

constexpr int kCommaSlot = 15;
// The main keyboard's comma key, without modifiers.
constexpr Key kCommaKey = Key::Character(',');

// What a trapped comma tells, in German and English.
constexpr std::string_view kCommaHintGerman =
    " Komma: Dezimalzahlen mit Punkt schreiben, z. B. 12.5 ";
constexpr std::string_view kCommaHintEnglish = " Comma: write decimals with a point, e.g. 12.5 ";

std::string_view CommaHint(std::string_view language) {
  return language == "en" ? kCommaHintEnglish : kCommaHintGerman;
}

// The hint as a footer bar, centred in the row.
std::string CommaHintBar(std::string_view language) {
  const std::string_view hint = CommaHint(language);
  const int width = static_cast<int>(Utf8ToCp437(hint).size()) + 2;  // with its two borders
  return Cp437ToUtf8(FooterBar({{(TextScreen::kColumns - width) / 2 + 1, {hint}}}));
}

// The comma key is only swallowed; the handler has nothing to do.
void IgnoreComma(Console&) {}

}  // namespace

void DefineCommaTrap(Console& console) {
  console.TrapKey(kCommaSlot, kCommaKey.TrapDefinition());
  console.TrapKey(kCommaSlot, TrapHandler(IgnoreComma));
}

CommaTrapScope::CommaTrapScope(Console& console) : console_(console) {
  if (!console_.TrapDefined(kCommaSlot)) DefineCommaTrap(console_);
  console_.TrapNotice(kCommaSlot, CommaHintBar(console_.ScreenLanguage()), kBarColors);
  console_.TrapKey(kCommaSlot, TrapSwitch::Enable);
}

CommaTrapScope::~CommaTrapScope() {
  console_.TrapKey(kCommaSlot, TrapSwitch::Disable);
}

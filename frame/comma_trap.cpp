#include "frame/comma_trap.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/cp437.h"
#include "frame/footer_texts.h"
#include "frame/palette.h"
#include "frame/texts.h"

namespace {

constexpr int kCommaSlot = 15;
// The main keyboard's comma key, without modifiers.
constexpr Key kCommaKey = Key::Character(',');

// The hint as a footer bar, centred in the row.
std::string CommaHintBar(Language language) {
  const std::string_view hint = texts::kCommaHint.In(language);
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
  console_.TrapNotice(kCommaSlot, CommaHintBar(console_.TextLanguage()), kBarColors);
  console_.TrapKey(kCommaSlot, TrapSwitch::Enable);
}

CommaTrapScope::~CommaTrapScope() {
  console_.TrapKey(kCommaSlot, TrapSwitch::Disable);
}

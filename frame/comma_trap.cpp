#include "frame/comma_trap.h"

#include <string_view>

#include "console/console.h"

namespace {

constexpr int kCommaSlot = 15;
// Flag byte 0 (no modifier), scan code 0x33: the main keyboard's comma key.
constexpr std::string_view kCommaKey("\x00\x33", 2);

// The comma key is only swallowed; the handler has nothing to do.
void IgnoreComma(Console&) {}

}  // namespace

void DefineCommaTrap(Console& console) {
  console.TrapKey(kCommaSlot, kCommaKey);
  console.TrapKey(kCommaSlot, TrapHandler(IgnoreComma));
}

CommaTrapScope::CommaTrapScope(Console& console) : console_(console) {
  if (!console_.TrapDefined(kCommaSlot)) DefineCommaTrap(console_);
  console_.TrapKey(kCommaSlot, TrapSwitch::Enable);
}

CommaTrapScope::~CommaTrapScope() {
  console_.TrapKey(kCommaSlot, TrapSwitch::Disable);
}

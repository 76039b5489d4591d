#include "frame/comma_trap.h"

#include "console/console.h"

namespace {

constexpr int kCommaSlot = 15;
// The main keyboard's comma key, without modifiers.
constexpr Key kCommaKey = Key::Character(',');

// The comma key is only swallowed; the handler has nothing to do.
void IgnoreComma(Console&) {}

}  // namespace

void DefineCommaTrap(Console& console) {
  console.TrapKey(kCommaSlot, kCommaKey.TrapDefinition());
  console.TrapKey(kCommaSlot, TrapHandler(IgnoreComma));
}

CommaTrapScope::CommaTrapScope(Console& console) : console_(console) {
  if (!console_.TrapDefined(kCommaSlot)) DefineCommaTrap(console_);
  console_.TrapKey(kCommaSlot, TrapSwitch::Enable);
}

CommaTrapScope::~CommaTrapScope() {
  console_.TrapKey(kCommaSlot, TrapSwitch::Disable);
}

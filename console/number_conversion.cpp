// Typed text -> number.
#include "console/number_conversion.h"

double TextToNumber(std::string_view text) {
  (void)text;
  return 0.0;
}

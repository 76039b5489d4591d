#include "calc/calculators.h"

CalculatorTable Calculators() {
  return {};
}

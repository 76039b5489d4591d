/*
 * Builds the table that pairs a menu key, as text, with its calculator's entry function.
 */
#include "calc/calculators.h"

#include "calc/gcd_lcm.h"
#include "calc/line_through_points.h"
#include "calc/linear_system.h"
#include "calc/prime_table.h"

CalculatorTable Calculators() {
  return {
      {"4", PrimeTable},
      {"6", GcdLcm},
      {"7", LineThroughPoints},
      {"9", LinearSystem},
  };
}

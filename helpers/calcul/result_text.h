// A result as calcul shows it: 15 significant digits in the number format,
// and a fraction that is not whole also as the reduced fraction when its
// denominator has at most 4 digits and its numerator at most 15 (.5  = 1/2).
#pragma once

#include <string>

#include "helpers/calcul/calcul_number.h"

// Decimal first (the default), fraction first (`bruch`), or only the
// decimal (`dezimal`).
enum class ResultForm { DecimalAndFraction, FractionFirst, DecimalOnly };

inline constexpr int kResultDigits = 15;

// The decimal alone, rounded once to `digits` significant digits: a sign
// position, then the digits.
std::string DecimalText(const CalculNumber& value, int digits = kResultDigits);

std::string ResultText(const CalculNumber& value, ResultForm form);

// How the working writes its numbers and terms: exact fractions reduced,
// whole numbers as such, · for times, ² for squares.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/exact_number.h"
#include "helpers/calcul/precise_real.h"
#include "helpers/calcul/working_factors.h"

// 7/3, -1/2, 3.
std::string NumberText(const Rational& value);
// (text)
std::string Parenthesised(const std::string& text);
// The same, in parentheses when negative, as a factor or subtrahend is.
std::string FactorText(const Rational& value);
// A power as the screen shows it: 5, 3², 2^3.
std::string PowerText(const std::string& base, int exponent);
// 2² · 3 · 7; "1" for no factors.
std::string FactorisationText(const std::vector<PrimePowerOf>& factors);

// A coefficient and the name it multiplies ("x", "y", "x²", "" for a number).
using Term = std::pair<Rational, std::string>;
// A sum of terms with their signs between them: 2x + 3y - 1, -x, x/2 as
// 1/2·x; terms that are 0 are left out, and nothing at all is 0.
std::string SumText(const std::vector<Term>& terms);
// The line y = m x + t.
std::string LineText(const Rational& m, const Rational& t);

// A value to the 15 significant digits calcul shows, without the sign
// position: 1.4142135623731, -.5.
std::string DecimalText(const PreciseReal& value);

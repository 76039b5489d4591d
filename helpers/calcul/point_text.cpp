/*
 * Lays a double out as short text in three steps. snprintf rounds the magnitude once in scientific
 * form, the digits and the exponent are read back from that text, and both are written anew in
 * fixed or D form. The exponent is thus the one after rounding: 9.99 at 2 digits gives 1.0e+01 and
 * comes out as 10.
 */
#include "helpers/calcul/point_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The decimal exponents written in fixed form: down to four zeros after
// the point (.00001234), up to 15 digits before it.
constexpr int kLeastFixedExponent = -5;
constexpr int kMostFixedExponent = 14;

}  // namespace

std::string PointText(double value, int digits) {
  if (std::isnan(value)) return "nicht definiert";
  // Minus zero compares equal to 0 as well, so it gets no sign.
  if (value == 0) return "0";
  digits = std::clamp(digits, 1, 17);
  char scientific[40];
  std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, std::fabs(value));
  // The digits alone and the exponent of the first.
  std::string mantissa;
  const char* c = scientific;
  for (; *c != 'e'; ++c) {
    if (*c != '.') mantissa += *c;
  }
  const int exponent = std::atoi(c + 1);
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
  std::string text = value < 0 ? "-" : "";
  const int count = static_cast<int>(mantissa.size());
  if (exponent >= kLeastFixedExponent && exponent <= kMostFixedExponent) {
    if (exponent < 0) {
      text += '.' + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    } else if (exponent + 1 >= count) {
      text += mantissa + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
      // 12.5 has the digits 125 and exponent 1, so two digits go before the point.
      text += mantissa.substr(0, static_cast<std::size_t>(exponent + 1)) + '.' +
              mantissa.substr(static_cast<std::size_t>(exponent + 1));
    }
    return text;
  }
  text += mantissa.substr(0, 1);
  if (count > 1) text += '.' + mantissa.substr(1);
  char power[16];
  std::snprintf(power, sizeof power, "D%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return text + power;
}

// The number format: a sign position, then the digits; doubles with 16
// significant digits in fixed or "D" exponent notation.
#pragma once

#include <cstdint>
#include <string>

#include "console/exact_number.h"
#include "console/text_screen.h"

std::string FormatNumber(double value);
// The same rules with fewer significant digits (1 to 16); fixed notation then
// ends at as many digit positions either way.
std::string FormatNumber(double value, int significant_digits);
// An exact value rounded once to 16 significant digits, in the double's forms.
std::string FormatNumber(const ExactNumber& value);
// The same rounded once to fewer significant digits (1 to 16).
std::string FormatNumber(const ExactNumber& value, int significant_digits);
std::string FormatNumber(std::int16_t value);
std::string FormatNumber(std::int32_t value);

// Prints the number text and one blank as one item under the fit check.
void PrintNumber(TextScreen& screen, double value, PrintEnd end);
void PrintNumber(TextScreen& screen, double value, int significant_digits, PrintEnd end);
void PrintNumber(TextScreen& screen, const ExactNumber& value, PrintEnd end);
void PrintNumber(TextScreen& screen, std::int16_t value, PrintEnd end);
void PrintNumber(TextScreen& screen, std::int32_t value, PrintEnd end);

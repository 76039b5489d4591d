// A number of the graph's footer as calcul writes it: the digits that are
// right, no zero before the point, in fixed form wherever that stays short
// (.0709 rather than 7.09D-02), the "D" form for the very large and small.
#pragma once

#include <string>

// `value` rounded to `digits` significant digits (1 to 17), trailing zeros
// dropped; "-" for a negative value, no blank for a positive one.
std::string PointText(double value, int digits);

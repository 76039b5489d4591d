// The calculators evaluate each expression in extended precision (the x87
// format with its 64-bit significand on x86-64) and round the result to a
// double when they store or print it.
#pragma once

using Extended = long double;

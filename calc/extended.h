// The progress share of the factorisation is evaluated in extended
// precision (the x87 format with its 64-bit significand on x86-64) and
// rounded when it is stored; the calculators' results are exact.
#pragma once

using Extended = long double;

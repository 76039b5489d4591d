// The texts of the commands that show their working, each in German and in
// English, in one table.
#pragma once

#include <string_view>

enum class WorkingLanguage { German, English };

enum class WorkingText {
  Gcd,               // the name of the greatest common divisor
  Lcm,               // the name of the least common multiple
  Euclid,            // the heading of Euclid's algorithm
  WithPrimeFactors,  // the heading of the way through the factorisations
  CommonFactors,     // the factors all numbers share
  NoCommonFactors,   // ... when they share none
  HighestPowers,     // the highest power of each prime
  WithGcd,           // the heading of the way through the ggT
  GcdNeedsWholeNumbers,
  GcdOfZero,
  ZeroLeavesGcd,
  LcmNeedsWholeNumbers,
  LcmOfZero,
  FactorNeedsNumber,
  FactorOutOfRange,
  FactorNotWhole,
  FactorOfOne,
  IsPrime,
  ReduceNeedsFraction,
  ZeroDenominator,
  AlreadyReduced,
  FractionNeedsDecimal,
  LineNeedsTwoPoints,
  LineVertical,
  SamePoints,
  IntersectNeedsTwoLines,
  Parallel,
  Identical,
  SystemNeedsTwoEquations,
  Elimination,
  Determinants,
  Inserted,  // "in", as in "x = 1 in I"
  NoSolutionParallel,
  NoSolutionContradiction,
  InfinitelyManySolutions,
  SolveNeedsEquation,
  DoubleRoot,
  NoRealSolution,
  NoSolution,
  EveryNumberSolves,  // the last: the tests walk the texts up to it
};

std::string_view Text(WorkingText text, WorkingLanguage language);

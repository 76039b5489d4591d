/*
 * Finds the wording of a message in the language asked for. Each message has one row in a table
 * fixed at compile time, and Text walks the rows until the key matches, then picks one of the two
 * wordings. The views point to string literals, so a result stays valid for the whole run and
 * nobody has to free it. Nothing here changes at run time, so calls need no order and no locking.
 */
#include "helpers/calcul/working_texts.h"

#include <array>
#include <cstddef>

namespace {

// One row of the table, filled in by position: key, German, English. Both wordings have the same
// type, so the compiler does not notice if they are swapped.
struct Forms {
  // The key Text searches for. It should occur in one row only, as the search ends at the first
  // match and a second row would never be reached.
  WorkingText text;
  std::string_view german;
  std::string_view english;
};

// The size is deduced from the rows, so a new message needs only its enumerator and a row here;
// without the row it still compiles, but Text returns an empty view. Each row must spell out Forms
// for the deduction to work. Some rows are whole sentences, others only pieces to be joined to
// something else, such as "ist eine Primzahl ...", which has no subject of its own. Their wording
// has to fit what is put before or after it.
constexpr std::array kTexts = {
    Forms{WorkingText::Gcd, "ggT", "gcd"},
    Forms{WorkingText::Lcm, "kgV", "lcm"},
    Forms{WorkingText::Euclid, "Euklidischer Algorithmus:", "Euclid's algorithm:"},
    Forms{WorkingText::WithPrimeFactors, "Mit den Primfaktoren:", "With the prime factors:"},
    Forms{WorkingText::CommonFactors, "gemeinsame Primfaktoren:", "common prime factors:"},
    Forms{WorkingText::NoCommonFactors, "keine gemeinsamen Primfaktoren",
          "no common prime factors"},
    Forms{WorkingText::WithGcd, "Mit dem ggT:", "With the gcd:"},
    Forms{WorkingText::HighestPowers, "höchste Potenzen:", "highest powers:"},
    Forms{WorkingText::GcdNeedsWholeNumbers,
          "ggt braucht ganze Zahlen mit höchstens 18 Stellen, z.B. ggt 84 36",
          "gcd needs whole numbers of up to 18 digits, e.g. gcd 84 36"},
    Forms{WorkingText::GcdOfZero, "ggT kann nicht bestimmt werden, da alle Zahlen = 0 sind !",
          "The gcd cannot be found, as all numbers are 0 !"},
    Forms{WorkingText::ZeroLeavesGcd, "0 ist durch jede Zahl teilbar und ändert den ggT nicht.",
          "0 is divisible by every number and leaves the gcd as it is."},
    Forms{WorkingText::LcmNeedsWholeNumbers,
          "kgv braucht ganze Zahlen mit höchstens 18 Stellen, z.B. kgv 84 36",
          "lcm needs whole numbers of up to 18 digits, e.g. lcm 84 36"},
    Forms{WorkingText::LcmOfZero, "kgV kann nicht bestimmt werden, da eine Zahl = 0 ist !",
          "The lcm cannot be found, as one number is 0 !"},
    Forms{WorkingText::FactorNeedsNumber, "zerlege braucht eine ganze Zahl, z.B. zerlege 360",
          "factor needs a whole number, e.g. factor 360"},
    Forms{WorkingText::FactorOutOfRange,
          "Fehlerhafte Eingabe:  z < 1  oder  z > 999 999 999 999 999 999 !!!",
          "Invalid entry:  z < 1  or  z > 999 999 999 999 999 999 !!!"},
    Forms{WorkingText::FactorNotWhole, "Fehlerhafte Eingabe:  z ist keine ganze Zahl !!!",
          "Invalid entry:  z is no whole number !!!"},
    Forms{WorkingText::FactorOfOne, "z = 1 ist keine Primzahl und hat keine Primfaktoren !!!",
          "z = 1 is no prime and has no prime factors !!!"},
    Forms{WorkingText::IsPrime, "ist eine Primzahl und nur durch 1 und sich selbst teilbar !!!",
          "is a prime and divisible only by 1 and itself !!!"},
    Forms{WorkingText::ReduceNeedsFraction,
          "kürze braucht einen Bruch aus ganzen Zahlen, z.B. kürze 84/36",
          "reduce needs a fraction of whole numbers, e.g. reduce 84/36"},
    Forms{WorkingText::ZeroDenominator, "Der Nenner ist 0: Division durch 0 !",
          "The denominator is 0: division by 0 !"},
    Forms{WorkingText::AlreadyReduced, "Der Bruch ist schon gekürzt.",
          "The fraction is reduced already."},
    Forms{WorkingText::FractionNeedsDecimal, "bruch braucht eine Dezimalzahl, z.B. bruch 0.375",
          "fraction needs a decimal number, e.g. fraction 0.375"},
    Forms{WorkingText::LineNeedsTwoPoints, "gerade braucht zwei Punkte, z.B. gerade (1|2) (3|8)",
          "line needs two points, e.g. line (1|2) (3|8)"},
    Forms{WorkingText::LineVertical,
          "Geradengleichung ist unbestimmt! Die Gerade ist zur y-Achse parallel!",
          "The equation is undetermined! The line is parallel to the y-axis!"},
    Forms{WorkingText::SamePoints,
          "Die Punkte A und B sind gleich! Damit ist keine Gerade bestimmt!",
          "The points A and B are equal! They fix no line!"},
    Forms{WorkingText::IntersectNeedsTwoLines,
          "schnitt braucht zwei Geraden, z.B. schnitt y=2x+1; (1|2) (3|8)",
          "intersect needs two lines, e.g. intersect y=2x+1; (1|2) (3|8)"},
    Forms{WorkingText::Parallel,
          "Die Geraden sind zueinander parallel ==> Es gibt keinen Schnittpunkt !",
          "The lines are parallel ==> There is no point of intersection !"},
    Forms{WorkingText::Identical,
          "Die Geraden sind identisch ==> Jeder ihrer Punkte ist ein Schnittpunkt !",
          "The lines are identical ==> Each of their points is a point of intersection !"},
    Forms{WorkingText::SystemNeedsTwoEquations,
          "lgs braucht zwei lineare Gleichungen in x und y, z.B. lgs 2x+3y=8; x-y=-1",
          "system needs two linear equations in x and y, e.g. system 2x+3y=8; x-y=-1"},
    Forms{WorkingText::Elimination, "Additionsverfahren:", "Elimination:"},
    Forms{WorkingText::Determinants, "Determinanten:", "Determinants:"},
    Forms{WorkingText::Inserted, "in", "in"},
    Forms{WorkingText::NoSolutionParallel,
          "Es gibt keine Lösung: Die Graphen beider Geraden verlaufen parallel !",
          "There is no solution: the graphs of both lines are parallel !"},
    Forms{WorkingText::NoSolutionContradiction,
          "Es gibt keine Lösung: Die Gleichungen widersprechen sich !",
          "There is no solution: the equations contradict each other !"},
    Forms{WorkingText::InfinitelyManySolutions,
          "Unendlich viele Lösungen: Die Gleichungen sind voneinander abhängig !",
          "Infinitely many solutions: the equations depend on each other !"},
    Forms{WorkingText::SolveNeedsEquation,
          "löse braucht eine Gleichung in x vom Grad 1 oder 2, z.B. löse x^2-5x+6=0",
          "solve needs an equation in x of degree 1 or 2, e.g. solve x^2-5x+6=0"},
    Forms{WorkingText::DoubleRoot, "(doppelte Lösung)", "(double root)"},
    Forms{WorkingText::NoRealSolution, "keine reelle Lösung", "no real solution"},
    Forms{WorkingText::NoSolution, "keine Lösung", "no solution"},
    Forms{WorkingText::EveryNumberSolves, "Jede Zahl x ist eine Lösung.",
          "Every number x is a solution."},
};

}  // namespace

std::string_view Text(WorkingText text, WorkingLanguage language) {
  // The key is compared instead of used as an index, because the rows do not follow the order of
  // the enumerators: HighestPowers has the value 6, but the row at index 6 belongs to WithGcd.
  // With an index these two would change places. The table is short enough for a plain search.
  for (const Forms& forms : kTexts) {
    if (forms.text == text)
      return language == WorkingLanguage::German ? forms.german : forms.english;
  }
  // Reached only when no row has the key. The empty view lets a caller, or a test going through
  // the enumerators, notice a message without wording.
  return {};
}

// calcul's texts in the catalogue: the messages of its line, the footers of
// its graph and table, and the working commands' steps, each once, in German
// and in English.
#pragma once

#include "frame/text.h"

namespace texts::calcul {

// What is wrong with a typed line; a quoted piece of the line or a name
// stands after a text ending in a blank, the column of the mistake after
// kColumn.
inline constexpr Text kColumn{" (Spalte ", " (column "};
inline constexpr Text kNoAnswerYet{"Noch kein Ergebnis", "No result yet"};
inline constexpr Text kIncomplete{"Ausdruck unvollständig", "Expression incomplete"};
// The quoted character follows the blank and kColumn can follow that: "Invalid character '?'
// (column 3)". kColumn opens a bracket that neither text closes, so the code that joins them has
// to add it.
inline constexpr Text kInvalidCharacter{"Unerlaubtes Zeichen ", "Invalid character "};
inline constexpr Text kUnopenedBracket{"Klammer ')' ohne öffnende Klammer",
                                       "Bracket ')' without an opening bracket"};
// Reads exactly as kOperator, '-' in quotes and kNotHere would when joined. A change of wording
// here belongs in those two as well, or the same mistake reads differently from one operator to
// the next.
inline constexpr Text kMinusNotHere{"Rechenzeichen '-' hier nicht erlaubt",
                                    "Operator '-' not allowed here"};
// "Rechenzeichen '*' hier nicht erlaubt"
inline constexpr Text kOperator{"Rechenzeichen ", "Operator "};
// Begins with a blank because a quoted piece stands directly before it, and ends without one
// because the sentence is over.
inline constexpr Text kNotHere{" hier nicht erlaubt", " not allowed here"};
inline constexpr Text kNumberMissing{"Klammer ')' hier nicht erlaubt: fehlt eine Zahl?",
                                     "Bracket ')' not allowed here: is a number missing?"};
inline constexpr Text kClosingMissing{"Schließende Klammer ')' fehlt",
                                      "Closing bracket ')' missing"};
// The same question as kNeedsOperator, with the bracket already built in, so nothing is put in
// front of it.
inline constexpr Text kBracketNeedsOperator{
    "Klammer '(' hier nicht erlaubt: fehlt ein Rechenzeichen?",
    "Bracket '(' not allowed here: is an operator missing?"};
// "'2x' hier nicht erlaubt: fehlt ein Rechenzeichen?"
inline constexpr Text kNeedsOperator{" hier nicht erlaubt: fehlt ein Rechenzeichen?",
                                     " not allowed here: is an operator missing?"};
inline constexpr Text kUnknownName{"Unbekannter Name ", "Unknown name "};
// "Nach 'sin' fehlt die Klammer, z.B. sin(1)"
inline constexpr Text kBracketAfter{"Nach ", "Bracket missing after "};
// The languages split the sentence at different places. German says what is missing after the
// name, English before it, in kBracketAfter: "Bracket missing after 'sin', e.g. sin(1)". The two
// texts therefore only make sense as a pair in one language.
inline constexpr Text kBracketMissing{" fehlt die Klammer, z.B. ", ", e.g. "};
// "Kein Leerzeichen zwischen 'sin' und '('"
inline constexpr Text kNoBlankBetween{"Kein Leerzeichen zwischen ", "No space between "};
// Closes the sentence that kNoBlankBetween opens; the name between them brings its own quotes,
// while those of the bracket are part of this text.
inline constexpr Text kAndBracket{" und '('", " and '('"};
// "In der Klammer von 'sin' fehlt die Zahl"
inline constexpr Text kInBracketOf{"In der Klammer von ", "Number missing in the brackets of "};
// German needs its verb and noun after the name. The English half in kInBracketOf is already a
// whole statement once the name is added.
inline constexpr Text kNumberInBracketMissing{" fehlt die Zahl", ""};
inline constexpr Text kPointWithoutDigits{"Punkt ohne Ziffern", "Point without digits"};
inline constexpr Text kTwoPoints{"Zahl mit zwei Punkten", "Number with two points"};
inline constexpr Text kExponentWithPoint{"Exponent mit Punkt: nur ganze Exponenten",
                                         "Exponent with a point: whole exponents only"};
inline constexpr Text kExponentMissing{"Nach E oder D fehlt der Exponent, z.B. 1E3 oder 1D-3",
                                       "Exponent missing after E or D, e.g. 1E3 or 1D-3"};
// Belongs to a number as typed in the line; kTooLarge is its counterpart for a calculated result.
inline constexpr Text kNumberTooLarge{"Zahl zu groß", "Number too large"};

// Why a well-formed line has no result.
inline constexpr Text kDivisionByZero{"Division durch 0", "Division by 0"};
// A complete answer with a capital, for a whole line. kUndefined is the lower-case form for the
// graph's footers.
inline constexpr Text kNotDefined{"Ergebnis nicht definiert", "Result not defined"};
inline constexpr Text kTooLarge{"Ergebnis zu groß", "Result too large"};

// The line's own answers.
// "Zeile zu lang (höchstens 77 Zeichen)"
inline constexpr Text kLineTooLong{"Zeile zu lang (höchstens ", "Line too long (at most "};
// Closes the bracket that kLineTooLong opens, with the limit between them: "Line too long (at most
// 77 characters)". The number is not in the text, so a new limit needs no new wording.
inline constexpr Text kCharacters{" Zeichen)", " characters)"};
inline constexpr Text kFractionFirst{"Ergebnisse als Bruch, dann als Dezimalzahl",
                                     "Results as a fraction, then as a decimal"};
inline constexpr Text kDecimalOnly{"Ergebnisse nur als Dezimalzahl", "Results as decimals only"};
// A command line, not a message: its words must stay as the list program expects them.
// WebPlatform::RunCommand would split it at blanks, look up "list" and pass on the rest, two
// arguments in German and three in English, where the file differs too.
inline constexpr Text kHelpCommand{"list --shipped calcul.txt",
                                   "list --shipped calcul-en.txt --english"};
// Complete as it stands, unlike kHelpViewerFails, whose open bracket still needs a reason and a
// closing bracket.
inline constexpr Text kNoHelpViewer{"Hilfe nicht verfügbar: list fehlt",
                                    "Help not available: list is missing"};
// The reason stands in brackets behind it.
inline constexpr Text kHelpViewerFails{"Hilfe nicht verfügbar: list startet nicht (",
                                       "Help not available: list does not start ("};

// The hint under the screen *Break* leaves.
inline constexpr Text kBackToMenu{"Zurück zum Menü: beliebige Taste", "Back to the menu: any key"};
inline constexpr Text kEnd{"Ende: beliebige Taste", "End: any key"};

// plot and tabelle (table) on their line.
inline constexpr Text kRangeHint{"Bereich so schreiben: x=-3..3 oder y=-1..1",
                                 "Write a range like this: x=-3..3 or y=-1..1"};
// In -3..3 the smaller value comes first; 3..-3 is the order this hint speaks against.
inline constexpr Text kRangeOrderHint{"Bereich: erst der kleinere Wert, z.B. x=-3..3",
                                      "Range: the smaller value first, e.g. x=-3..3"};
// "x-Bereich doppelt", the range's letter in front.
inline constexpr Text kRangeTwice{"-Bereich doppelt", " range given twice"};
// The limit is written out as a word in both languages, so a change of the limit means changing
// both texts.
inline constexpr Text kThreeFunctions{"Höchstens drei Funktionen, getrennt durch ';'",
                                      "At most three functions, separated by ';'"};
inline constexpr Text kPlotFunctionMissing{"Hier fehlt eine Funktion, z.B. plot x^2; 2*x+1",
                                           "A function is missing here, e.g. plot x^2; 2*x+1"};
inline constexpr Text kNoGraphYet{"Noch kein Graph: zuerst z.B. plot x^2",
                                  "No graph yet: first try e.g. plot x^2"};
// The example is meant to be typed, so its keyword changes with the language: schritt or step. The
// decimal point stays a point in German too.
inline constexpr Text kStepHint{"Schrittweite so schreiben: schritt=0.5",
                                "Write the step like this: step=0.5"};
inline constexpr Text kTableYRange{"Eine Tabelle hat keinen y-Bereich", "A table has no y range"};
inline constexpr Text kStepTwice{"Schrittweite doppelt", "Step given twice"};
// With a step of 0 the x value would never move on from the start of the range, and a negative
// step would lead away from its end.
inline constexpr Text kStepNotPositive{"Die Schrittweite muss größer als 0 sein",
                                       "The step must be greater than 0"};
inline constexpr Text kTableFunctionMissing{"Hier fehlt eine Funktion, z.B. tabelle x^2",
                                            "A function is missing here, e.g. table x^2"};
// The limit is part of the text and has to match the one that is checked. For scale: 0 to 1000 in
// steps of 0.01 is 100001 rows when both ends count, one too many.
inline constexpr Text kTooManyRows{"Zu viele Zeilen: höchstens 100000, größere Schrittweite wählen",
                                   "Too many rows: at most 100000, choose a larger step"};

// The graph's footer: its keys, in words and in short.
inline constexpr Text kBack{"Esc: zurück", "Esc: back"};
// Each arrow is one cell on the screen but three bytes in UTF-8: the English text is 9 characters
// and 17 bytes. Widths have to be counted in characters, as Utf8Length does.
inline constexpr Text kMove{"←→↑↓ schieben", "←→↑↓ move"};
inline constexpr Text kZoom{"+/- Zoom", "+/- zoom"};
// The 0 is the key to press, not a number that belongs to the word.
inline constexpr Text kStart{"0 Anfang", "0 start"};
inline constexpr Text kFitY{"y einpassen", "y fit"};

// The footers of a trace and of the points found.
inline constexpr Text kTrace{" Spur ", " Trace "};
inline constexpr Text kEndKey{" Esc: Ende", " Esc: end"};
inline constexpr Text kZeros{"Nullstellen", "Zeros"};
inline constexpr Text kExtrema{"Hoch- und Tiefpunkte", "High and low points"};
// Four characters shorter than kExtrema in both languages: 16 instead of 20 in German, 15 instead
// of 19 in English.
inline constexpr Text kExtremaBrief{"Hoch-/Tiefpunkte", "High/low points"};
inline constexpr Text kInflections{"Wendepunkte", "Inflection points"};
// Only the English is shorter here. The German repeats kInflections, so a brief form exists in
// either language and code can pick it without asking which one is shown.
inline constexpr Text kInflectionsBrief{"Wendepunkte", "Inflections"};
inline constexpr Text kIntersections{"Schnittpunkte", "Intersections"};
// Singular, for one point, where kExtrema names the whole kind. The English is lower case; the
// German keeps its capital as a noun.
inline constexpr Text kHighPoint{"Hochpunkt", "high point"};
inline constexpr Text kLowPoint{"Tiefpunkt", "low point"};
// Carries a blank on both sides, so two numbers can be joined to it directly: "2 of 5".
inline constexpr Text kOf{" von ", " of "};
inline constexpr Text kTwoCurvesNeeded{"dafür braucht es zwei Kurven", "this needs two curves"};
// The + is the zoom key that kZoom names; if that key changes, this text has to follow.
inline constexpr Text kTooMany{"zu viele, um sie zu trennen; + vergrößert",
                               "too many to tell apart; + zooms in"};
// For points that are not single ones: two equal curves, for example, meet at every x where they
// are defined.
inline constexpr Text kStretch{"auf einer ganzen Strecke", "along a whole stretch"};
// Speaks of the visible part only: x-5 has a zero at 5, which a view from -3 to 3 does not show.
inline constexpr Text kNoneInView{"keine im Bild", "none in view"};
inline constexpr Text kUndefined{"nicht definiert", "undefined"};

// The table of values' footer: "│ Zeilen 1-22 von 21".
inline constexpr Text kTableKeys{" Esc: zurück │ ↑↓ Bild↑ Bild↓ Pos1 Ende: blättern ",
                                 " Esc: back │ ↑↓ PgUp PgDn Home End: scroll "};
// The bar continues the row of dividers in kTableKeys, which ends in a blank for it. The row
// numbers follow the blank at the end.
inline constexpr Text kRows{"│ Zeilen ", "│ Rows "};

}  // namespace texts::calcul

// The commands that show their working: their names, steps and answers.
namespace texts::working {
// The name of the greatest common divisor.
inline constexpr Text kGcd{"ggT", "gcd"};
// The name of the least common multiple.
inline constexpr Text kLcm{"kgV", "lcm"};
// The heading of Euclid's algorithm.
inline constexpr Text kEuclid{"Euklidischer Algorithmus:", "Euclid's algorithm:"};
// The heading of the way through the factorisations.
inline constexpr Text kWithPrimeFactors{"Mit den Primfaktoren:", "With the prime factors:"};
// The factors all numbers share.
inline constexpr Text kCommonFactors{"gemeinsame Primfaktoren:", "common prime factors:"};
// ... when they share none.
inline constexpr Text kNoCommonFactors{"keine gemeinsamen Primfaktoren", "no common prime factors"};
// The heading of the way through the ggT.
inline constexpr Text kWithGcd{"Mit dem ggT:", "With the gcd:"};
// The highest power of each prime.
inline constexpr Text kHighestPowers{"höchste Potenzen:", "highest powers:"};
// Any number of 18 digits fits a signed 64-bit integer, which ends at 9223372036854775807, a
// number of 19 digits. The example gives 12: 84 = 2*36 + 12 and 36 = 3*12 + 0.
inline constexpr Text kGcdNeedsWholeNumbers{
    "ggt braucht ganze Zahlen mit höchstens 18 Stellen, z.B. ggt 84 36",
    "gcd needs whole numbers of up to 18 digits, e.g. gcd 84 36"};
// Every whole number divides 0, so zeros alone have no greatest common divisor. A single number
// other than 0 is enough to give one.
inline constexpr Text kGcdOfZero{"ggT kann nicht bestimmt werden, da alle Zahlen = 0 sind !",
                                 "The gcd cannot be found, as all numbers are 0 !"};
// For a 0 among other numbers: the gcd of 0 and 12 is 12.
inline constexpr Text kZeroLeavesGcd{"0 ist durch jede Zahl teilbar und ändert den ggT nicht.",
                                     "0 is divisible by every number and leaves the gcd as it is."};
inline constexpr Text kLcmNeedsWholeNumbers{
    "kgv braucht ganze Zahlen mit höchstens 18 Stellen, z.B. kgv 84 36",
    "lcm needs whole numbers of up to 18 digits, e.g. lcm 84 36"};
// One 0 is enough here, whereas kGcdOfZero needs all numbers to be 0: the only multiple of 0 is 0
// itself.
inline constexpr Text kLcmOfZero{"kgV kann nicht bestimmt werden, da eine Zahl = 0 ist !",
                                 "The lcm cannot be found, as one number is 0 !"};
inline constexpr Text kFactorNeedsNumber{"zerlege braucht eine ganze Zahl, z.B. zerlege 360",
                                         "factor needs a whole number, e.g. factor 360"};
// The upper bound is the largest number of 18 digits. 1 lies inside the range and has its own
// answer in kFactorOfOne.
inline constexpr Text kFactorOutOfRange{
    "Fehlerhafte Eingabe:  z < 1  oder  z > 999 999 999 999 999 999 !!!",
    "Invalid entry:  z < 1  or  z > 999 999 999 999 999 999 !!!"};
inline constexpr Text kFactorNotWhole{"Fehlerhafte Eingabe:  z ist keine ganze Zahl !!!",
                                      "Invalid entry:  z is no whole number !!!"};
inline constexpr Text kFactorOfOne{"z = 1 ist keine Primzahl und hat keine Primfaktoren !!!",
                                   "z = 1 is no prime and has no prime factors !!!"};
// Starts with the verb and without a blank, so the number and a blank have to be put in front: "7
// is a prime ...".
inline constexpr Text kIsPrime{"ist eine Primzahl und nur durch 1 und sich selbst teilbar !!!",
                               "is a prime and divisible only by 1 and itself !!!"};
inline constexpr Text kReduceNeedsFraction{
    "kürze braucht einen Bruch aus ganzen Zahlen, z.B. kürze 84/36",
    "reduce needs a fraction of whole numbers, e.g. reduce 84/36"};
inline constexpr Text kZeroDenominator{"Der Nenner ist 0: Division durch 0 !",
                                       "The denominator is 0: division by 0 !"};
// Holds when numerator and denominator have the gcd 1, as in 7/3, which is what 84/36 becomes
// after dividing by 12.
inline constexpr Text kAlreadyReduced{"Der Bruch ist schon gekürzt.",
                                      "The fraction is reduced already."};
// The example comes to 3/8: 0.375 is 375/1000, and both divide by 125.
inline constexpr Text kFractionNeedsDecimal{"bruch braucht eine Dezimalzahl, z.B. bruch 0.375",
                                            "fraction needs a decimal number, e.g. fraction 0.375"};
inline constexpr Text kLineNeedsTwoPoints{"gerade braucht zwei Punkte, z.B. gerade (1|2) (3|8)",
                                          "line needs two points, e.g. line (1|2) (3|8)"};
// The slope divides by the difference of the x values, which is 0 for (1|2) (1|8). The example in
// kLineNeedsTwoPoints has 6/2 = 3 and gives y = 3x - 1.
inline constexpr Text kLineVertical{
    "Geradengleichung ist unbestimmt! Die Gerade ist zur y-Achse parallel!",
    "The equation is undetermined! The line is parallel to the y-axis!"};
// Equal points also have equal x values, so this case must be told apart before kLineVertical, or
// a single point would be called a vertical line.
inline constexpr Text kSamePoints{
    "Die Punkte A und B sind gleich! Damit ist keine Gerade bestimmt!",
    "The points A and B are equal! They fix no line!"};
inline constexpr Text kIntersectNeedsTwoLines{
    "schnitt braucht zwei Geraden, z.B. schnitt y=2x+1; (1|2) (3|8)",
    "intersect needs two lines, e.g. intersect y=2x+1; (1|2) (3|8)"};
// Equal slopes with different intercepts, as in y=2x+1 and y=2x+3; if the intercepts are equal
// too, kIdentical is the fitting answer.
inline constexpr Text kParallel{
    "Die Geraden sind zueinander parallel ==> Es gibt keinen Schnittpunkt !",
    "The lines are parallel ==> There is no point of intersection !"};
inline constexpr Text kIdentical{
    "Die Geraden sind identisch ==> Jeder ihrer Punkte ist ein Schnittpunkt !",
    "The lines are identical ==> Each of their points is a point of intersection !"};
// The example has the solution x = 1, y = 2. Its determinant is 2*(-1) - 3*1 = -5, and those for x
// and y are -5 and -10.
inline constexpr Text kSystemNeedsTwoEquations{
    "lgs braucht zwei lineare Gleichungen in x und y, z.B. lgs 2x+3y=8; x-y=-1",
    "system needs two linear equations in x and y, e.g. system 2x+3y=8; x-y=-1"};
inline constexpr Text kElimination{"Additionsverfahren:", "Elimination:"};
inline constexpr Text kDeterminants{"Determinanten:", "Determinants:"};
// "in", as in "x = 1 in I".
inline constexpr Text kInserted{"in", "in"};
inline constexpr Text kNoSolutionParallel{
    "Es gibt keine Lösung: Die Graphen beider Geraden verlaufen parallel !",
    "There is no solution: the graphs of both lines are parallel !"};
// Makes no mention of lines, so it also fits an equation that has no graph of its own, such as
// 0x+0y=1.
inline constexpr Text kNoSolutionContradiction{
    "Es gibt keine Lösung: Die Gleichungen widersprechen sich !",
    "There is no solution: the equations contradict each other !"};
// One equation is a multiple of the other, as in x+y=1 and 2x+2y=2.
inline constexpr Text kInfinitelyManySolutions{
    "Unendlich viele Lösungen: Die Gleichungen sind voneinander abhängig !",
    "Infinitely many solutions: the equations depend on each other !"};
// The example has the discriminant 25 - 24 = 1 and the roots 2 and 3.
inline constexpr Text kSolveNeedsEquation{
    "löse braucht eine Gleichung in x vom Grad 1 oder 2, z.B. löse x^2-5x+6=0",
    "solve needs an equation in x of degree 1 or 2, e.g. solve x^2-5x+6=0"};
// For a discriminant of 0: x^2-2x+1=0 has the one root 1, counted twice.
inline constexpr Text kDoubleRoot{"(doppelte Lösung)", "(double root)"};
// For a negative discriminant, as in x^2+1=0; kNoSolution makes no reference to real numbers and
// suits x=x+1, where x drops out.
inline constexpr Text kNoRealSolution{"keine reelle Lösung", "no real solution"};
inline constexpr Text kNoSolution{"keine Lösung", "no solution"};
// The opposite outcome when x drops out: x=x leaves 0 = 0, which is true whatever x is.
inline constexpr Text kEveryNumberSolves{"Jede Zahl x ist eine Lösung.",
                                         "Every number x is a solution."};
}  // namespace texts::working

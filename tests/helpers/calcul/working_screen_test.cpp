// The commands that show their working, as calcul's transcript shows them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/keyboard.h"
#include "helpers/calcul/pocket_calculator.h"
#include "helpers/calcul/working_command.h"
#include "support/screen_dump.h"

namespace {

// Runs commands that show their working through the pocket calculator and compares each row of the
// answer. Most tests hand a list of cases to ExpectWorking, which has WorkingOnScreen type each
// line on a fresh headless console and read the rows below it. One row more than expected is read,
// so an answer that is too long fails as well as one that is too short. The remaining tests look
// at the colours and the recalled line on the screen, or call ShowWorking directly for the
// language and for lines that are no command. Input is queued before Run, and the screen is read
// after it.
struct Case {
  const char* line;
  std::vector<std::string> rows;  // below the typed line, without the indent of two
};

// The rows calcul shows below one typed line, without their indent.
std::vector<std::string> WorkingOnScreen(const std::string& line, std::size_t count) {
  HeadlessConsole h;
  h.platform.Type(line).Press(KeyName::Enter);
  h.Run(PocketCalculator);
  // The rows are read at fixed positions, so this also guards against an answer long enough to
  // scroll the typed line away from row 3.
  EXPECT_EQ(RowText(h.Screen(), 3), "? " + line);
  std::vector<std::string> rows;
  // Both ends are included: for two expected rows this reads rows 4 to 6, the last being where the
  // next prompt should stand.
  for (const std::string& row : RowTexts(h.Screen(), 4, 3 + static_cast<int>(count) + 1)) {
    // Just the first two blanks go, so a continued row keeps its own further indent, and the bare
    // prompt row, which has none, is left as it is.
    rows.push_back(row.substr(0, 2) == "  " ? row.substr(2) : row);
  }
  return rows;
}

// The rows of a case must be complete and in order, with a wrapped sentence counted as two rows.
void ExpectWorking(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    std::vector<std::string> expected = c.rows;
    expected.emplace_back("?");  // the next line follows, nothing half-written
    // The count passed is that of the case without the prompt, because WorkingOnScreen adds the
    // extra row itself.
    EXPECT_EQ(WorkingOnScreen(c.line, c.rows.size()), expected) << c.line;
  }
}

// Euclid starts with the larger number, even for `12 0 18`, and stops at remainder 0. A third
// number is taken together with the result so far: ggT(84, 36) = 12, then 60 with 12. The prime
// factors must lead to the same value, using the lowest power of each common prime. Zeros are left
// out of the steps but still named in the result; with one other number left no algorithm is
// needed, and with none there is no answer.
TEST(Working, GgtByEuclidAndByPrimeFactors) {
  ExpectWorking({
      {"ggt 84 36",
       {"Euklidischer Algorithmus:", "84 = 2 · 36 + 12", "36 = 3 · 12 + 0", "ggT(84, 36) = 12",
        "Mit den Primfaktoren:", "84 = 2² · 3 · 7", "36 = 2² · 3²",
        "gemeinsame Primfaktoren: 2² · 3 = 12", "ggT(84, 36) = 12"}},
      {"ggt 35 12",
       {"Euklidischer Algorithmus:", "35 = 2 · 12 + 11", "12 = 1 · 11 + 1", "11 = 11 · 1 + 0",
        "ggT(35, 12) = 1", "Mit den Primfaktoren:", "35 = 5 · 7", "12 = 2² · 3",
        "keine gemeinsamen Primfaktoren", "ggT(35, 12) = 1"}},
      {"ggt 84 36 60",
       {"Euklidischer Algorithmus:", "84 = 2 · 36 + 12", "36 = 3 · 12 + 0", "ggT(84, 36) = 12",
        "60 = 5 · 12 + 0", "ggT(84, 36, 60) = ggT(12, 60) = 12",
        "Mit den Primfaktoren:", "84 = 2² · 3 · 7", "36 = 2² · 3²", "60 = 2² · 3 · 5",
        "gemeinsame Primfaktoren: 2² · 3 = 12", "ggT(84, 36, 60) = 12"}},
      {"ggt 0 5", {"0 ist durch jede Zahl teilbar und ändert den ggT nicht.", "ggT(0, 5) = 5"}},
      {"ggt 12 0 18",
       {"0 ist durch jede Zahl teilbar und ändert den ggT nicht.", "Euklidischer Algorithmus:",
        "18 = 1 · 12 + 6", "12 = 2 · 6 + 0", "ggT(12, 18) = 6", "Mit den Primfaktoren:",
        "12 = 2² · 3", "18 = 2 · 3²", "gemeinsame Primfaktoren: 2 · 3 = 6", "ggT(12, 0, 18) = 6"}},
      {"ggt 0 0", {"ggT kann nicht bestimmt werden, da alle Zahlen = 0 sind !"}},
      {"ggt 1,5 3", {"ggt braucht ganze Zahlen mit höchstens 18 Stellen, z.B. ggt 84 36"}},
      {"ggt 84", {"ggt braucht ganze Zahlen mit höchstens 18 Stellen, z.B. ggt 84 36"}},
  });
}

// Two ways must agree: the highest power of each prime, 2² · 3 · 5 = 60, and the product divided
// by the ggT, taken pairwise: 4 · 6 : 2 = 12, then 12 · 10 : 2 = 60. Unlike with ggt, a single 0
// ends the working.
TEST(Working, KgvByHighestPowersAndByTheGgt) {
  ExpectWorking({
      {"kgv 4 6 10",
       {"Mit den Primfaktoren:", "4 = 2²", "6 = 2 · 3", "10 = 2 · 5",
        "höchste Potenzen: 2² · 3 · 5 = 60", "Mit dem ggT:", "ggT(4, 6) = 2", "4 · 6 : 2 = 12",
        "ggT(12, 10) = 2", "12 · 10 : 2 = 60", "kgV(4, 6, 10) = 60"}},
      {"kgv 84 0", {"kgV kann nicht bestimmt werden, da eine Zahl = 0 ist !"}},
  });
}

// Each step divides by the smallest prime left until 1 remains, so the divisors read downwards are
// the factorisation. With its indent the long prime's sentence reaches column 74 at `selbst`; `
// teilbar` would end at 82, beyond the 80 columns, and moves to the next row. Whole numbers below
// 1, fractions and text each get their own message.
TEST(Working, ZerlegeByTheDivisionLadder) {
  ExpectWorking({
      {"zerlege 360",
       {"360 : 2 = 180", "180 : 2 = 90", "90 : 2 = 45", "45 : 3 = 15", "15 : 3 = 5", "5 : 5 = 1",
        "360 = 2^3 · 3² · 5"}},
      // Two primes of nine digits each: Pollard's rho, not trial division.
      {"zerlege 999999866000004473",
       {"999999866000004473 : 999999929 = 999999937", "999999937 : 999999937 = 1",
        "999999866000004473 = 999999929 · 999999937"}},
      // The answer is wider than the window: it goes on in the next row.
      {"zerlege 999999999999999989",
       {"999999999999999989 : 999999999999999989 = 1",
        "z = 999999999999999989 ist eine Primzahl und nur durch 1 und sich selbst",
        "  teilbar !!!"}},
      {"zerlege 1", {"z = 1 ist keine Primzahl und hat keine Primfaktoren !!!"}},
      {"zerlege 0", {"Fehlerhafte Eingabe:  z < 1  oder  z > 999 999 999 999 999 999 !!!"}},
      {"zerlege -12", {"Fehlerhafte Eingabe:  z < 1  oder  z > 999 999 999 999 999 999 !!!"}},
      {"zerlege 2.5", {"Fehlerhafte Eingabe:  z ist keine ganze Zahl !!!"}},
      {"zerlege x", {"zerlege braucht eine ganze Zahl, z.B. zerlege 360"}},
  });
}

// The ggT is taken without signs, and the sign comes back in the division: for 6:-3 it is 3,
// giving 2 and -1, hence -2. For `bruch` the decimal places set the denominator: three places make
// 375/1000, and dividing by 125 gives 3/8. The decimal is repeated as typed, comma included.
TEST(Working, KuerzeAndBruchNameTheGgt) {
  ExpectWorking({
      {"kürze 84/36", {"ggT(84, 36) = 12", "84 : 12 = 7, 36 : 12 = 3", "84/36 = 7/3"}},
      {"kuerze 6:-3", {"ggT(6, 3) = 3", "6 : 3 = 2, -3 : 3 = -1", "6/(-3) = -2"}},
      {"kürze 7/3", {"ggT(7, 3) = 1", "Der Bruch ist schon gekürzt.", "7/3 = 7/3"}},
      {"kürze 5/0", {"Der Nenner ist 0: Division durch 0 !"}},
      {"kürze 1.5/3", {"kürze braucht einen Bruch aus ganzen Zahlen, z.B. kürze 84/36"}},
      {"bruch 0.375", {"0.375 = 375/1000", "ggT(375, 1000) = 125", "0.375 = 3/8"}},
      {"bruch -1,25", {"-1,25 = -125/100", "ggT(125, 100) = 25", "-1,25 = -5/4"}},
      {"bruch 1/3", {"bruch braucht eine Dezimalzahl, z.B. bruch 0.375"}},
  });
}

// The slope is the difference of the y values over that of the x values, and t = y_A - m · x_A,
// here 2 - 3 · 1 = -1. Equal x values would divide by 0, so they end the working early; two equal
// points also have equal x values and need their own answer. Negative numbers after an operator
// are put in brackets.
TEST(Working, GeradeThroughTwoPoints) {
  ExpectWorking({
      {"gerade (1|2) (3|8)",
       {"m = (8 - 2) / (3 - 1) = 6 / 2 = 3", "t = 2 - 3 · 1 = -1", "y = 3x - 1"}},
      // Decimals typed stay as typed; what is computed is a fraction.
      {"gerade (0.5|1) (1.5|2)",
       {"m = (2 - 1) / (1.5 - 0.5) = 1 / 1 = 1", "t = 1 - 1 · 0.5 = 1/2", "y = x + 1/2"}},
      {"gerade A(-1|2) B(3|0)",
       {"m = (0 - 2) / (3 - (-1)) = -2 / 4 = -1/2", "t = 2 - (-1/2) · (-1) = 3/2",
        "y = -1/2·x + 3/2"}},
      {"gerade (2|3) (2|7)",
       {"x_A = x_B = 2", "Geradengleichung ist unbestimmt! Die Gerade ist zur y-Achse parallel!"}},
      {"gerade (1|1) (1|1)", {"Die Punkte A und B sind gleich! Damit ist keine Gerade bestimmt!"}},
      {"gerade (1|2)", {"gerade braucht zwei Punkte, z.B. gerade (1|2) (3|8)"}},
  });
}

// A line may be given as an equation or by two points, and both are brought to y = mx + t first,
// so 2y=4x+2 becomes y = 2x + 1. With equal slopes x drops out, and what is left decides: 0 = 2
// means parallel, 0 = 0 identical. A vertical line has no such form; its x goes straight into the
// other equation.
TEST(Working, SchnittOfTwoLines) {
  ExpectWorking({
      {"schnitt y=2x+1; y=-x+4",
       {"g1: y = 2x + 1", "g2: y = -x + 4", "2x + 1 = -x + 4", "2x + x = 4 - 1", "3x = 3",
        "x = 3 : 3 = 1", "y = 2 · 1 + 1 = 3", "S(1 | 3)"}},
      {"schnitt y=2x+1; y=2x+3",
       {"g1: y = 2x + 1", "g2: y = 2x + 3", "2x + 1 = 2x + 3", "0 = 2",
        "Die Geraden sind zueinander parallel ==> Es gibt keinen Schnittpunkt !"}},
      {"schnitt 2y=4x+2; y=2x+1",
       {"g1: y = 2x + 1", "g2: y = 2x + 1", "2x + 1 = 2x + 1", "0 = 0",
        "Die Geraden sind identisch ==> Jeder ihrer Punkte ist ein Schnittpunkt !"}},
      {"schnitt (1|2) (3|8); x=2",
       {"g1: m = (8 - 2) / (3 - 1) = 6 / 2 = 3", "g1: t = 2 - 3 · 1 = -1", "g1: y = 3x - 1",
        "g2: x = 2", "x = 2 in g1: y = 3 · 2 - 1 = 5", "S(2 | 5)"}},
      {"schnitt y=x^2; y=1", {"schnitt braucht zwei Geraden, z.B. schnitt y=2x+1; (1|2) (3|8)"}},
  });
}

// The equations are first sorted into ax + by = c, then one is multiplied so that a variable
// cancels: 3 · II turns -y into -3y against the 3y of I. If both variables vanish, 0 = 0 means
// endless solutions and 0 = 1 none. The determinants must confirm this: D = 0 with D_x = D_y = 0
// in the first case, with D_x = 2 in the second.
TEST(Working, LgsByEliminationAndByDeterminants) {
  ExpectWorking({
      {"lgs 2x+3y=8; x-y=-1",
       {"I:  2x + 3y = 8", "II: x - y = -1", "Additionsverfahren:", "3 · II: 3x - 3y = -3",
        "I + 3 · II: 5x = 5", "x = 5 : 5 = 1", "x = 1 in I: 2 · 1 + 3y = 8", "3y = 8 - 2 = 6",
        "y = 6 : 3 = 2", "Determinanten:", "D = 2 · (-1) - 1 · 3 = -5",
        "D_x = 8 · (-1) - (-1) · 3 = -5", "D_y = 2 · (-1) - 1 · 8 = -10",
        "x = D_x : D = -5 : (-5) = 1", "y = D_y : D = -10 : (-5) = 2", "x = 1, y = 2"}},
      {"lgs x+y=2; 2x+2y=4",
       {"I:  x + y = 2", "II: 2x + 2y = 4", "Additionsverfahren:", "2 · I: 2x + 2y = 4",
        "2 · I - II: 0 = 0", "Determinanten:", "D = 1 · 2 - 2 · 1 = 0", "D_x = 2 · 2 - 4 · 1 = 0",
        "D_y = 1 · 4 - 2 · 2 = 0",
        "Unendlich viele Lösungen: Die Gleichungen sind voneinander abhängig !"}},
      {"lgs x+2y=3; 2x+4y=5",
       {"I:  x + 2y = 3", "II: 2x + 4y = 5", "Additionsverfahren:", "2 · I: 2x + 4y = 6",
        "2 · I - II: 0 = 1", "Determinanten:", "D = 1 · 4 - 2 · 2 = 0", "D_x = 3 · 4 - 5 · 2 = 2",
        "D_y = 1 · 5 - 2 · 3 = -1",
        "Es gibt keine Lösung: Die Graphen beider Geraden verlaufen parallel !"}},
      // Any linear form; an equation without y gives x at once.
      {"lgs 3y = 8 - 2x; 2(x+1)=4",
       {"I:  2x + 3y = 8", "II: 2x = 2", "Additionsverfahren:", "x = 2 : 2 = 1",
        "x = 1 in I: 2 · 1 + 3y = 8", "3y = 8 - 2 = 6", "y = 6 : 3 = 2", "Determinanten:",
        "D = 2 · 0 - 2 · 3 = -6", "D_x = 8 · 0 - 2 · 3 = -6", "D_y = 2 · 2 - 2 · 8 = -12",
        "x = D_x : D = -6 : (-6) = 1", "y = D_y : D = -12 : (-6) = 2", "x = 1, y = 2"}},
      {"lgs x^2+y=1; x=2",
       {"lgs braucht zwei lineare Gleichungen in x und y, z.B. lgs 2x+3y=8; x-y=-1"}},
  });
}

// The equation is brought to x² + px + q = 0, dividing by the leading coefficient if it is not 1.
// The sign of D then picks the ending: below 0 no real solution, 0 one double solution, above 0
// two, the larger first. A root that is not rational stays exact with its square factor taken out,
// √8 = 2√2, followed by a decimal value. Without an x² term the formula is skipped and the
// equation solved directly.
TEST(Working, LoeseByThePqFormula) {
  ExpectWorking({
      {"löse x^2-5x+6=0",
       {"x² - 5x + 6 = 0", "p = -5, q = 6", "D = (p/2)² - q = (-5/2)² - 6 = 25/4 - 6 = 1/4",
        "x1,2 = -p/2 ± √D = 5/2 ± √(1/4) = 5/2 ± 1/2", "x1 = 3", "x2 = 2"}},
      {"löse x^2+1=0",
       {"x² + 1 = 0", "p = 0, q = 1", "D = (p/2)² - q = 0² - 1 = 0 - 1 = -1", "D < 0",
        "keine reelle Lösung"}},
      {"löse x^2-2x+1=0",
       {"x² - 2x + 1 = 0", "p = -2, q = 1", "D = (p/2)² - q = (-1)² - 1 = 1 - 1 = 0",
        "x = -p/2 = 1", "x = 1 (doppelte Lösung)"}},
      {"löse x^2-2=0",
       {"x² - 2 = 0", "p = 0, q = -2", "D = (p/2)² - q = 0² - (-2) = 0 - (-2) = 2",
        "x1,2 = -p/2 ± √D = ±√2", "x1 = √2 ≈ 1.4142135623731", "x2 = -√2 ≈ -1.4142135623731"}},
      {"loese 2x^2+4x=6",
       {"2x² + 4x - 6 = 0   | : 2", "x² + 2x - 3 = 0", "p = 2, q = -3",
        "D = (p/2)² - q = 1² - (-3) = 1 - (-3) = 4", "x1,2 = -p/2 ± √D = -1 ± √4 = -1 ± 2",
        "x1 = 1", "x2 = -3"}},
      {"löse x²-2x=1",
       {"x² - 2x - 1 = 0", "p = -2, q = -1", "D = (p/2)² - q = (-1)² - (-1) = 1 - (-1) = 2",
        "x1,2 = -p/2 ± √D = 1 ± √2", "x1 = 1 + √2 ≈ 2.41421356237309",
        "x2 = 1 - √2 ≈ -.414213562373095"}},
      {"löse x^2=8",
       {"x² - 8 = 0", "p = 0, q = -8", "D = (p/2)² - q = 0² - (-8) = 0 - (-8) = 8",
        "x1,2 = -p/2 ± √D = ±√8 = ±2√2", "x1 = 2√2 ≈ 2.82842712474619",
        "x2 = -2√2 ≈ -2.82842712474619"}},
      {"löse 2x-4=0", {"2x - 4 = 0", "2x = 4", "x = 4 : 2 = 2", "x = 2"}},
      {"löse 3(x+1)=x:2", {"5/2·x + 3 = 0", "5/2·x = -3", "x = -3 : 5/2 = -6/5", "x = -6/5"}},
      {"löse x^3=1", {"löse braucht eine Gleichung in x vom Grad 1 oder 2, z.B. löse x^2-5x+6=0"}},
      {"löse x+y=1", {"löse braucht eine Gleichung in x vom Grad 1 oder 2, z.B. löse x^2-5x+6=0"}},
  });
}

TEST(Working, StepsInTheBodyAndTheAnswerInTheResultColours) {
  HeadlessConsole h;
  h.platform.Type("kürze 84/36").Press(KeyName::Enter);
  h.Run(PocketCalculator);
  // Row 4 holds the first step, in one colour pair across all 80 columns.
  EXPECT_EQ(RowColours(h.Screen(), 4), "0/7 x80");
  // Row 6 is the third and last row of this answer. The other colours cover just the 11 characters
  // of `84/36 = 7/3`, not the indent of 2 or the 67 cells after it.
  EXPECT_EQ(RowColours(h.Screen(), 6), "0/7 x2, 15/2 x11, 0/7 x67");
}

TEST(Working, UpBringsTheCommandBack) {
  HeadlessConsole h;
  h.platform.Type("ggt 84 36").Press(KeyName::Enter).Press(KeyName::Up);
  h.Run(PocketCalculator);
  // The line is in row 3 and its answer takes the nine rows 4 to 12, so the recalled command
  // stands at the new prompt in row 13.
  EXPECT_EQ(RowText(h.Screen(), 13), "? ggt 84 36");
}

TEST(Working, TheLanguageComesFromTheCaller) {
  const std::optional<Working> working = ShowWorking("gcd 12 18", Language::English);
  // This has to stop the test on an empty result, since the next lines read through the optional.
  ASSERT_TRUE(working);
  EXPECT_EQ(working->front().text, "Euclid's algorithm:");
  EXPECT_EQ(working->back().text, "gcd(12, 18) = 6");
  EXPECT_EQ(ShowWorking("solve x^2+1=0", Language::English)->back().text, "no real solution");
}

// No value means the line is not a command, which differs from a command with wrong arguments:
// `ggt 84` does get an answer, a hint on how to write it. The command word must stand alone, so
// `ggtx` does not count as `ggt`, and blanks around a lone `bruch` change nothing.
TEST(Working, BruchAloneAndOtherLinesAreNoCommand) {
  for (const char* line : {"bruch", " bruch  ", "2+3", "ggtx 1 2", "plot x"}) {
    EXPECT_FALSE(ShowWorking(line)) << line;
  }
}

}  // namespace

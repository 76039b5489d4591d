// The catalogue of the texts a user reads on Zahlwerk's screens, each once,
// in German and in English. Where a screen places its texts at fixed cells,
// both forms have the same length, so every number stands where it stood.
// (The menu's own lines stand in its key table, also in both languages.)
#pragma once

#include "frame/text.h"

namespace texts {

// The key hints of the bars in the last row.
inline constexpr Text kQuitHint{" Beenden: Esc  ", " Quit: Esc  "};
inline constexpr Text kNewCalculationHint{" Neue Berechnung: beliebige Taste ",
                                          " New calculation: any key "};
inline constexpr Text kContinueHint{" Weiter: beliebige Taste  ", " Continue: any key  "};
inline constexpr Text kSearchHint{" Suchen: / n N  ", " Search: / n N  "};
inline constexpr Text kViewerQuitHint{" Beenden: Esc q  ", " Quit: Esc q  "};
inline constexpr Text kPagingHint{" ↑ ↓ Bild↑ Bild↓ Pos1 Ende: blättern  ",
                                  " ↑ ↓ PgUp PgDn Home End: scroll  "};

// What a trapped decimal comma tells in the bottom row.
inline constexpr Text kCommaHint{" Komma: Dezimalzahlen mit Punkt schreiben, z. B. 12.5 ",
                                 " Comma: write decimals with a point, e.g. 12.5 "};

// What every calculator shows when a number field ran over its row.
inline constexpr Text kRejectedEntry{" Fehlerhafte Eingabe über mehr als eine Zeile !!! ",
                                     " Invalid entry: it ran over more than one line !!! "};

// The screen the pocket calculator starts on (79 characters each).
namespace pocket_calculator {
inline constexpr Text kHint1{
    " --------- Nenner immer mit Nachkommastellen eingeben, z.B. 3.0 statt 3 -------",
    " --------- Always enter denominators with decimals, e.g. 3.0 instead of 3 -----"};
inline constexpr Text kHint2{
    " --------- Winkel in Radian oder  [Grad] / 180*pi  eingeben             -------",
    " --------- Enter angles in radians or as  [degrees] / 180*pi            -------"};
}  // namespace pocket_calculator

// Key 4: the table of primes.
namespace prime_table {
inline constexpr Text kTitle{
    "                     Primzahlen von 1 bis 4350                                  ",
    "                     Prime numbers from 1 to 4350                               "};
}  // namespace prime_table

// Key 5: the prime factorisation and its progress bar.
namespace prime_factors {
inline constexpr Text kTitle{
    "   Primfaktorzerlegung einer Zahl im Bereich 1 ... 2 * 10^9                     ",
    "   Prime factorisation of a number in the range 1 ... 2 * 10^9                  "};
inline constexpr Text kRequest{" Gib die in Primfaktoren zu zerlegende Zahl ein: ",
                               " Enter the number to be split into prime factors: "};
inline constexpr Text kResultLabel{" Die Primfaktorzelegung lautet:",
                                   " The prime factorisation is:"};
inline constexpr Text kRange{" Fehlerhafte Eingabe:  z < 1  oder  z > 2 000 000 000 !!! ",
                             " Invalid entry:  z < 1  or  z > 2 000 000 000 !!! "};
inline constexpr Text kNotWhole{" Fehlerhafte Eingabe:  z ist keine ganze Zahl !!! ",
                                " Invalid entry:  z is not a whole number !!! "};
inline constexpr Text kOne{" z = 1 ist keine Primzahl und hat keine Primfaktoren !!! ",
                           " z = 1 is not a prime number and has no prime factors !!! "};
inline constexpr Text kPrime{" z ist eine Primzahl und nur durch 1 und sich selbst teilbar !!! ",
                             " z is a prime number, divisible only by 1 and itself !!! "};
// The bar's frame: 13 characters before the bar, 17 after it.
inline constexpr Text kWorking{" Berechne... ", " Working...  "};
inline constexpr Text kCancel{"  Abbruch: Esc   ", "  Cancel: Esc    "};
}  // namespace prime_factors

// Key 6: greatest common divisor and lowest common multiple.
namespace gcd_lcm {
inline constexpr Text kTitle{
    " Größter gemeins.Teiler /kleinstes gemeins.Vielfaches zweier Zahlen             ",
    " Greatest common divisor / lowest common multiple of two numbers                "};
inline constexpr Text kFirstPrompt{"Gib die erste  Zahl ein: z1 =",
                                   "Enter the first  number: z1 ="};
inline constexpr Text kSecondPrompt{"Gib die zweite Zahl ein: z2 =",
                                    "Enter the second number: z2 ="};
// The labels end at column 37, their results start at column 38.
inline constexpr Text kGcdLabel{" Der größte gemeinsame Teiler ist  : ",
                                " The greatest common divisor is    : "};
inline constexpr Text kGcd{" ggT = ", " GCD = "};
inline constexpr Text kFractionLabel{" Der gekürzte Bruch z1/z2 lautet   : ",
                                     " The fraction z1/z2 in lowest terms: "};
inline constexpr Text kLcmLabel{" Das kleinste gemeins.Vielfache ist: ",
                                " The lowest common multiple is     : "};
inline constexpr Text kLcm{" kgV = ", " LCM = "};
inline constexpr Text kCommonDenominator{" Die gleichnamig gemachten Brüche lauten:",
                                         " The fractions over a common denominator:"};
inline constexpr Text kZero{" ggT und kgV können nicht bestimmt werden, da z1 oder z2 = 0 !",
                            " GCD and LCM cannot be found, as z1 or z2 = 0 !"};
inline constexpr Text kRange{" ggT und kgV nicht bestimmbar, da z1 oder z2 > 2 000 000 000 !",
                             " GCD and LCM cannot be found, as z1 or z2 > 2 000 000 000 !"};
inline constexpr Text kNotWhole{
    " ggT und kgV nicht bestimmbar, da z1 oder z2 keine ganze Zahl ist !",
    " GCD and LCM cannot be found, as z1 or z2 is not a whole number !"};
}  // namespace gcd_lcm

// Key 7: the line through two points.
namespace line_through_points {
inline constexpr Text kTitle{
    "   Explizite Form der Geradengleichung aus zwei Punkten ermitteln               ",
    "   Equation y = m*x + t of the straight line through two points                 "};
inline constexpr Text kPointA{" Koordinateneingabe für Punkt A:",
                              " Enter the coordinates of point A:"};
inline constexpr Text kPointB{" Koordinateneingabe für Punkt B: ",
                              " Enter the coordinates of point B: "};
inline constexpr Text kXA{"      Gib die X-Koordinate x_A des ersten Punktes A ein:",
                          "      Enter the x-coordinate x_A of the first point A:"};
inline constexpr Text kYA{"      Gib die Y-Koordinate y_A des ersten Punktes A ein:",
                          "      Enter the y-coordinate y_A of the first point A:"};
inline constexpr Text kXB{"      Gib die X-Koordinate x_B des zweiten Punktes B ein:",
                          "      Enter the x-coordinate x_B of the second point B:"};
inline constexpr Text kYB{"      Gib die Y-Koordinate y_B des zweiten Punktes B ein:",
                          "      Enter the y-coordinate y_B of the second point B:"};
inline constexpr Text kEquation{" Die Geradengleichung lautet:", " The equation of the line is:"};
inline constexpr Text kVertical{
    "Geradengleichung ist unbestimmt! Die Gerade ist zur y-Achse parallel!",
    "The equation is undefined! The line is parallel to the y-axis!"};
inline constexpr Text kSamePoint{"Die Punkte A und B sind gleich! Damit ist keine Gerade bestimmt!",
                                 "The points A and B are the same! So they define no line!"};
}  // namespace line_through_points

// Key 8: the intersection of two lines, each entered in one of two forms.
namespace line_intersection {
// 75 characters: the date ends the bar at column 79.
inline constexpr Text kTitle{
    "         Berechnung des Schnittpunktes zweier Geraden                      ",
    "         Finding the point of intersection of two straight lines           "};
inline constexpr Text kResultHeading{
    " Die Geraden 1 und 2 schneiden sich im folgenden Schnittpunkt S (x_s │ y_s): ",
    " Lines 1 and 2 intersect at the following point S (x_s │ y_s): "};
inline constexpr Text kParallel{
    " Die Geraden sind zueinander parallel ==> Es gibt keinen Schnittpunkt ! ",
    " The lines are parallel ==> There is no point of intersection ! "};
inline constexpr Text kSamePoints{
    " Die Punkte A und B sind gleich! Damit ist keine Gerade bestimmt! ",
    " The points A and B are the same! So they define no line! "};
inline constexpr Text kIdentical{
    " Die Geraden sind identisch ==> Jeder ihrer Punkte ist ein Schnittpunkt ! ",
    " The lines are identical ==> Each of their points is an intersection ! "};
// The two halves' titles (40 columns each) and choice-box prompts (the
// cursor waits at the same cell in both languages).
inline constexpr Text kLeftTitle{"──────── Eingabe der Geraden 1 ────────┐",
                                 "──────── Entering line 1 ──────────────┐"};
inline constexpr Text kRightTitle{"┬─────── Eingabe der Geraden 2 ──────────",
                                  "┬─────── Entering line 2 ────────────────"};
inline constexpr Text kLeftPrompt{" Gib 1 oder 2 ein   ", " Now enter 1 or 2   "};
inline constexpr Text kRightPrompt{" Gib 1 oder 2 ein  ", " Now enter 1 or 2  "};
// The choice box, 38 columns wide.
inline constexpr Text kBoxTop{" ┌─ Wähle die Eingabeform: ──────────┐",
                              " ┌─ Choose the form of entry: ───────┐"};
inline constexpr Text kBoxExplicit{" │ 1  = explizite Form (y = m*x + t) │",
                                   " │ 1  = explicit form  (y = m*x + t) │"};
inline constexpr Text kBoxTwoPoints{" │ 2  = zwei Punkte    (A und B)     │",
                                    " │ 2  = two points     (A and B)     │"};
inline constexpr Text kBoxCancel{" │ Esc= Abbruch                      │",
                                 " │ Esc= cancel                       │"};
inline constexpr Text kEnterPointA{" Gib  Punkt A ein:", " Enter point A:"};
inline constexpr Text kEnterPointB{" Gib  Punkt B ein:", " Enter point B:"};
inline constexpr Text kLeftEquation{" Die Geradengleichung 1 lautet:",
                                    " The equation of line 1 is:"};
inline constexpr Text kRightEquation{" Die Geradengleichung 2 lautet:",
                                     " The equation of line 2 is:"};
}  // namespace line_intersection

// Key 9: two linear equations with two unknowns.
namespace linear_system {
inline constexpr Text kTitle{
    "           Lösung von Linearen Gleichungen mit 2 Unbekannten                    ",
    "           Solving linear equations with 2 unknowns                             "};
inline constexpr Text kFirst{" Gib die erste Gleichung ein:", " Enter the first equation:"};
inline constexpr Text kSecond{" Gib die zweite Gleichung ein:", " Enter the second equation:"};
inline constexpr Text kSolution{"Die Lösung lautet:", "The solution is:"};
inline constexpr Text kParallel{
    " Es gibt keine Lösung: Die Graphen beider Geraden verlaufen parallel ! ",
    " There is no solution: the graphs of both lines are parallel ! "};
inline constexpr Text kContradiction{
    " Es gibt keine Lösung: Die Gleichungen widersprechen sich ! ",
    " There is no solution: the equations contradict each other ! "};
inline constexpr Text kDependent{
    " Unendlich viele Lösungen: Die Gleichungen sind voneinander abhängig ! ",
    " Infinitely many solutions: the equations depend on each other ! "};
}  // namespace linear_system

// The menu's line about a helper program that could not be run; the
// program's name stands between the two parts.
namespace command_failure {
inline constexpr Text kProgram{" Das Programm ", " The program "};
inline constexpr Text kNotFound{" wurde nicht gefunden. ", " was not found. "};
inline constexpr Text kNotStarted{" kann nicht gestartet werden:", " cannot be started:"};
inline constexpr Text kGoOn{"Weiter mit einer Taste.", "Press any key to go on."};
}  // namespace command_failure

// The notice in place of a screen too wide for the terminal: "80 x 25"
// stands before each of kNeeded and kHas; the columns between kWiden and
// kColumns.
namespace too_small {
inline constexpr Text kTooSmall{"Terminalfenster zu klein: ", "Terminal window too small: "};
inline constexpr Text kNeeded{" nötig, ", " needed, "};
inline constexpr Text kHas{" vorhanden", " available"};
inline constexpr Text kWiden{"Bitte das Fenster auf mindestens ",
                             "Please make the window at least "};
inline constexpr Text kColumns{" Spalten verbreitern.", " columns wide."};
}  // namespace too_small

// The text viewer.
namespace list {
// The title bar's position: "Zeilen 24-46 von 57 ", "Zeile 3 von 57 ".
inline constexpr Text kEmpty{"leer ", "empty "};
inline constexpr Text kLines{"Zeilen ", "Lines "};
inline constexpr Text kLine{"Zeile ", "Line "};
inline constexpr Text kOf{" von ", " of "};
// A file that cannot be shown: each text's two parts stand around its name.
inline constexpr Text kTheFile{" Die Datei \"", " The file \""};
inline constexpr Text kNotFound{"\" wurde nicht gefunden. ", "\" was not found. "};
inline constexpr Text kNoPermission{"\" darf nicht gelesen werden (keine Leserechte). ",
                                    "\" may not be read (no read permission). "};
inline constexpr Text kQuote{" \"", " \""};
inline constexpr Text kIsDirectory{"\" ist ein Verzeichnis, keine Textdatei. ",
                                   "\" is a folder, not a text file. "};
inline constexpr Text kNotText{"\" ist keine Textdatei. ", "\" is not a text file. "};
inline constexpr Text kUnreadableBecause{"\" kann nicht gelesen werden: ", "\" cannot be read: "};
inline constexpr Text kUnreadable{"\" kann nicht gelesen werden. ", "\" cannot be read. "};
inline constexpr Text kSearchedHere{"Gesucht im Arbeitsverzeichnis.",
                                    "Looked for in the working folder."};
inline constexpr Text kSearchedIn{"Gesucht in ", "Looked for in "};
inline constexpr Text kAndHere{" und im Arbeitsverzeichnis.", " and in the working folder."};
inline constexpr Text kChanged{"Datei geändert", "File changed"};
inline constexpr Text kSearchPrompt{" Suchen: ", " Search: "};
inline constexpr Text kNotFoundNote{"nicht gefunden: ", "not found: "};
inline constexpr Text kSearchStopped{"Suche abgebrochen", "Search cancelled"};
// "Suche nach "x": 40 %   Abbrechen: Esc"
inline constexpr Text kSearchingFor{"Suche nach \"", "Searching for \""};
inline constexpr Text kSearchCancel{" %   Abbrechen: Esc", " %   Cancel: Esc"};
}  // namespace list

}  // namespace texts

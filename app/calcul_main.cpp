// calcul, Zahlwerk's pocket calculator, on the real terminal.
#include <optional>
#include <string>

#include "app/locale_language.h"
#include "app/menu_mark.h"
#include "app/program.h"
#include "console/console.h"
#include "console/terminal/executable_folder.h"
#include "console/terminal/terminal_platform.h"
#include "frame/calcul_texts.h"
#include "helpers/calcul/pocket_calculator.h"

namespace {

// Describes the calculator to the shared start code and supplies the part that runs once a
// terminal is open. main hands both to RunMain, which answers help, version and misuse from the
// description alone, before it opens a terminal; only a plain run goes on to RunCalcul. That sets
// the command folder and the end hint first and then gives control to PocketCalculator through
// RunProgram. No operand is declared here, so a stray word such as "calcul 2+3" is refused with
// status 2 and the usage text. Both usage texts are printed as they stand, also after a complaint,
// so each ends with its own newline.
constexpr ProgramDescription kCalcul = {
    .name = "calcul",
    .version_name = "calcul (Zahlwerk)",
    .usage =
        {
            .german =
                "Aufruf: calcul [--english] [-h | --help | -V | --version]\n"
                "Der Taschenrechner von Zahlwerk: Gib einen Term wie 2*sin(pi/6)+3^2 ein und\n"
                "drücke Enter; ↑ und ↓ holen frühere Zeilen zurück, hilfe (oder help, ?) zeigt\n"
                "den Hilfetext, Esc beendet. Füllt das Fenster des Terminals (mindestens\n"
                "80 x 10). Bild↑, Bild↓ und das Mausrad blättern durch die letzten 1000 Zeilen.\n"
                "Exakt, solange die Rechnung rational bleibt (0.1+0.2-0.3 ergibt 0), sonst mit\n"
                "50 Stellen, von denen 15 angezeigt werden; ein kurzer Bruch erscheint auch als\n"
                "Bruch (.5  = 1/2), bruch zeigt ihn zuerst, dezimal gar nicht. Verstanden werden\n"
                "auch 12:4, 0,5*4, 2x, 3(4+5), 5², 200*15%.\n"
                "plot TERM zeichnet den Graphen von y = TERM (in x; bis zu drei, durch ';'\n"
                "getrennt), plot allein den letzten; Bereiche stehen mit dabei:\n"
                "plot x^3-3*x; x=-3..3; y=-5..5 (ohne Angabe geht x von -10 bis 10, und y wird\n"
                "angepasst). Die Pfeiltasten verschieben den Graphen, + und - zoomen, y passt y\n"
                "an die sichtbaren Kurven an, 0 stellt zurück, Esc kehrt zurück.\n"
                "Im Graphen fährt t eine Kurve ab, n h w s finden ihre Nullstellen, Hoch- und\n"
                "Tiefpunkte, Wendepunkte und Schnittpunkte, Tab zeigt die Wertetabelle dazu.\n"
                "tabelle TERM zeigt eine Wertetabelle, Bereiche wie bei plot, schritt=S\n"
                "(Schrittweite). Mit Rechenweg in exakten Brüchen rechnen: ggt 84 36, kgv 4 6,\n"
                "zerlege 360 (in Primfaktoren), kürze 84/36, bruch 0.375 (als Bruch),\n"
                "gerade (1|2) (3|8) (Gerade durch zwei Punkte), schnitt y=2x+1; y=-x+4\n"
                "(Schnittpunkt), lgs 2x+3y=8; x-y=-1 (Gleichungssystem), löse x^2-5x+6=0.\n"
                "Spricht Deutsch; mit --english sind Meldungen, Graph, Tabelle und Hilfe\n"
                "englisch.\n",
            .english =
                "Usage: calcul [--english] [-h | --help | -V | --version]\n"
                "Zahlwerk's pocket calculator: type an expression such as 2*sin(pi/6)+3^2 and\n"
                "Enter; Up and Down recall earlier lines, hilfe (or help, ?) shows the help text,\n"
                "Esc ends. Fills the terminal's window (at least 80 x 10). Page Up, Page Down and\n"
                "the mouse wheel scroll back through the last 1000 rows.\n"
                "Exact while the arithmetic is rational (0.1+0.2-0.3 is 0), 50 digits elsewhere,\n"
                "15 shown; a short fraction also as one (.5  = 1/2), bruch shows it first,\n"
                "dezimal not at all. 12:4, 0,5*4, 2x, 3(4+5), 5², 200*15% are understood.\n"
                "plot EXPR draws the graph of y = EXPR (in x; up to three separated by ';'),\n"
                "plot alone the last one; ranges go among them: plot x^3-3*x; x=-3..3; y=-5..5\n"
                "(x from -10 to 10 and y fitted unless given). Arrows move the graph, + and -\n"
                "zoom, y fits y to the curves in view, 0 resets, Esc returns.\n"
                "In the graph t traces a curve, n h w s find its zeros, high and low points,\n"
                "inflection points and intersections, Tab shows the table of values drawn.\n"
                "tabelle (table) EXPR shows a table of values, ranges as plot, schritt=S (step).\n"
                "These show their working in exact fractions: ggt 84 36 (gcd), kgv 4 6 (lcm),\n"
                "zerlege 360 (factor), kürze 84/36 (reduce), bruch 0.375 (fraction),\n"
                "gerade (1|2) (3|8) (line), schnitt y=2x+1; y=-x+4 (intersect),\n"
                "lgs 2x+3y=8; x-y=-1 (system), löse x^2-5x+6=0 (solve).\n"
                "Speaks German; --english makes its messages, graph, table and help English.\n",
        },
    .alternate_screen = true,
};

// The unnamed third parameter is the operand, which stays empty because the description leaves
// takes_operand false. RunMain has already opened the terminal and set the console's language when
// it calls this, so the language can be used here but can no longer be chosen by the arguments.
void RunCalcul(Console& console, TerminalPlatform& terminal, const std::optional<std::string>&) {
  // list, for the help text, lies beside calcul in Zahlwerk's helper folder.
  terminal.SetCommandFolder(ExecutableFolder());
  // *Break* (Ctrl+C) ends calcul: back to the menu, or to the shell.
  const Text& hint = StartedFromMenu() ? texts::calcul::kBackToMenu : texts::calcul::kEnd;
  // The hint is picked in two steps, first by who started the program and then by the console's
  // language: from the menu with --english it is the English wording of kBackToMenu, from a shell
  // without that option the German one of kEnd.
  console.SetEndHint(hint.In(console.TextLanguage()));
  // RunProgram ends the program, as ProgramBody demands, so the command folder and the hint have
  // to be set above this line; a setting placed below would come too late for the calculator.
  RunProgram(console, [](Console& c) { PocketCalculator(c); });
}

}  // namespace

int main(int argc, char** argv) {
  // The locale decides only the language of the usage text. With LANG=en_US.UTF-8 and no LC_
  // variables set, "calcul --help" prints English, while plain "calcul" still opens with German
  // screens, because those follow --english alone.
  return RunMain(argc, argv, kCalcul, RunCalcul, LocaleLanguage());
}

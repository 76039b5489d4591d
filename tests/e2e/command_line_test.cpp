// The command lines of zahlwerk, calcul and list, run as real binaries:
// which stream each answer goes to, its text and the exit status. Runs
// without a terminal, so a run that gets past the arguments stops at the
// terminal check.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Each test starts a built binary through RunProgram and compares the resulting Outcome, both
// output texts and the status, with texts written out here. The data flow is arguments, Stream
// choices and locale settings into RunProgram, which uses Direct for the child's descriptors,
// EnvironmentWith for its variables and ReadAll for its pipes. Three Program constants hold the
// expected help and version texts that the tests share. The last test compares the help a program
// really prints with the man page, using SynopsisOf, UsageLines and OptionsIn to reduce both to
// sets of options.
extern char** environ;

namespace {

// Where the program's stdout or stderr goes.
enum class Stream { Caught, Full, Closed };

// What one run left behind. The starting status -1 stays when a pipe or the spawn fails; no exit
// status can equal it, so such a run fails the comparison with 0, 1 or 2 instead of passing as an
// empty answer.
struct Outcome {
  std::string out;
  std::string err;
  int status = -1;
};

// Reads until end of file, which a pipe reports only when every copy of its write end is closed,
// so the caller must have closed its own copy first. An interrupted read is tried again; another
// error ends the loop and returns the text read so far.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

// Records what the child is to do with descriptor `fd` (1 or 2); nothing happens until posix_spawn
// carries it out. Only Caught uses `pipe_end`. For Full and Closed the pipe gets no writer, so the
// parent reads an empty text from it.
void Direct(posix_spawn_file_actions_t& actions, Stream stream, int pipe_end, int fd) {
  switch (stream) {
    case Stream::Caught:
      posix_spawn_file_actions_adddup2(&actions, pipe_end, fd);
      break;
    case Stream::Full:
      // On Linux every write to /dev/full fails with ENOSPC, which stands in for a full disk
      // without filling one.
      posix_spawn_file_actions_addopen(&actions, fd, "/dev/full", O_WRONLY, 0);
      break;
    case Stream::Closed:
      posix_spawn_file_actions_addclose(&actions, fd);
      break;
  }
}

// The environment of a run: this one without the locale's variables, then
// `locale` ("LANG=C", "LC_ALL=de_DE.UTF-8"), so the help's language is the
// test's own choice.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& locale) {
  // The three variables are dropped even when `locale` does not set them, so an empty `locale`
  // means a run with none of them, whatever the shell of the test has. Dropping them first also
  // keeps a name from standing twice in the list, where it would be unclear which entry counts.
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string text = *variable;
    if (text.starts_with("LC_ALL=") || text.starts_with("LC_MESSAGES=") ||
        text.starts_with("LANG=")) {
      continue;
    }
    variables.push_back(text);
  }
  // An entry such as "LC_ALL=" goes in as it is: the variable is then set but empty, which the
  // locale tests tell apart from not set.
  variables.insert(variables.end(), locale.begin(), locale.end());
  return variables;
}

// Runs `binary` with stdin from /dev/null and the output streams as given,
// in the locale given.
Outcome RunProgram(const char* binary, const std::vector<std::string>& arguments,
                   Stream out_stream = Stream::Caught, Stream err_stream = Stream::Caught,
                   const std::vector<std::string>& locale = {"LANG=C"}) {
  // Index 0 is the read end, kept by the parent, and index 1 the write end, meant for the child.
  // Both pipes are made whatever the streams are, so the code below needs no special case for Full
  // or Closed.
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child carries out the actions in the order they are added here. The closes must come last:
  // the dup2 calls in Direct still need the pipe ends, and afterwards the child has its output on
  // 1 and 2 and no use for the originals.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  Direct(actions, out_stream, out[1], STDOUT_FILENO);
  Direct(actions, err_stream, err[1], STDERR_FILENO);
  for (int fd : {out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&actions, fd);

  // The program's path serves as argv[0], followed by the arguments. An empty argument stays an
  // entry of its own, which the tests with "" depend on.
  std::vector<std::string> texts = {binary};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv holds pointers into `texts`, and envp below into `variables`. Both vectors must be
  // complete before the pointers are taken and must live until posix_spawn returns; adding a
  // string later could move them and leave the pointers dangling.
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables = EnvironmentWith(locale);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  Outcome run;
  pid_t pid = -1;
  // posix_spawn takes `binary` as a path and does not search PATH, so an installed program of the
  // same name cannot be run by mistake.
  const int spawned = posix_spawn(&pid, binary, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write ends have to go before ReadAll is called. While they are open the pipes
  // never reach end of file, and the test would hang even after the child has ended.
  close(out[1]);
  close(err[1]);
  if (spawned == 0) {
    // The answers are a few lines: they fit into the pipes while the other is read.
    run.out = ReadAll(out[0]);
    run.err = ReadAll(err[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal gets 128 plus its number, as in a shell: SIGABRT, 6 on Linux,
    // gives 134. A crash therefore cannot be taken for one of the expected statuses 0, 1 and 2.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  close(out[0]);
  close(err[0]);
  return run;
}

// One program with the exact answers expected of it. The texts are compared as a whole, down to
// blanks and the final line break, so a change to a program's help or version needs the same
// change here, for the help in both languages.
struct Program {
  const char* name;
  const char* binary;
  std::string usage;  // English
  std::string version;
  std::string german_usage;
};

const Program kZahlwerk = {
    "zahlwerk", ZAHLWERK_BINARY,
    "Usage: zahlwerk [--english] [-h | --help | -V | --version]\n"
    "       zahlwerk calcul [ARGUMENT...]\n"
    "       zahlwerk list [--english] FILE\n"
    "A full-screen mathematics tool for the text terminal (80 x 25, UTF-8).\n"
    "Keys in the main menu: 1-9 choose a function, e/d switch the language, Esc ends.\n"
    "The screens speak German; --english starts with the English menu, and then\n"
    "every screen behind it is English (e and d switch them all).\n"
    "zahlwerk calcul starts the pocket calculator, zahlwerk list FILE the text viewer\n"
    "(the arguments go to them; try zahlwerk calcul --help).\n",
    "Zahlwerk 1.0\n",
    "Aufruf: zahlwerk [--english] [-h | --help | -V | --version]\n"
    "        zahlwerk calcul [ARGUMENT...]\n"
    "        zahlwerk list [--english] DATEI\n"
    "Ein Mathematikprogramm, das das Textterminal ganz ausfüllt (80 x 25, UTF-8).\n"
    "Tasten im Hauptmenü: 1-9 wählen eine Funktion, e/d wechseln die Sprache,\n"
    "Esc beendet. Die Bildschirme sind deutsch; mit --english startet Zahlwerk mit\n"
    "dem englischen Menü, und dann ist jeder Bildschirm dahinter englisch (e und d\n"
    "schalten sie alle um).\n"
    "zahlwerk calcul startet den Taschenrechner, zahlwerk list DATEI den\n"
    "Textbetrachter (die Argumente gehen an sie weiter; probiere zahlwerk calcul\n"
    "--help).\n"};
const Program kCalcul = {
    "calcul", CALCUL_BINARY,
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
    "calcul (Zahlwerk) 1.0\n",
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
    "englisch.\n"};
// The usage has three forms. The second and third start with blanks, and that is how UsageLines
// recognises them as belonging to the first.
const Program kList = {
    "list", LIST_BINARY,
    "Usage: list [--english] FILE\n"
    "       list --shipped NAME [--english]\n"
    "       list -h | --help | -V | --version\n"
    "Shows a UTF-8 text file in the whole window. A bare name (without a slash) is\n"
    "looked for in Zahlwerk's data folder first, then in the working directory;\n"
    "./NAME or any name with a slash means exactly that file. --shipped NAME shows\n"
    "Zahlwerk's own text NAME from its data folder only (so the menu shows them).\n"
    "Keys: Up, Down, Page Up, Page Down, Home, End move; / searches (ignoring case),\n"
    "n finds the next match, N the one before; Esc or q ends.\n"
    "--english: the title, footer and messages in English (German otherwise).\n",
    "list (Zahlwerk) 1.0\n",
    "Aufruf: list [--english] DATEI\n"
    "        list --shipped NAME [--english]\n"
    "        list -h | --help | -V | --version\n"
    "Zeigt eine UTF-8-Textdatei im ganzen Fenster. Ein bloßer Name (ohne\n"
    "Schrägstrich) wird zuerst im Datenordner von Zahlwerk gesucht, dann im\n"
    "Arbeitsverzeichnis; ./NAME und jeder Name mit Schrägstrich meinen genau diese\n"
    "Datei. --shipped NAME zeigt Zahlwerks eigenen Text NAME, nur aus dessen\n"
    "Datenordner (so zeigt das Menü sie an).\n"
    "Tasten: ↑, ↓, Bild↑, Bild↓, Pos1, Ende blättern; / sucht (ohne auf Groß- und\n"
    "Kleinschreibung zu achten), n findet den nächsten Treffer, N den davor;\n"
    "Esc oder q beendet.\n"
    "--english: Titel, Fußzeile und Meldungen auf Englisch (sonst auf Deutsch).\n"};
const Program* const kPrograms[] = {&kZahlwerk, &kCalcul, &kList};

// The line shown with a failure, such as calcul '-V' 'extra'. The quotes keep an empty argument
// visible as ''.
std::string Trace(const Program& program, const std::vector<std::string>& arguments) {
  std::string trace = program.name;
  for (const std::string& argument : arguments) trace += " '" + argument + "'";
  return trace;
}

// One command line and its full expected answer. `out` and `err` are both compared, so an empty
// string demands that nothing was written to that stream.
struct Case {
  std::vector<std::string> arguments;
  std::string out;
  std::string err;
  int status;
};

// Runs each case with both streams caught and RunProgram's default LANG=C, so the expected usage
// here is the English one. The checks do not stop at a failure, and the trace tells which case it
// was.
void ExpectAnswers(const Program& program, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(Trace(program, c.arguments));
    const Outcome run = RunProgram(program.binary, c.arguments);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
  }
}

// The message of a run whose arguments were accepted: stdin is /dev/null and the outputs are not
// terminals, so it can get no further. Its status is 1, while refused arguments give 2, and the
// tests use this to tell "accepted" from "refused" without opening a screen.
std::string NoTerminal(const Program& program) {
  return std::string(program.name) + ": standard input and output must be a terminal\n";
}

// An answer that was asked for goes to stdout with status 0, a complaint with the usage to stderr
// with status 2. The pairs with --help and --bogus in both orders show that the order decides.
// "-hV" is refused as one unknown option, not split into -h and -V.
TEST(CommandLine, TheThreeProgramsAnswerHelpVersionAndUnknownOptionsAlike) {
  for (const Program* program : kPrograms) {
    const Program& p = *program;
    const std::string unknown = std::string(p.name) + ": unknown option ";
    ExpectAnswers(p, {
                         {{"--help"}, p.usage, "", 0},
                         {{"-h"}, p.usage, "", 0},
                         {{"--version"}, p.version, "", 0},
                         {{"-V"}, p.version, "", 0},
                         // The first argument that decides wins.
                         {{"--help", "--bogus"}, p.usage, "", 0},
                         {{"-V", "--help"}, p.version, "", 0},
                         {{"--bogus"}, "", unknown + "'--bogus'\n" + p.usage, 2},
                         {{"-x"}, "", unknown + "'-x'\n" + p.usage, 2},
                         {{"-hV"}, "", unknown + "'-hV'\n" + p.usage, 2},
                         {{"--bogus", "--help"}, "", unknown + "'--bogus'\n" + p.usage, 2},
                     });
  }
}

// The usage speaks the locale's language (the first of LC_ALL, LC_MESSAGES
// and LANG that is set and not empty); --english makes it English wherever
// it stands among the options. The complaints stay English.
TEST(CommandLine, TheUsageFollowsTheLocaleUnlessEnglishIsAsked) {
  // The language expected of the usage. It picks between the two texts of each Program below, so
  // one table of cases serves all three programs.
  enum class Expect { German, English };
  const struct {
    std::vector<std::string> locale;
    std::vector<std::string> arguments;
    Expect language;
  } cases[] = {
      {{"LANG=de_DE.UTF-8"}, {"--help"}, Expect::German},
      {{"LANG=de_AT"}, {"-h"}, Expect::German},
      {{"LANG=de"}, {"--help"}, Expect::German},
      {{"LANG=C"}, {"--help"}, Expect::English},
      {{"LANG=en_GB.UTF-8"}, {"--help"}, Expect::English},
      {{}, {"--help"}, Expect::English},
      {{"LANG=fr_FR.UTF-8"}, {"--help"}, Expect::English},
      // Only a name that starts with "de" is German.
      {{"LANG=da_DK.UTF-8"}, {"--help"}, Expect::English},
      {{"LANG=C.de"}, {"--help"}, Expect::English},
      // The first variable that is set and not empty decides.
      {{"LC_ALL=de_DE.UTF-8", "LANG=C"}, {"--help"}, Expect::German},
      {{"LC_ALL=C", "LANG=de_DE.UTF-8"}, {"--help"}, Expect::English},
      {{"LC_MESSAGES=de_DE.UTF-8", "LANG=C"}, {"--help"}, Expect::German},
      {{"LC_ALL=", "LC_MESSAGES=C", "LANG=de_DE.UTF-8"}, {"--help"}, Expect::English},
      {{"LC_ALL=", "LC_MESSAGES=", "LANG=de_DE.UTF-8"}, {"--help"}, Expect::German},
      // --english before or after the request.
      {{"LANG=de_DE.UTF-8"}, {"--english", "--help"}, Expect::English},
      {{"LANG=de_DE.UTF-8"}, {"--help", "--english"}, Expect::English},
      {{"LC_ALL=de_DE.UTF-8"}, {"-h", "--english"}, Expect::English},
  };
  // All 17 cases run against each of the three programs, 51 processes in all. The variables are
  // added to the trace because many cases share the same arguments and differ only in the locale.
  for (const Program* program : kPrograms) {
    for (const auto& c : cases) {
      std::string trace = Trace(*program, c.arguments);
      for (const std::string& variable : c.locale) trace += " " + variable;
      SCOPED_TRACE(trace);
      const Outcome run =
          RunProgram(program->binary, c.arguments, Stream::Caught, Stream::Caught, c.locale);
      EXPECT_EQ(run.out, c.language == Expect::German ? program->german_usage : program->usage);
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(run.status, 0);
    }
  }
}

// The unknown option alone decides that the run fails, but --english still counts when it comes
// after it. So the program has to look at the remaining options, up to a "--", before it prints
// the usage.
TEST(CommandLine, AComplaintIsEnglishWithTheUsageInTheLocalesLanguage) {
  const std::vector<std::string> german = {"LANG=de_DE.UTF-8"};
  for (const Program* program : kPrograms) {
    const Program& p = *program;
    const std::string complaint = std::string(p.name) + ": unknown option '--bogus'\n";
    const struct {
      std::vector<std::string> arguments;
      std::string usage;
    } cases[] = {
        {{"--bogus"}, p.german_usage},
        {{"--english", "--bogus"}, p.usage},
        {{"--bogus", "--english"}, p.usage},
        // After "--" it is an operand, not the option.
        {{"--bogus", "--", "--english"}, p.german_usage},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(Trace(p, c.arguments));
      const Outcome run = RunProgram(p.binary, c.arguments, Stream::Caught, Stream::Caught, german);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, complaint + c.usage);
      EXPECT_EQ(run.status, 2);
    }
  }
  // zahlwerk hands its environment to the helper it starts.
  const Outcome run =
      RunProgram(kZahlwerk.binary, {"calcul", "--help"}, Stream::Caught, Stream::Caught, german);
  EXPECT_EQ(run.out, kCalcul.german_usage);
}

// list is left out because it takes a file name. For the other two a lone "-" and an empty string
// count as operands and are refused, while a "--" with nothing after it is no operand and the run
// reaches the terminal check.
TEST(CommandLine, ProgramsWithoutOperandsNameTheFirstOne) {
  for (const Program* program : {&kZahlwerk, &kCalcul}) {
    const Program& p = *program;
    const std::string unexpected = std::string(p.name) + ": unexpected argument ";
    ExpectAnswers(p, {
                         {{"-V", "extra"}, p.version, "", 0},
                         {{"calcul.txt"}, "", unexpected + "'calcul.txt'\n" + p.usage, 2},
                         {{"1+2"}, "", unexpected + "'1+2'\n" + p.usage, 2},
                         {{"-"}, "", unexpected + "'-'\n" + p.usage, 2},
                         {{"x", "--help"}, "", unexpected + "'x'\n" + p.usage, 2},
                         // "--" ends the options.
                         {{"--", "--help"}, "", unexpected + "'--help'\n" + p.usage, 2},
                         {{""}, "", unexpected + "''\n" + p.usage, 2},
                         {{}, "", NoTerminal(p), 1},
                         {{"--"}, "", NoTerminal(p), 1},
                     });
  }
}

// `zahlwerk calcul` and `zahlwerk list` are the helpers themselves, with
// their arguments; only the first argument names them.
TEST(CommandLine, ZahlwerkStartsItsHelpersWithTheirArguments) {
  // The complaints begin with the helper's name and the status is the helper's own, 1 or 2, so
  // neither is replaced on the way through zahlwerk. The name must match exactly, as "Calcul"
  // shows, and after "--" it is an ordinary operand.
  ExpectAnswers(
      kZahlwerk,
      {
          {{"calcul", "--version"}, kCalcul.version, "", 0},
          {{"list", "-h"}, kList.usage, "", 0},
          {{"calcul"}, "", NoTerminal(kCalcul), 1},
          {{"list", "teilbar.txt"}, "", NoTerminal(kList), 1},
          {{"list"}, "", "list: no file name given\n" + kList.usage, 2},
          {{"calcul", "x"}, "", "calcul: unexpected argument 'x'\n" + kCalcul.usage, 2},
          {{"--", "calcul"}, "", "zahlwerk: unexpected argument 'calcul'\n" + kZahlwerk.usage, 2},
          {{"Calcul"}, "", "zahlwerk: unexpected argument 'Calcul'\n" + kZahlwerk.usage, 2},
      });
}

TEST(CommandLine, ListTakesOneFileName) {
  const Program& p = kList;
  // Builds the stderr text of a refusal: refused("no text name given") is "list: no text name
  // given", a line break and the English usage.
  const auto refused = [&](const std::string& problem) {
    return "list: " + problem + "\n" + p.usage;
  };
  // Unlike in the two programs without operands, --help after a first operand is still answered,
  // since here that operand is valid. The second name is the one complained about, not the first.
  ExpectAnswers(p, {
                       {{}, "", refused("no file name given"), 2},
                       {{"a.txt", "b.txt"}, "", refused("unexpected argument 'b.txt'"), 2},
                       {{"--colour", "a.txt"}, "", refused("unknown option '--colour'"), 2},
                       {{"a.txt", "-x"}, "", refused("unknown option '-x'"), 2},
                       {{""}, "", refused("empty file name ''"), 2},
                       {{"--", ""}, "", refused("empty file name ''"), 2},
                       {{"a.txt", "--help"}, p.usage, "", 0},
                       // A name is taken as it stands once the options end.
                       {{"--", "--help"}, "", NoTerminal(p), 1},
                       {{"-"}, "", NoTerminal(p), 1},
                       {{"a.txt"}, "", NoTerminal(p), 1},
                       // A shipped text is named by a bare name, given after the option.
                       {{"--shipped", "./teilbar.txt"},
                        "",
                        refused("not the name of a shipped text './teilbar.txt'"),
                        2},
                       {{"--shipped"}, "", refused("no text name given"), 2},
                       {{"a.txt", "--shipped"}, "", refused("unknown option '--shipped'"), 2},
                       {{"--shipped", "teilbar.txt"}, "", NoTerminal(p), 1},
                   });
}

// Status 1 must also win over the 2 that --bogus gives when its complaint can be written. The
// reasons are the C library's error texts for ENOSPC and EBADF, in English because RunProgram runs
// under LANG=C by default.
TEST(CommandLine, AFailedWriteOfAnAnswerIsAnErrorOfItsOwn) {
  const struct {
    std::vector<std::string> arguments;
    Stream out;
    Stream err;
    const char* reason;  // nullptr: stderr is gone too, only the status tells
  } cases[] = {
      {{"--help"}, Stream::Full, Stream::Caught, "No space left on device"},
      {{"-V"}, Stream::Full, Stream::Caught, "No space left on device"},
      {{"-h"}, Stream::Closed, Stream::Caught, "Bad file descriptor"},
      {{"--version"}, Stream::Closed, Stream::Caught, "Bad file descriptor"},
      {{"--bogus"}, Stream::Caught, Stream::Full, nullptr},
      {{"--bogus"}, Stream::Caught, Stream::Closed, nullptr},
  };
  for (const Program* program : kPrograms) {
    for (const auto& c : cases) {
      // The streams appear as their enum numbers: "out 1 err 0" is stdout on /dev/full and stderr
      // caught.
      SCOPED_TRACE(Trace(*program, c.arguments) + " out " + std::to_string(int(c.out)) + " err " +
                   std::to_string(int(c.err)));
      const Outcome run = RunProgram(program->binary, c.arguments, c.out, c.err);
      EXPECT_EQ(run.out, "");
      if (c.reason) {
        EXPECT_EQ(run.err, std::string(program->name) + ": write error: " + c.reason + "\n");
      }
      EXPECT_EQ(run.status, 1);
    }
  }
}

// The options named in a text: -h, --help and the like.
std::set<std::string> OptionsIn(const std::string& text) {
  // The character before an option must be neither a letter nor a minus sign, so "--help" is not
  // found again as "-help" and a hyphen inside a word starts no option. A letter must follow the
  // minus signs, which leaves out "1-9". From "[-h | --help]" the second group gives "-h" and
  // "--help".
  static const std::regex option(R"((^|[^A-Za-z-])(--?[A-Za-z][A-Za-z-]*))");
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
       it != std::sregex_iterator(); ++it) {
    // The set makes order and repetition irrelevant: zahlwerk's usage lines name --english twice,
    // and it counts once.
    found.insert((*it)[2]);
  }
  return found;
}

// The usage lines of a --help text: "Usage: ..." (or "Aufruf: ...") and the
// lines under it that start with blanks.
std::string UsageLines(const std::string& help) {
  // The description below the usage lines must stay out, since it may mention options of another
  // program; zahlwerk's names calcul's --help. A text that does not open with a usage line gives
  // an empty result, because the loop then stops at its first line.
  std::istringstream lines(help);
  std::string line, usage;
  while (std::getline(lines, line)) {
    // Only the very first line can be the opening one: once `usage` has text, a line is taken only
    // if it starts with a blank.
    const bool first = usage.empty() && (line.starts_with("Usage:") || line.starts_with("Aufruf:"));
    if (!first && !(line.starts_with(" ") && !usage.empty())) break;
    usage += line + "\n";
  }
  return usage;
}

// The man page's SYNOPSIS lines of one program (".B name" opens its lines),
// with roff's \- as plain minus signs.
std::string SynopsisOf(const std::string& program) {
  // If the page cannot be opened, the first getline fails and the result is empty, which the
  // caller reports as missing SYNOPSIS lines.
  std::ifstream file(ZAHLWERK_SOURCE_DIR "/doc/zahlwerk.1");
  std::string line, synopsis, current;
  bool in_synopsis = false;
  while (std::getline(file, line)) {
    // Each section heading switches the flag, so the next .SH after SYNOPSIS ends the collecting.
    if (line.starts_with(".SH")) {
      in_synopsis = line == ".SH SYNOPSIS";
      continue;
    }
    if (!in_synopsis) continue;
    // A single word after ".B " names the program the following lines belong to. With a second
    // word, as in ".B zahlwerk list", the line is not an opening and is collected for the current
    // program.
    if (line.starts_with(".B ") && line.find(' ', 3) == std::string::npos) {
      current = line.substr(3);
    } else if (current == program) {
      // Without this, OptionsIn would read roff's "\-\-help" as "-help", since the backslash
      // passes for the character before an option.
      synopsis += std::regex_replace(line, std::regex(R"(\\-)"), "-") + "\n";
    }
  }
  return synopsis;
}

// The sets must be equal, so an option missing on either side fails. Checking both languages also
// catches an option that only one of the two usage texts names.
TEST(CommandLine, TheManPagesSynopsisNamesExactlyTheOptionsOfEachUsage) {
  for (const Program* program : kPrograms) {
    SCOPED_TRACE(program->name);
    const std::string synopsis = SynopsisOf(program->name);
    ASSERT_FALSE(synopsis.empty()) << "no SYNOPSIS lines for " << program->name;
    for (const char* locale : {"LANG=C", "LANG=de_DE.UTF-8"}) {
      SCOPED_TRACE(locale);
      const Outcome help =
          RunProgram(program->binary, {"--help"}, Stream::Caught, Stream::Caught, {locale});
      EXPECT_EQ(OptionsIn(synopsis), OptionsIn(UsageLines(help.out))) << synopsis << "--\n"
                                                                      << help.out;
    }
  }
}

}  // namespace

/*
 * Runs the main menu on a headless console with scripted keys and checks what each key leaves
 * behind: screen text and colours, started commands, reported languages and elapsed time. The
 * fixture tests use a table without calculators and put small lambdas behind keys to look at the
 * console while the menu has handed over control. Key scripts and table changes have to be in
 * place before the run, since the results are read after it. The MainMenuLanguage tests call the
 * menu without a table of their own and so reach the real calculators.
 */
#include "menu/main_menu.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "support/screen_dump.h"

namespace {

using Rows = std::vector<std::string>;

// The menu's own commands behind keys "1" to "3", and no calculators.
MenuTable CommandsOnly() {
  MenuTable table = ZahlwerkMenuTable();
  // FindMenuAction yields a pointer into the table, which is dereferenced unchecked, so the keys
  // "4" to "9" must all have an entry. Assigning an empty MenuRoutine keeps the entry but takes
  // its routine away.
  for (char key = '4'; key <= '9'; ++key)
    *FindMenuAction(table, Key::Character(key)) = MenuRoutine();
  return table;
}

// Screen row n is element n - 1, so the prompt in row 21 is kGermanMenu[20]. The last element
// holds the state after exactly one idle tick: the first spinner character in column 2 and the
// clock still at 12:00:00. Comparisons that must not depend on ticks drop it with end() - 1.
const Rows kGermanMenu = {
    "         Zahlwerk   V1.0                                             03.02.2024",
    "",
    "  (1)  Taschenrechner",
    "  (2)  Beschreibung zum Taschenrechner",
    "  (3)  Teilbarkeitsregeln",
    "  (4)  Primzahlen 1 bis 4000",
    "  (5)  Primfaktorzerlegung",
    "  (6)  ggT und kgV",
    "  (7)  Geradengleichung aus 2 Punkten",
    "  (8)  Schnittpunkt zweier Geraden",
    "  (9)  Lineare Gleichungen mit 2 Unbekannten",
    "",
    "  (e)  English-Language Menue",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "   Wähle gewünschte Funktion (1) bis (8)",
    "",
    "",
    "",
    " ─" + std::string(14, ' ') + "│ Beenden: Esc  │" + std::string(38, ' ') + "12:00:00",
};

// Starts at screen row 2, so these 12 elements cover rows 2 to 13; the title and the prompt are
// compared with the German rows.
const Rows kEnglishBody = {
    "",
    "  (1)  pocket calculator",
    "  (2)  instructions of pocket calculator",
    "  (3)  rules of divisibility",
    "  (4)  prime numbers from 1 to 4000",
    "  (5)  prime-factor disaggregation",
    "  (6)  greatest common divisor & smalles common multiple",
    "  (7)  straight-line equation from two points",
    "  (8)  intersection point of two straight lines",
    "  (9)  linear equations with two unknown quantities",
    "",
    "  (d)  Deutschsprachiges Menü",
};

class MainMenuTest : public ::testing::Test {
 protected:
  // The default of 0.2 s leaves room for one idle pause of a little over 0.15 s but not for two,
  // which is why an undisturbed run ends with the spinner at "─".
  HeadlessConsole::Outcome RunMenu(double dry_seconds = 0.2) {
    h.platform.SetDryTime(dry_seconds);
    return h.Run([this](Console& c) { MainMenu(c, table); });
  }
  std::string Spinner() { return Cells(h.Screen(), 25, 2, 2); }

  HeadlessConsole h;
  // Zahlwerk's own keys "1" to "3"; a test puts its own routines behind the others.
  MenuTable table = CommandsOnly();
};

TEST_F(MainMenuTest, GermanMenuCellByCell) {
  const auto outcome = RunMenu();
  // The menu does not end by itself without Esc; the run stops because the script has no more
  // keys.
  ASSERT_TRUE(outcome.script_ran_dry);
  EXPECT_EQ(RowTexts(h.Screen(), 1, 25), kGermanMenu);
  EXPECT_EQ(RowColours(h.Screen(), 1), "15/4 x80");
  for (int row = 2; row <= 20; ++row) EXPECT_EQ(RowColours(h.Screen(), row), "0/7 x80") << row;
  // Colours read foreground/background with a cell count. The band covers columns 3 to 40 (2 + 38
  // = 40): one blank before the prompt text, and it ends with the text's last character.
  EXPECT_EQ(RowColours(h.Screen(), 21), "0/7 x2, 14/1 x38, 0/7 x40");
  for (int row = 22; row <= 24; ++row) EXPECT_EQ(RowColours(h.Screen(), row), "0/7 x80") << row;
  EXPECT_EQ(RowColours(h.Screen(), 25), "15/4 x80");
}

TEST_F(MainMenuTest, EnglishMenuAndBackToGerman) {
  h.platform.Type("e");
  RunMenu();
  EXPECT_EQ(RowTexts(h.Screen(), 2, 13), kEnglishBody);
  EXPECT_EQ(RowText(h.Screen(), 1), kGermanMenu[0]);
  EXPECT_EQ(RowText(h.Screen(), 21), kGermanMenu[20]);  // the prompt stays German

  HeadlessConsole again;
  // Each language key comes twice, so choosing the language already shown must also leave a
  // correct menu.
  again.platform.Type("e").Type("e").Type("d").Type("d");
  again.platform.SetDryTime(0.2);
  again.Run([](Console& c) { MainMenu(c, CommandsOnly()); });
  EXPECT_EQ(RowTexts(again.Screen(), 1, 24), Rows(kGermanMenu.begin(), kGermanMenu.end() - 1));
}

TEST_F(MainMenuTest, SpinnerTurnsInOrderAndContinuesAcrossRedraws) {
  // Each idle pass shows the next spinner character; the routine redraws the
  // menu. A key cuts its pause short and is answered at once, before that
  // tick draws: the first key comes before the first tick.
  std::vector<std::string> seen;
  // Times at which the routine ran, to be compared with the times the keys were typed.
  std::vector<double> answered;
  *FindMenuAction(table, Key::Character('4')) = MenuRoutine([&](Console& c) {
    seen.push_back(Cells(c.Screen(), 25, 2, 2));
    answered.push_back(c.MonotonicSeconds());
  });
  // Exactly one tick must fall between two neighbouring keys. With a tick about every 0.16 s they
  // come near 0.16, 0.32, 0.48 and 0.64, between 0.1, 0.2, 0.4, 0.55 and 0.7. Moving a key across
  // a tick changes the expected characters.
  h.platform.KeyAt(0.1, Key::Character('4'))
      .KeyAt(0.2, Key::Character('4'))
      .KeyAt(0.4, Key::Character('4'))
      .KeyAt(0.55, Key::Character('4'))
      .KeyAt(0.7, Key::Character('4'));
  RunMenu(0.5);
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(seen, (std::vector<std::string>{" ", "─", "\\", "│", "/"}));
  const std::vector<double> typed = {0.1, 0.2, 0.4, 0.55, 0.7};
  ASSERT_EQ(answered.size(), typed.size());
  // The tolerance is far below what is left of a pause: a key typed at 0.1 but answered only at
  // the tick near 0.16 would be 0.06 s late and fail.
  for (std::size_t i = 0; i < typed.size(); ++i) EXPECT_NEAR(answered[i], typed[i], 0.003) << i;
}

TEST_F(MainMenuTest, KeysThatAreNoMenuKeysChangeNothing) {
  for (const Key key :
       {Key::Character('E'), Key::Character('D'), Key::Character('0'), Key::Character(' '),
        Key::Character('x'), Key(KeyName::Up), Key(KeyName::F1)}) {
    // A new console for each key starts the spinner afresh, so the same first character is
    // expected every time. Capital "E" and "D" are in the list because the language keys are lower
    // case only.
    HeadlessConsole k;
    k.platform.Press(key);
    k.platform.SetDryTime(0.2);
    k.Run([](Console& c) { MainMenu(c, CommandsOnly()); });
    EXPECT_EQ(RowTexts(k.Screen(), 1, 24), Rows(kGermanMenu.begin(), kGermanMenu.end() - 1)) << key;
    EXPECT_EQ(k.platform.Commands().size(), 0u);
    // The key was answered with an idle tick, as an empty poll is.
    EXPECT_EQ(Cells(k.Screen(), 25, 2, 2), "─");
  }
}

TEST_F(MainMenuTest, EscEndsAfterOneMoreTickOnAClearedWhiteOnBlackScreen) {
  h.platform.Press(KeyName::Esc);
  const auto outcome = RunMenu();
  // An exit status of 0 shows that the menu returned by itself instead of running out of keys.
  ASSERT_EQ(outcome.exit_status, 0);
  // One pause, a little more than 0.15 s.
  EXPECT_GT(h.platform.Elapsed(), 0.15);
  // The two bounds admit one pause only: none would stay near 0, two would take more than 0.3 s.
  EXPECT_LT(h.platform.Elapsed(), 0.18);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(RowText(h.Screen(), row), "") << row;
    EXPECT_EQ(RowColours(h.Screen(), row), "15/0 x80") << row;
  }
}

TEST_F(MainMenuTest, KeyOneShowsTheHintsAndLaunchesThePocketCalculator) {
  h.platform.Type("1");
  RunMenu();
  ASSERT_EQ(h.platform.Commands(), std::vector<std::string>{"calcul"});
  // The screen as it stood when the command started; the final screen no longer shows the hints,
  // because the menu has been redrawn over them.
  const TextScreen& seen = h.platform.ScreensAtCommands().at(0);
  EXPECT_EQ(RowText(seen, 1),
            " --------- Nenner immer mit Nachkommastellen eingeben, z.B. 3.0 statt 3 -------");
  EXPECT_EQ(RowText(seen, 2),
            " --------- Winkel in Radian oder  [Grad] / 180*pi  eingeben             -------");
  for (int row = 3; row <= 24; ++row) EXPECT_EQ(RowText(seen, row), "") << row;
  EXPECT_EQ(RowText(seen, 25), "                     │ Beenden: Esc  │");
  EXPECT_EQ(RowColours(seen, 1), "0/7 x80");
  EXPECT_EQ(RowColours(seen, 25), "15/4 x80");
  // The background is in the high four bits and the foreground in the low four: 7 * 16 + 0 = 0x70.
  EXPECT_EQ(seen.CurrentAttr(), 0x70);  // the command runs in 0 on 7
  // Afterwards the menu is drawn anew.
  EXPECT_EQ(RowText(h.Screen(), 3), kGermanMenu[2]);
}

TEST_F(MainMenuTest, KeysTwoAndThreeLaunchTheViewerOverTheUnchangedMenu) {
  h.platform.Type("2").Type("3");
  RunMenu();
  ASSERT_EQ(h.platform.Commands(),
            (std::vector<std::string>{"list --shipped calcul.txt", "list --shipped teilbar.txt"}));
  // Key "3" is pressed after the first viewer has returned, so the second screen also shows that
  // the menu was restored. Row 25 is left out because its spinner and clock move on.
  for (const TextScreen& seen : h.platform.ScreensAtCommands()) {
    EXPECT_EQ(RowTexts(seen, 1, 24), Rows(kGermanMenu.begin(), kGermanMenu.end() - 1));
  }
}

TEST_F(MainMenuTest, CalculatorKeysRunTheirRoutineAndTheMenuComesBackIn80x25) {
  int runs = 0;
  *FindMenuAction(table, Key::Character('4')) = MenuRoutine([&](Console& c) {
    ++runs;
    // Left at 50 rows on purpose: the routine does not restore the size, so the 25 rows found
    // afterwards are the menu's doing.
    c.Screen().SetScreenSize(80, 50);
    c.Screen().PrintText("table", PrintEnd::Stay);
  });
  h.platform.Type("4");
  RunMenu();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(h.Screen().Rows(), 25);
  EXPECT_EQ(RowText(h.Screen(), 3), kGermanMenu[2]);
}

// The page's lang follows the menu's language, which the calculators speak too.
TEST_F(MainMenuTest, TellsTheLanguageOfTheMenuAndOfTheCalculators) {
  std::vector<std::string> during;
  std::optional<Language> spoken;
  *FindMenuAction(table, Key::Character('4')) = MenuRoutine([&](Console& c) {
    // Copied while the routine runs, because the list grows again when "d" is read. Opening the
    // calculator itself adds no entry.
    during = h.platform.Languages();
    // Stays empty if the routine is never called, and an empty optional equals no language, so the
    // check below then fails.
    spoken = c.TextLanguage();
  });
  h.platform.Type("e4d");
  RunMenu();
  EXPECT_EQ(during, (std::vector<std::string>{"de", "en"}));
  EXPECT_EQ(spoken, Language::English);
  EXPECT_EQ(h.platform.Languages(), (std::vector<std::string>{"de", "en", "de"}));
}

// From the English menu the helpers get --english, key 2 the English
// instructions of the calculator and key 3 the English rules of divisibility; the pocket
// calculator's screen is drawn in English.
TEST_F(MainMenuTest, EnglishMenuStartsTheHelpersInEnglish) {
  h.platform.Type("e1").Type("2").Type("3");
  RunMenu();
  EXPECT_EQ(h.platform.Commands(),
            (std::vector<std::string>{"calcul --english", "list --shipped calcul-en.txt --english",
                                      "list --shipped teilbar-en.txt --english"}));
  // Stops the test before front() is called on an empty list, which would be undefined.
  ASSERT_FALSE(h.platform.ScreensAtCommands().empty());
  const TextScreen& pocket = h.platform.ScreensAtCommands().front();
  EXPECT_EQ(RowText(pocket, 1),
            " --------- Always enter denominators with decimals, e.g. 3.0 instead of 3 -----");
  EXPECT_EQ(RowText(pocket, 25), "                     │ Quit: Esc  │");
}

// A calculator opened from the English menu speaks English; after d the same
// key opens its German screen again.
TEST(MainMenuLanguage, CalculatorsFollowTheMenu) {
  HeadlessConsole english;
  // The script ends inside the calculator, so the final screen is its first entry and not the
  // menu.
  english.platform.Type("e6");
  ASSERT_TRUE(english.Run([](Console& c) { MainMenu(c); }).script_ran_dry);
  EXPECT_EQ(RowText(english.Screen(), 1),
            " Greatest common divisor / lowest common multiple of two numbers     03.02.2024");
  EXPECT_EQ(RowText(english.Screen(), 3), " Enter the first  number: z1 =?");

  HeadlessConsole german;
  // The two zeros answer the calculator's two entries, Esc goes back to the menu, and "d6" then
  // switches the language and opens the same calculator again.
  german.platform.Type("e6").Type("0\r").Type("0\r").Press(KeyName::Esc).Type("d6");
  ASSERT_TRUE(german.Run([](Console& c) { MainMenu(c); }).script_ran_dry);
  EXPECT_EQ(RowText(german.Screen(), 1),
            " Größter gemeins.Teiler /kleinstes gemeins.Vielfaches zweier Zahlen  03.02.2024");
  EXPECT_EQ(RowText(german.Screen(), 3), " Gib die erste  Zahl ein: z1 =?");
}

// A console that starts in English (zahlwerk --english) starts the English menu.
TEST(MainMenuLanguage, StartsInTheConsolesLanguage) {
  HeadlessConsole h;
  // Set before the run; no "e" is typed, so the English rows can come only from this.
  h.console.SetLanguage(Language::English);
  ASSERT_TRUE(h.Run([](Console& c) { MainMenu(c); }).script_ran_dry);
  EXPECT_EQ(RowText(h.Screen(), 3), "  (1)  pocket calculator");
  EXPECT_EQ(h.platform.Languages().back(), "en");
}

TEST_F(MainMenuTest, CommaIsNotTrappedInTheMenu) {
  // Goes up by one only if the routine's single poll delivers the comma unchanged; had the menu
  // taken it or turned it into another key, the count would stay 0.
  int seen = 0;
  *FindMenuAction(table, Key::Character('5')) =
      MenuRoutine([&](Console& c) { seen += c.PollKey() == Key::Character(',') ? 1 : 0; });
  h.platform.Type("5,");
  RunMenu();
  EXPECT_EQ(seen, 1);
}

}  // namespace

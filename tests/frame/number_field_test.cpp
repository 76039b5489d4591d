/*
 * Runs NumberField on a headless console with scripted keys, then checks the returned value and
 * what is left on the screen. Most tests queue their keys on the platform first and then call
 * Field::Read, which prepares an empty screen in 0 on 7 and puts the prompt in row 5. An accepted
 * entry is replaced by its number and the colours are put back; an entry that ends on another row
 * gives the invalid marker instead.
 */
#include "frame/number_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/number_conversion.h"
#include "frame/waiting_dialogs.h"
#include "support/exact_number_printer.h"
#include "support/screen_dump.h"

namespace {

// Reads one field at `column` of row 5 with the given prompt, the comma
// trap defined as at start-up.
struct Field {
  HeadlessConsole h;
  ExactNumber value;
  // Taken inside the run, straight after the field: background in the high digit, foreground in
  // the low one, so 0x70 is 0 on 7.
  int attr_after = 0;

  HeadlessConsole::Outcome Read(std::int16_t column, const char* prompt) {
    return h.Run([&](Console& c) {
      // Only defined, not switched on here.
      c.TrapKey(15, Key::Character(',').TrapDefinition());
      c.Screen().SetColors(0, 7);
      c.Screen().ClearScreen();
      c.Screen().MoveCursor(5, 1);
      value = NumberField(c, column, prompt);
      attr_after = c.Screen().CurrentAttr();
    });
  }
};

TEST(NumberFieldTest, ValueIsShownBackInPlaceOfTheTypedText) {
  Field f;
  f.h.platform.Type("3.5E2\r");
  f.Read(15, "x_A =");
  EXPECT_EQ(f.value, 350);
  // "? " began at column 20: columns 20 to 26 were blanked, the number stands from 21.
  EXPECT_EQ(RowText(f.h.Screen(), 5), "              x_A =  350");
  // The five coloured cells are columns 21 to 25: the blank for the sign, 350 and the trailing
  // blank.
  EXPECT_EQ(RowColours(f.h.Screen(), 5), "0/7 x20, 14/1 x5, 0/7 x55");
  EXPECT_EQ(f.h.Screen().RawRow(), 6);
  EXPECT_EQ(f.h.Screen().RawColumn(), 1);
  EXPECT_EQ(f.attr_after, 0x70);
}

TEST(NumberFieldTest, TypedValuesConvert) {
  struct Case {
    const char* typed;
    ExactNumber value;
    const char* shown;
  };
  // Kept as a fraction, so the comparison is exact and involves no rounding to a double.
  const Rational seven_halves(7, 2);
  for (const Case& c :
       {Case{"\r", 0, "  0"}, Case{"3.5\r", ExactNumber(seven_halves), "  3.5"},
        Case{"3.5d2\r", 350, "  350"}, Case{"- 3 . 5\r", -ExactNumber(seven_halves), " -3.5"},
        Case{"abc\r", 0, "  0"}}) {
    // A fresh console for each entry, so no key, colour or text is carried over from the one
    // before.
    Field f;
    f.h.platform.Type(c.typed);
    f.Read(8, "a =");
    EXPECT_EQ(f.value, c.value) << c.typed;
    EXPECT_EQ(RowText(f.h.Screen(), 5), std::string(7, ' ') + "a =" + c.shown) << c.typed;
  }
}

// The echo is the exact typed value rounded once to 16 digits: binary
// doubles showed -8.7 as -8.699999999999999.
TEST(NumberFieldTest, EchoShowsTheTypedValue) {
  struct Case {
    const char* typed;
    const char* shown;
  };
  // The 18-digit entry shows the rounding: 1.23456789012345678 becomes 1.234567890123457 with
  // exponent 17. Beyond the range of a double the echo is 1.#INF, and a negative value too small
  // for it shows as 0 without a sign.
  const Case cases[] = {
      {"-8.7", " -8.7"},         {".1", "  .1"},
      {"1E-3", "  .001"},        {"123456789012345678", "  1.234567890123457D+17"},
      {"1.5E300", "  1.5D+300"}, {"&HFF", "  255"},
      {"2.675", "  2.675"},      {"1E400", "  1.#INF"},
      {"-1E-400", "  0"},
  };
  for (const Case& c : cases) {
    Field f;
    f.h.platform.Type(std::string(c.typed) + "\r");
    f.Read(8, "a =");
    EXPECT_EQ(RowText(f.h.Screen(), 5), std::string(7, ' ') + "a =" + c.shown) << c.typed;
    // The first blank of the shown text lies in column 11, outside the coloured run, but the
    // number's trailing blank lies inside it. The two cancel out, so the run is as long as the
    // text, and 80 - 11 = 69 cells are shared with the rest of the row.
    EXPECT_EQ(RowColours(f.h.Screen(), 5),
              "0/7 x11, 14/1 x" + std::to_string(std::string(c.shown).size()) + ", 0/7 x" +
                  std::to_string(69 - std::string(c.shown).size()))
        << c.typed;
  }
}

TEST(NumberFieldTest, BlanksAndQuotesAroundTheItemAreBlankedToo) {
  for (const char* typed : {"  5  \r", "\"5\"\r", "\t5\r"}) {
    Field f;
    f.h.platform.Type(typed);
    f.Read(4, "z =");
    EXPECT_EQ(f.value, 5);
    EXPECT_EQ(RowText(f.h.Screen(), 5), "   z =  5") << typed;
    // Typed cells are 14 on 1 too, so a blank or quote left behind would make this run longer than
    // three cells.
    EXPECT_EQ(RowColours(f.h.Screen(), 5), "0/7 x7, 14/1 x3, 0/7 x70") << typed;
  }
}

TEST(NumberFieldTest, CommaIsSwallowedWithNothingShown) {
  Field f;
  f.h.platform.Type("2,,5,\r");
  f.Read(4, "z =");
  EXPECT_EQ(f.value, 25);
  EXPECT_EQ(RowText(f.h.Screen(), 5), "   z =  25");
}

// Keeps the screen last shown: what the user sees while the field waits.
struct ShowingPlatform : HeadlessPlatform {
  void Present(const TextScreen& screen, const CursorView& cursor) override {
    HeadlessPlatform::Present(screen, cursor);
    // Copied at every call, so the hint can still be looked at after the field has been left by an
    // exception.
    presented = screen;
  }
  TextScreen presented;
};

// The trapped comma's hint is in the screen's language; the keypad's comma
// reaches the line (and is read again there) without a word from the trap.
TEST(NumberFieldTest, TheCommaHintSpeaksTheScreensLanguage) {
  struct Case {
    Language language;
    std::vector<Key> keys;
    std::string row_25;
    int beeps;
  };
  const Key comma = Key::Character(',');
  const Key keypad_comma = Key::Character(',', Key::Block::Keypad);
  const Case cases[] = {
      {Language::German,
       {comma},
       std::string(12, ' ') + "│ Komma: Dezimalzahlen mit Punkt schreiben, z. B. 12.5 │",
       1},
      {Language::English,
       {comma},
       std::string(15, ' ') + "│ Comma: write decimals with a point, e.g. 12.5 │",
       1},
      {Language::German, {keypad_comma}, "", 0},
  };
  for (const Case& c : cases) {
    ShowingPlatform platform;
    Console console(platform);
    platform.Type("1");
    for (const Key& key : c.keys) platform.Press(key);
    // No Enter is queued, so the script runs out while the field still waits. The exception is the
    // expected end, and the last screen presented is the one with the hint, if there is one.
    try {
      console.SetLanguage(c.language);
      console.Screen().MoveCursor(5, 1);
      NumberField(console, 4, "z =");
    } catch (const HeadlessPlatform::ScriptExhausted&) {
    }
    EXPECT_EQ(RowText(platform.presented, 25), c.row_25) << LanguageTag(c.language);
    EXPECT_EQ(platform.Beeps(), c.beeps) << LanguageTag(c.language);
  }
}

TEST(NumberFieldTest, CommaIsNotTrappedAfterTheField) {
  Field f;
  // The comma stands behind the Enter, so the field returns without reading it and PollKey is the
  // first to meet it.
  f.h.platform.Type("1\r").Press(Key::Character(','));
  std::optional<Key> after;
  f.h.Run([&](Console& c) {
    c.Screen().MoveCursor(5, 1);
    c.TrapKey(15, Key::Character(',').TrapDefinition());
    NumberField(c, 4, "z =");
    after = c.PollKey();
  });
  EXPECT_EQ(after, Key::Character(','));
}

TEST(NumberFieldTest, EntryRunningOntoTheNextRowIsRejectedAndLeftAsTyped) {
  Field f;
  // "? " at columns 20 and 21; 59 characters reach column 80 and wrap.
  f.h.platform.Type(std::string(59, '7') + "\r");
  f.Read(15, "x_A =");
  // A rejected entry gets no echo: the typed digits stay, and so do the entry colours, which an
  // accepted entry would have given back.
  EXPECT_TRUE(IsInvalidEntry(f.value));
  EXPECT_EQ(RowText(f.h.Screen(), 5), "              x_A =? " + std::string(59, '7'));
  EXPECT_EQ(RowColours(f.h.Screen(), 5), "0/7 x19, 14/1 x61");
  EXPECT_EQ(f.attr_after, 0x1E);  // still 14 on 1
}

TEST(NumberFieldTest, RedoFromStartEndsOnAnotherRowAndIsRejected) {
  Field f;
  // The keypad's comma is not the main keyboard's: the field's trap lets it through.
  f.h.platform.Type("1").Press(Key::Character(',', Key::Block::Keypad)).Type("5\r7\r");
  // The comma makes two items, "1" and "5", where one is wanted, so the line input asks again
  // further down. The 7 is a good number, but it is entered below row 5 and is rejected for that.
  f.Read(4, "z =");
  EXPECT_TRUE(IsInvalidEntry(f.value));
  EXPECT_EQ(RowText(f.h.Screen(), 6), "Redo from start");
}

TEST(NumberFieldTest, InvalidEntryIsTheDoubleNearest179769E308) {
  EXPECT_EQ(INVALID_ENTRY, 1.79769E+308);
  // The marker is a finite double below the largest one, so it has to be told apart from real
  // entries by its exact value. A typed 1.79769E308 is kept as exactly that decimal number, which
  // no double can hold, and so differs from the marker.
  EXPECT_LT(INVALID_ENTRY, std::numeric_limits<double>::max());
  // No typed number of 18 digits has its exact value.
  EXPECT_FALSE(IsInvalidEntry(TextToExactNumber("1.79769E308")));
}

}  // namespace

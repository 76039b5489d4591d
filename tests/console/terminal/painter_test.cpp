#include "console/terminal/painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/terminal/terminal_modes.h"
#include "console/terminal/terminal_texts.h"
#include "console/text_screen.h"

namespace {

const CursorView kHidden{};
const TerminalSize k80x25{25, 80};

// The texts a program hands the painter, which has none of its own: a
// notice of two paragraphs in Zahlwerk's words, the marker white on red.
TerminalTexts ProgramTexts() {
  TerminalTexts texts;
  texts.too_small = [](TerminalSize needed, TerminalSize has, std::string_view) {
    const auto size = [](TerminalSize s) {
      return std::to_string(s.columns) + " x " + std::to_string(s.rows);
    };
    return std::vector<std::string>{
        "Terminalfenster zu klein: " + size(needed) + " nötig, " + size(has) + " vorhanden",
        "Bitte das Fenster auf mindestens " + std::to_string(needed.columns) +
            " Spalten verbreitern."};
  };
  texts.marker_attr = ColorPair{15, 4}.Attr();
  return texts;
}

std::string Repeat(const std::string& text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

// The first frame of a blank 80 x R screen in light grey on black.
std::string BlankFirstFrame(int rows) {
  const std::string row(80, ' ');
  return "\x1b[?2026h\x1b[?25l\x1b[0m\x1b[2J\x1b[H\x1b[37;40m" + row +
         Repeat("\n\r" + row, rows - 1) + "\x1b[?2026l";
}

// A painter that has already painted `screen` once.
struct Painted {
  TextScreen screen;
  Painter painter;
  explicit Painted(CursorDialect dialect = CursorDialect::Decscusr) : painter(dialect) {
    painter.Frame(screen, kHidden, k80x25);
  }
  std::string Frame(const CursorView& cursor = kHidden) {
    return painter.Frame(screen, cursor, k80x25);
  }
  void Print(int row, int column, const char* text) {
    screen.MoveCursor(row, column);
    screen.PrintText(text, PrintEnd::Stay);
  }
};

TEST(Painter, FirstFrameBlanksTheTerminalAndWritesEveryCellInsideSynchronizedOutput) {
  TextScreen screen;
  Painter painter;
  EXPECT_EQ(painter.Frame(screen, kHidden, k80x25), BlankFirstFrame(25));
  EXPECT_EQ(painter.Frame(screen, kHidden, k80x25), "");
}

TEST(Painter, SendsOnlyChangedCellsAndTakesTheShortestWayBetweenRuns) {
  Painted p;
  p.Print(3, 5, "AB");
  p.Print(3, 10, "C");  // three known blanks in the pen's colours: written again
  p.Print(4, 1, "D");   // right below: LF CR
  p.Print(7, 20, "E");  // elsewhere: CUP
  p.Print(9, 1, "F");   // two rows down, column 1: LF LF CR
  p.Print(10, 79, "GH");
  p.Print(11, 1, "I");  // after the last column the row is still known
  EXPECT_EQ(p.Frame(), "\x1b[3;5HAB   C\n\rD\x1b[7;20HE\n\n\rF\n\x1b[79GGH\n\rI");

  p.Print(3, 5, "AB");  // the same cells again: nothing to send
  EXPECT_EQ(p.Frame(), "");
}

TEST(Painter, SendsOnlyTheChangedPartsOfTheColourPair) {
  Painted p;
  const struct {
    int foreground, background;
    const char* text;
  } runs[] = {{15, 4, "AB"}, {14, 4, "C"}, {14, 1, "D"}, {30, 1, "E"}, {0, 7, "F"}};
  p.screen.MoveCursor(1, 1);
  for (const auto& run : runs) {
    p.screen.SetColors(run.foreground, run.background);
    p.screen.PrintText(run.text, PrintEnd::Stay);
  }
  EXPECT_EQ(p.Frame(), "\x1b[H\x1b[97;41mAB\x1b[93mC\x1b[44mD\x1b[5mE\x1b[30;47;25mF");
}

TEST(Painter, MapsThePcColoursToAnsiColours) {
  Painted p;
  p.screen.MoveCursor(1, 1);
  for (int colour = 0; colour < 16; ++colour) {
    p.screen.SetColors(colour, colour & 7);
    p.screen.PrintText("x", PrintEnd::Stay);
  }
  EXPECT_EQ(p.Frame(),
            "\x1b[H\x1b[30mx\x1b[34;44mx\x1b[32;42mx\x1b[36;46mx\x1b[31;41mx\x1b[35;45mx"
            "\x1b[33;43mx\x1b[37;47mx\x1b[90;40mx\x1b[94;44mx\x1b[92;42mx\x1b[96;46mx"
            "\x1b[91;41mx\x1b[95;45mx\x1b[93;43mx\x1b[97;47mx");

  // With the terminal's pen unknown, SGR starts from a reset.
  Painter fresh;
  p.screen.ClearScreen();
  p.screen.SetColors(30, 1);
  p.screen.ClearScreen();
  EXPECT_NE(fresh.Frame(p.screen, kHidden, k80x25).find("\x1b[H\x1b[93;44;5m "), std::string::npos);
}

TEST(Painter, WithDirectColourThePcColoursGoOutAsTheVgasRgbValues) {
  TerminalCapabilities direct;
  direct.colours = ColourMode::Direct;
  const struct {
    TerminalCapabilities caps;
    const char* result_pair;  // 15 on 2, from a pen 0 on 7
    const char* first_pen;    // with the terminal's pen unknown
  } cases[] = {
      {direct, "\x1b[38;2;255;255;255;48;2;0;170;0m", "\x1b[38;2;0;0;0;48;2;170;170;170m"},
      {{}, "\x1b[97;42m", "\x1b[30;47m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caps.colours == ColourMode::Direct ? "direct colour" : "ANSI colours");
    TextScreen screen;
    screen.SetColors(0, 7);
    screen.ClearScreen();
    Painter painter(CursorDialect::Decscusr, c.caps);
    EXPECT_NE(painter.Frame(screen, kHidden, k80x25).find(c.first_pen), std::string::npos);
    screen.MoveCursor(5, 3);
    screen.SetColors(15, 2);
    screen.PrintText("42", PrintEnd::Stay);
    EXPECT_EQ(painter.Frame(screen, kHidden, k80x25),
              std::string("\x1b[5;3H") + c.result_pair + "42");
  }

  // Every colour, and only the half of the pair that changed.
  Painter painter(CursorDialect::Decscusr, direct);
  TextScreen screen;
  painter.Frame(screen, kHidden, k80x25);
  screen.MoveCursor(1, 1);
  for (int colour = 0; colour < 16; ++colour) {
    screen.SetColors(colour, 1);
    screen.PrintText("x", PrintEnd::Stay);
  }
  EXPECT_EQ(painter.Frame(screen, kHidden, k80x25),
            "\x1b[?2026h\x1b[H\x1b[38;2;0;0;0;48;2;0;0;170mx\x1b[38;2;0;0;170mx\x1b[38;2;0;170;0mx"
            "\x1b[38;2;0;170;170mx\x1b[38;2;170;0;0mx\x1b[38;2;170;0;170mx\x1b[38;2;170;85;0mx"
            "\x1b[38;2;170;170;170mx\x1b[38;2;85;85;85mx\x1b[38;2;85;85;255mx"
            "\x1b[38;2;85;255;85mx\x1b[38;2;85;255;255mx\x1b[38;2;255;85;85mx"
            "\x1b[38;2;255;85;255mx\x1b[38;2;255;255;85mx\x1b[38;2;255;255;255mx\x1b[?2026l");
}

TEST(Painter, TheMenusColourPairsInTheFormEachTerminalTakes) {
  // The menu's pairs: body 0/7, prompt and typed numbers 14/1, messages
  // 15/2, bars 15/4, the closing screen 15/0.
  const std::string ansi = "\x1b[30;47mA\x1b[93;44mB\x1b[97;42mC\x1b[41mD\x1b[40mE";
  const std::string palette =
      "\x1b[38;5;16;48;5;248mA\x1b[38;5;227;48;5;19mB\x1b[38;5;231;48;5;34mC"
      "\x1b[48;5;124mD\x1b[48;5;16mE";
  const std::string direct =
      "\x1b[38;2;0;0;0;48;2;170;170;170mA\x1b[38;2;255;255;85;48;2;0;0;170mB"
      "\x1b[38;2;255;255;255;48;2;0;170;0mC\x1b[48;2;170;0;0mD\x1b[48;2;0;0;0mE";
  const struct {
    const char* term;
    const char* colorterm;
    const std::string& pairs;
  } cases[] = {
      {"xterm-256color", "", palette},
      {"screen-256color", "", palette},
      {"xterm-256color", "truecolor", direct},
      {"xterm", "", ansi},
      {"xterm", "truecolor", direct},
      {"linux", "", ansi},
      {"linux", "truecolor", ansi},
      {"linux", "24bit", ansi},
  };
  const struct {
    int foreground, background;
  } pairs[] = {{0, 7}, {14, 1}, {15, 2}, {15, 4}, {15, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " COLORTERM=" + c.colorterm);
    TextScreen screen;
    Painter painter(CursorDialect::Decscusr, CapabilitiesFor(c.term, {c.colorterm}));
    painter.Frame(screen, kHidden, k80x25);
    screen.MoveCursor(1, 1);
    char letter = 'A';
    for (const auto& pair : pairs) {
      screen.SetColors(pair.foreground, pair.background);
      screen.PrintText(std::string(1, letter++), PrintEnd::Stay);
    }
    EXPECT_EQ(painter.Frame(screen, kHidden, k80x25), "\x1b[H" + c.pairs);
  }
}

TEST(Painter, TheCursorTakesTheForegroundColourOfItsCell) {
  TerminalCapabilities caps;
  caps.cursor_colour = true;
  TextScreen screen;
  screen.SetColors(0, 7);
  screen.ClearScreen();
  screen.MoveCursor(6, 20);
  screen.SetColors(14, 1);
  screen.PrintText("12", PrintEnd::Stay);
  Painter painter(CursorDialect::Decscusr, caps);
  painter.Frame(screen, kHidden, k80x25);
  const CursorView underline{true, {7, 7}};

  // Behind the digits on the grey body: black; on a digit: yellow; the
  // colour goes out only when it changes, before the cursor shows.
  EXPECT_EQ(painter.Frame(screen, underline, k80x25),
            "\x1b[4 q\x1b[6;22H\x1b]12;#000000\a\x1b[?25h");
  screen.MoveCursor(6, 21);
  EXPECT_EQ(painter.Frame(screen, underline, k80x25), "\b\x1b]12;#FFFF55\a");
  screen.MoveCursor(6, 20);
  EXPECT_EQ(painter.Frame(screen, underline, k80x25), "\b");
  // A blinking foreground is its colour.
  screen.SetColors(28, 1);
  screen.PrintText("1", PrintEnd::Stay);
  screen.MoveCursor(6, 20);
  EXPECT_NE(painter.Frame(screen, underline, k80x25).find("\x1b]12;#FF5555\a"), std::string::npos);
  // After a command (the terminal's own colour again) it is set anew.
  painter.Invalidate();
  EXPECT_NE(painter.Frame(screen, underline, k80x25).find("\x1b]12;#FF5555\a"), std::string::npos);

  // A terminal that cannot set it gets no OSC 12.
  Painter plain;
  EXPECT_EQ(plain.Frame(screen, underline, k80x25).find("\x1b]"), std::string::npos);
}

TEST(Painter, LeavingGivesTheCursorItsOwnColourWhereItCanBeSet) {
  EXPECT_NE(LeaveSequence(CursorDialect::Decscusr, true).find("\x1b]112\a"), std::string::npos);
  EXPECT_EQ(LeaveSequence(CursorDialect::Decscusr, false).find("\x1b]"), std::string::npos);
  EXPECT_EQ(LeaveSequence(CursorDialect::LinuxConsole).find("\x1b]"), std::string::npos);
}

TEST(Painter, WritesEveryByteAsItsCodePage437GlyphAndNoControlBytes) {
  Painted p;
  p.screen.MoveCursor(2, 1);
  for (int byte : {0x00, 0x01, 0x0A, 0x1B, 0x7F, 0xB3, 0xE1, 0xFF, 0x61}) {
    p.screen.WriteChar(static_cast<std::uint8_t>(byte));
  }
  EXPECT_EQ(p.Frame(), "\x1b[2H ☺◙←⌂│ß\u00A0a");
}

TEST(Painter, ShowsHidesAndShapesTheCursorOnlyWhenThatChanges) {
  Painted p;
  p.screen.MoveCursor(5, 10);
  EXPECT_EQ(p.Frame({true, {7, 7}}), "\x1b[4 q\x1b[5;10H\x1b[?25h");
  EXPECT_EQ(p.Frame({true, {7, 7}}), "");
  EXPECT_EQ(p.Frame({true, {3, 5}}), "\x1b[2 q");
  EXPECT_EQ(p.Frame(kHidden), "\x1b[?25l");
  EXPECT_EQ(p.Frame({true, {3, 5}}), "\x1b[?25h");

  // A typed character moves the cursor on by itself.
  p.Print(5, 10, "7");
  EXPECT_EQ(p.Frame({true, {3, 5}}), "7");

  // In the line-full state the cursor stands in the last column.
  p.Print(6, 75, "abcdef");
  ASSERT_TRUE(p.screen.LineFull());
  EXPECT_EQ(p.Frame({true, {3, 5}}), "\n\x1b[75Gabcdef\x1b[80G");

  // Cells painted while the cursor goes away: hidden first, then painted.
  p.Print(1, 1, "x");
  EXPECT_EQ(p.Frame(kHidden), "\x1b[?25l\x1b[Hx");
}

TEST(Painter, CursorShapesInBothDialects) {
  const struct {
    CursorShape shape;
    const char* decscusr;
    const char* linux_console;
  } cases[] = {{{7, 7}, "\x1b[4 q", "\x1b[?2c"}, {{8, 8}, "\x1b[4 q", "\x1b[?2c"},
               {{6, 7}, "\x1b[4 q", "\x1b[?2c"}, {{5, 7}, "\x1b[2 q", "\x1b[?4c"},
               {{3, 5}, "\x1b[2 q", "\x1b[?4c"}, {{0, 7}, "\x1b[2 q", "\x1b[?6c"}};
  for (const auto& c : cases) {
    Painted xterm(CursorDialect::Decscusr);
    Painted console(CursorDialect::LinuxConsole);
    const std::string rest = "\x1b[H\x1b[?25h";
    EXPECT_EQ(xterm.Frame({true, c.shape}), c.decscusr + rest) << c.shape.first_line;
    EXPECT_EQ(console.Frame({true, c.shape}), c.linux_console + rest) << c.shape.first_line;
  }
}

TEST(Painter, NarrowTerminalShowsANoticeOnceAndRepaintsWhenItFits) {
  TextScreen screen;
  Painter painter(CursorDialect::Decscusr, {}, ProgramTexts());
  EXPECT_EQ(painter.Frame(screen, kHidden, {25, 79}),
            "\x1b[?25l\x1b[0m\x1b[H\x1b[2J"
            "Terminalfenster zu klein: 80 x 25 nötig, 79 x 25 vorhanden\r\n"
            "Bitte das Fenster auf mindestens 80 Spalten verbreitern.\x1b[8;25;80t");
  EXPECT_EQ(painter.Frame(screen, {true, {7, 7}}, {25, 79}), "");

  // Narrower still: both lines wrapped, and no second resize request.
  EXPECT_EQ(painter.Frame(screen, kHidden, {24, 40}),
            "\x1b[?25l\x1b[0m\x1b[H\x1b[2J"
            "Terminalfenster zu klein: 80 x 25 nötig,\r\n40 x 24 vorhanden\r\n"
            "Bitte das Fenster auf mindestens 80\r\nSpalten verbreitern.");

  EXPECT_EQ(painter.Frame(screen, kHidden, k80x25), BlankFirstFrame(25));

  // The 80 x 50 screen names its 50 rows.
  screen.SetScreenSize(80, 50);
  EXPECT_EQ(painter.Frame(screen, kHidden, {50, 79}),
            "\x1b[?25l\x1b[0m\x1b[H\x1b[2J"
            "Terminalfenster zu klein: 80 x 50 nötig, 79 x 50 vorhanden\r\n"
            "Bitte das Fenster auf mindestens 80 Spalten verbreitern.\x1b[8;50;80t");
  EXPECT_EQ(painter.Frame(screen, kHidden, {50, 100}), BlankFirstFrame(50));
}

TEST(Painter, NoticeSaysWhatTheProgramGivesAndNothingWithoutIt) {
  TextScreen screen;
  TerminalTexts texts;
  texts.too_small = [](TerminalSize needed, TerminalSize has, std::string_view) {
    return std::vector<std::string>{
        std::to_string(needed.columns) + " > " + std::to_string(has.columns) + " columns", "widen"};
  };
  Painter worded(CursorDialect::Decscusr, {}, texts);
  EXPECT_EQ(worded.Frame(screen, kHidden, {25, 79}),
            "\x1b[?25l\x1b[0m\x1b[H\x1b[2J80 > 79 columns\r\nwiden\x1b[8;25;80t");
  EXPECT_EQ(worded.Frame(screen, kHidden, {25, 8}),
            "\x1b[?25l\x1b[0m\x1b[H\x1b[2J80 > 8\r\ncolumns\r\nwiden");
  Painter silent;
  EXPECT_EQ(silent.Frame(screen, kHidden, {25, 79}), "\x1b[?25l\x1b[0m\x1b[H\x1b[2J\x1b[8;25;80t");
}

TEST(Painter, NoticeTallerThanTheTerminalIsCutNeverScrolled) {
  for (const TerminalSize size : {TerminalSize{3, 20}, TerminalSize{1, 20}, TerminalSize{2, 9}}) {
    SCOPED_TRACE(std::to_string(size.columns) + " x " + std::to_string(size.rows));
    TextScreen screen;
    Painter painter(CursorDialect::Decscusr, {}, ProgramTexts());
    const std::string frame = painter.Frame(screen, kHidden, size);
    // A line feed only between rows of the terminal, the first words first.
    EXPECT_EQ(std::count(frame.begin(), frame.end(), '\n'), size.rows - 1)
        << testing::PrintToString(frame);
    EXPECT_NE(frame.find("\x1b[H\x1b[2JTerminalf"), std::string::npos) << frame;
  }
}

// Auto-wrap is off: a line longer than the terminal would overprint its last
// column, so each line is cut to the width.
TEST(Painter, NoticeLinesAreCutToTheTerminalsWidth) {
  for (const TerminalSize size : {TerminalSize{3, 10}, TerminalSize{2, 9}, TerminalSize{1, 4}}) {
    SCOPED_TRACE(std::to_string(size.columns) + " x " + std::to_string(size.rows));
    TextScreen screen;
    Painter painter(CursorDialect::Decscusr, {}, ProgramTexts());
    const std::string frame = painter.Frame(screen, kHidden, size);
    const std::size_t start = frame.find("\x1b[2J");
    ASSERT_NE(start, std::string::npos) << testing::PrintToString(frame);
    const std::string text = frame.substr(start + 4, frame.find("\x1b[8;") - start - 4);
    int lines = 0;
    for (std::size_t from = 0; from <= text.size(); ++lines) {
      const std::size_t end = std::min(text.find("\r\n", from), text.size());
      const std::string line = text.substr(from, end - from);
      const auto columns =
          std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
      EXPECT_LE(columns, size.columns) << line;
      EXPECT_EQ(line.find('\x1b'), std::string::npos) << testing::PrintToString(line);
      from = end + 2;
    }
    EXPECT_EQ(lines, size.rows) << testing::PrintToString(text);
  }
}

TEST(Painter, LeavingErasesTheNoticeOrClearsABlankBlackScreenOrPlacesTheCursor) {
  TextScreen screen;
  Painter painter;
  painter.Frame(screen, kHidden, {24, 40});
  ASSERT_TRUE(painter.ShowsNotice());
  EXPECT_EQ(painter.Leave(screen), "\x1b[0m\x1b[H\x1b[2J");
  EXPECT_FALSE(painter.ShowsNotice());

  // Blanks on black in any foreground: the terminal's own colours instead.
  screen.SetColors(15, 0);
  screen.ClearScreen();
  screen.MoveCursor(3, 5);
  painter.Frame(screen, kHidden, k80x25);
  EXPECT_EQ(painter.Leave(screen), "\x1b[0m\x1b[2J\x1b[3;5H");

  // Anything else stays as it is; the cursor of the line-full state in column 80.
  const struct {
    int foreground, background;
    const char* text;
  } others[] = {{0, 7, " "}, {23, 0, " "}, {7, 0, "x"}};  // grey, blinking, a character
  for (const auto& o : others) {
    TextScreen other;
    other.SetColors(o.foreground, o.background);
    other.ClearScreen();
    other.MoveCursor(25, 1);
    other.PrintText(o.text, PrintEnd::Stay);
    other.MoveCursor(2, 80);
    other.PrintText("y", PrintEnd::Stay);
    Painter fresh;
    fresh.Frame(other, kHidden, k80x25);
    EXPECT_EQ(fresh.Leave(other), "\x1b[2;80H") << o.foreground << "/" << o.background;
  }
}

// The first frame of a blank screen in a window of `rows` rows, with the
// marker's arrow over the last cell.
std::string BlankWindowFrame(int rows, const std::string& arrow) {
  std::string frame = BlankFirstFrame(rows);
  frame.erase(frame.size() - std::string(" \x1b[?2026l").size());
  return frame + "\x1b[97;41m" + arrow + "\x1b[?2026l";
}

TEST(Painter, ShortTerminalShowsAWindowOfModelRowsAndItsMarker) {
  TextScreen screen;
  Painter painter(CursorDialect::Decscusr, {}, ProgramTexts());
  const TerminalSize k80x24{24, 80};
  EXPECT_EQ(painter.Frame(screen, kHidden, k80x24), BlankWindowFrame(24, "▼"));
  EXPECT_EQ(painter.Frame(screen, kHidden, k80x24), "");

  // A dialog in row 25: model row r shows in terminal row r - 1; only the
  // changed cells go out, the marker once.
  screen.KeepRowInView(25);
  screen.MoveCursor(25, 1);
  screen.PrintText("Z", PrintEnd::Stay);
  Painter moved(CursorDialect::Decscusr, {}, ProgramTexts());
  std::string expected = BlankWindowFrame(24, "▲");
  expected[expected.rfind("\n\r") + 2] = 'Z';
  EXPECT_EQ(moved.Frame(screen, kHidden, k80x24), expected);
  screen.MoveCursor(10, 5);
  screen.PrintText("x", PrintEnd::Stay);
  EXPECT_NE(moved.Frame(screen, kHidden, k80x24).find("\x1b[9;5H\x1b[37;40mx"), std::string::npos);

  // A cursor shown on a row out of the given window stays hidden.
  screen.MoveCursor(25, 3);
  EXPECT_EQ(moved.Frame(screen, {true, {7, 7}}, k80x24, {1, 24}).find("\x1b[?25h"),
            std::string::npos);

  // The marker gives way to a cursor shown in its cell, and comes back after it.
  TextScreen entry;
  Painter typing(CursorDialect::Decscusr, {}, ProgramTexts());
  entry.MoveCursor(24, 80);
  EXPECT_EQ(typing.Frame(entry, {true, {7, 7}}, k80x24).find("▼"), std::string::npos);
  entry.MoveCursor(24, 79);
  EXPECT_EQ(typing.Frame(entry, {true, {7, 7}}, k80x24),
            "\x1b[97;41m▼\x1b[79G");  // the cursor stood there

  // Grown to 25 rows: every cell again, no marker.
  EXPECT_EQ(moved.Frame(screen, kHidden, k80x25),
            Painter().Frame(screen, kHidden, k80x25).erase(8, 6));  // the cursor is hidden already
}

TEST(Painter, InvalidateOrANewScreenSizeRepaintsEverything) {
  Painted p;
  p.Print(2, 2, "x");
  p.painter.Invalidate();
  Painter fresh;
  const std::string expected = fresh.Frame(p.screen, kHidden, k80x25);
  EXPECT_EQ(p.Frame(), expected);

  p.screen.SetScreenSize(80, 50);
  EXPECT_EQ(p.painter.Frame(p.screen, kHidden, {50, 80}), BlankFirstFrame(50).erase(8, 6));
  p.screen.SetScreenSize(80, 25);  // rows 26 to 50 are blanked too
  EXPECT_EQ(p.painter.Frame(p.screen, kHidden, {50, 80}), BlankFirstFrame(25).erase(8, 6));
}

TEST(Painter, AClockTickSendsTheSpinnerAndTheChangedDigitsOnly) {
  Painted p;
  p.screen.SetColors(15, 4);
  p.Print(25, 1, std::string(80, ' ').c_str());
  p.Print(25, 72, "12:00:00");
  p.Frame();

  const struct {
    const char* spinner;
    const char* clock;
    const char* frame;
  } ticks[] = {{"─", "12:00:00", "\r ─"},  // after the clock's last column
               {"\\", "12:00:00", "\b\\"},
               {"│", "12:00:01", "\b│\x1b[79G1"},
               {"/", "12:00:01", "\r /"},
               {"─", "12:00:10", "\b─\x1b[78G10"}};
  for (const auto& tick : ticks) {
    p.Print(25, 72, tick.clock);
    p.Print(25, 2, tick.spinner);
    EXPECT_EQ(p.Frame(), tick.frame) << tick.spinner << " " << tick.clock;
  }
}

}  // namespace

namespace {

TEST(Painter, WhereTheTerminalErasesInTheBackgroundBlanksAreErasedNotWritten) {
  const TerminalCapabilities bce{true};
  TextScreen screen;
  screen.MoveCursor(3, 5);
  screen.PrintText("ab", PrintEnd::Stay);
  Painter painter(CursorDialect::Decscusr, bce);
  // Just the model's size: one erase in the commonest blank's colours.
  EXPECT_EQ(painter.Frame(screen, kHidden, k80x25), "\x1b[?25l\x1b[0;37;40m\x1b[2J\x1b[3;5Hab");

  // Two blanks are cheaper written than erased.
  screen.MoveCursor(3, 5);
  screen.PrintText("  ", PrintEnd::Stay);
  EXPECT_EQ(painter.Frame(screen, kHidden, k80x25), "\b\b  ");

  // A whole row in new colours: erase to the row's end.
  screen.SetColors(15, 1);
  screen.MoveCursor(4, 1);
  screen.PrintText(std::string(80, ' '), PrintEnd::Stay);
  EXPECT_EQ(painter.Frame(screen, kHidden, k80x25), "\n\r\x1b[97;44m\x1b[K");

  // On a wider terminal EL would colour the cells beyond the model: ECH
  // erases just the model's cells, after the terminal was blanked in its
  // default colours.
  Painter wide(CursorDialect::Decscusr, bce);
  TextScreen blank;
  EXPECT_EQ(wide.Frame(blank, kHidden, {25, 100}),
            "\x1b[?25l\x1b[0m\x1b[2J\x1b[H\x1b[37;40m\x1b[80X" + Repeat("\n\x1b[80X", 24));
}

// A header in row 1, lines of text from `first` in rows 2 to 24, a footer in row 25.
void ShowLines(TextScreen& screen, int first) {
  screen.SetColors(15, 4);
  screen.MoveCursor(1, 1);
  screen.PrintText("Kopf" + std::string(76, ' '), PrintEnd::Stay);
  screen.SetColors(0, 7);
  for (int row = 2; row <= 24; ++row) {
    screen.MoveCursor(row, 1);
    const int line = first + row - 2;
    const std::string text = "Zeile " + std::to_string(line) + " " +
                             std::string(static_cast<std::size_t>(20 + line % 3 * 10),
                                         static_cast<char>('k' + line % 3));
    screen.PrintText(text + std::string(80 - text.size(), ' '), PrintEnd::Stay);
  }
  screen.SetColors(15, 4);
  screen.MoveCursor(25, 1);
  screen.PrintText("Fuss" + std::string(76, ' '), PrintEnd::Stay);
}

TEST(Painter, AWindowStepMovesTheMarkersRowAndWritesOnlyTheMarkersCellAgain) {
  TextScreen screen;
  screen.SetScreenSize(80, 50);
  screen.SetColors(0, 7);
  screen.ClearScreen();
  for (int row = 1; row <= 50; ++row) {
    screen.MoveCursor(row, 1);
    screen.PrintText("Zeile " + std::to_string(row) + std::string(60, '-'), PrintEnd::Stay);
  }
  Painter painter(CursorDialect::Decscusr, {true, true, true, true}, ProgramTexts());
  painter.Frame(screen, kHidden, k80x25, {1, 25});
  // One row down: the whole window scrolls, the row that carried the marker
  // gets its model cell back, and the new last row comes in with the marker.
  EXPECT_EQ(
      painter.Frame(screen, kHidden, k80x25, {2, 25}),
      "\x1b[30;47m\x1b[S\x1b[24;80H \n\rZeile 26" + std::string(60, '-') + "\x1b[80G\x1b[97;41m↕");
  // And back: the marker's row scrolls away, the arrow changes to ▼.
  EXPECT_EQ(painter.Frame(screen, kHidden, k80x25, {1, 25}),
            "\x1b[30;47m\x1b[T\x1b[HZeile 1" + std::string(60, '-') + "\x1b[25;80H\x1b[97;41m▼");
}

TEST(Painter, RowsThatMovedAreScrolledInsideTheRowsThatMoveThenTheNewRowsWritten) {
  const std::string kLine23 = "Zeile 23 " + std::string(40, 'm');
  const std::string kLineMinus1 = "Zeile -1 " + std::string(10, 'j');
  const std::string kLine0 = "Zeile 0 " + std::string(20, 'k');
  const struct {
    const char* terminal;
    TerminalCapabilities caps;
    std::string down_one;  // the text moves up by one row: line 1 comes to row 2
    std::string up_two;    // and back by two rows: line -1 comes to row 2
  } cases[] = {
      // The incoming rows come in blank in the body's colours, set before.
      {"xterm",
       {true, true, true, true},
       "\x1b[30;47m\x1b[2;24r\x1b[S\x1b[r\x1b[24H" + kLine23,
       "\x1b[2;24r\x1b[2T\x1b[r\n" + kLineMinus1 + "\n\r" + kLine0},
      // Without bce they come in the terminal's own colours: written in full.
      {"tmux",
       {false, true, true, true},
       "\x1b[2;24r\x1b[S\x1b[r\x1b[24H\x1b[30;47m" + kLine23 + std::string(31, ' '),
       "\x1b[2;24r\x1b[2T\x1b[r\n" + kLineMinus1 + std::string(61, ' ') + "\n\r" + kLine0 +
           std::string(52, ' ')},
      // Index at the region's bottom, reverse index at its top.
      {"linux",
       {true, true, false, true},
       "\x1b[30;47m\x1b[2;24r\x1b[24H\n\x1b[r\x1b[24H" + kLine23,
       "\x1b[2;24r\n\x1bM\x1bM\x1b[r\n" + kLineMinus1 + "\n\r" + kLine0},
      // Delete at one end of the text, insert at the other: the footer stays.
      {"insert and delete line",
       {true, false, false, true},
       "\x1b[30;47m\x1b[2H\x1b[M\x1b[24H\x1b[L\r" + kLine23,
       "\x1b[A\r\x1b[2M\x1b[2H\x1b[2L\r" + kLineMinus1 + "\n\r" + kLine0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.terminal);
    TextScreen screen;
    ShowLines(screen, 0);
    Painter painter(CursorDialect::Decscusr, c.caps);
    painter.Frame(screen, kHidden, k80x25);
    std::uint64_t painted = screen.Changes();
    ShowLines(screen, 1);
    EXPECT_EQ(painter.Frame(screen, kHidden, k80x25, {1, 25}, painted), c.down_one);
    painted = screen.Changes();
    ShowLines(screen, -1);
    const std::string up_two = painter.Frame(screen, kHidden, k80x25, {1, 25}, painted);
    EXPECT_EQ(up_two, c.up_two);
  }
}

}  // namespace

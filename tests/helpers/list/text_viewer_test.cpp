// list headless: the first page, moving through the text, wrapped lines,
// tabs and glyphs on the screen, the message for a file it cannot show.
#include "helpers/list/text_viewer.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "helpers/list/text_file.h"
#include "support/frame_recorder.h"
#include "support/screen_dump.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::string>;

const Key kUp = KeyName::Up, kDown = KeyName::Down, kPageUp = KeyName::PageUp,
          kPageDown = KeyName::PageDown, kHome = KeyName::Home, kEnd = KeyName::End;
const std::string kFooter =
    "  │ ↑ ↓ Bild↑ Bild↓ Pos1 Ende: blättern  │ Suchen: / n N  │ Beenden: Esc q  │";

// A folder of its own; the working directory is `work/`, the data folder `data/`.
class ListTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zw-list-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directory(root_ / "work");
    fs::create_directory(root_ / "data");
    saved_cwd_ = fs::current_path();
    fs::current_path(root_ / "work");
  }
  void TearDown() override {
    fs::current_path(saved_cwd_);
    fs::remove_all(root_);
  }
  void Write(const fs::path& path, const std::string& text) {
    std::ofstream(root_ / path, std::ios::binary) << text;
  }
  // Runs list on `name`; the outcome of the run and the status ListFile gave.
  HeadlessConsole::Outcome List(HeadlessConsole& h, const std::string& name,
                                const ListPacing& pacing = {}) {
    return h.Run(
        [&](Console& c) { status_ = ListFile(c, name, (root_ / "data").string(), pacing); });
  }

  fs::path root_;
  fs::path saved_cwd_;
  std::optional<int> status_;
};

// The title bar as RowText gives it: the name left, the position right.
std::string Title(const std::string& name, const std::string& position) {
  return " " + name + std::string(78 - name.size() - position.size(), ' ') + position;
}

// "Zeile 01" to "Zeile 60".
std::string Numbered(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += "Zeile " + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\n";
  return text;
}

TEST_F(ListTest, FirstPageInItsFrame) {
  Write("work/probe.txt", Numbered(60));
  HeadlessConsole h;
  EXPECT_TRUE(List(h, "probe.txt").script_ran_dry);
  const TextScreen& s = h.Screen();
  EXPECT_EQ(RowText(s, 1), Title("probe.txt", "Zeilen 1-23 von 60"));
  EXPECT_EQ(RowText(s, 2), "Zeile 01");
  EXPECT_EQ(RowText(s, 24), "Zeile 23");
  EXPECT_EQ(RowText(s, 25), kFooter);
  EXPECT_EQ(RowColours(s, 1), "15/4 x80");
  for (int row = 2; row <= 24; ++row) EXPECT_EQ(RowColours(s, row), "0/7 x80") << row;
  EXPECT_EQ(RowColours(s, 25), "15/4 x80");
  EXPECT_FALSE(h.platform.LastCursor().visible);
}

TEST_F(ListTest, KeysMoveThroughTheText) {
  Write("work/probe.txt", Numbered(60));
  struct Case {
    std::vector<Key> keys;
    const char* top;     // row 2
    const char* bottom;  // row 24
  };
  const Case cases[] = {
      {{kPageDown}, "Zeile 24", "Zeile 46"},
      {{kPageDown, kPageDown}, "Zeile 38", "Zeile 60"},  // the last page stays full
      {{kPageDown, kPageDown, kPageDown}, "Zeile 38", "Zeile 60"},
      {{kEnd}, "Zeile 38", "Zeile 60"},
      {{kEnd, kHome}, "Zeile 01", "Zeile 23"},
      {{kDown, kDown}, "Zeile 03", "Zeile 25"},
      {{kEnd, kDown}, "Zeile 38", "Zeile 60"},
      {{kUp}, "Zeile 01", "Zeile 23"},
      {{kEnd, kUp}, "Zeile 37", "Zeile 59"},
      {{kEnd, kPageUp}, "Zeile 15", "Zeile 37"},
      {{kDown, kPageUp}, "Zeile 01", "Zeile 23"},
      {{Key::Character('x'), KeyName::F1, KeyName::Enter},
       "Zeile 01",
       "Zeile 23"},  // other keys change nothing
  };
  for (const Case& c : cases) {
    HeadlessConsole h;
    for (const Key& key : c.keys) h.platform.Press(key);
    List(h, "probe.txt");
    EXPECT_EQ(RowText(h.Screen(), 2), c.top) << c.keys.size();
    EXPECT_EQ(RowText(h.Screen(), 24), c.bottom) << c.keys.size();
  }
  HeadlessConsole h;
  h.platform.Press(kEnd);
  List(h, "probe.txt");
  EXPECT_EQ(RowText(h.Screen(), 1), Title("probe.txt", "Zeilen 38-60 von 60"));
}

TEST_F(ListTest, WrapsTabsAndGlyphsOnTheScreen) {
  const std::string words = "Die Regel gilt: " + std::string(60, 'w') + " und dann weiter";
  Write("work/probe.txt",
        words + "\n" + std::string(85, '9') + "\nA\tB\tC\nPreis 5 € – gut\n\xFF\n");
  HeadlessConsole h;
  List(h, "probe.txt");
  EXPECT_EQ(RowTexts(h.Screen(), 2, 9),
            (Rows{"Die Regel gilt: " + std::string(60, 'w') + " und", "dann weiter",
                  std::string(80, '9'), "99999", "A       B       C", "Preis 5 ? ? gut", "?", ""}));
  // The title counts the file's lines, not the rows they take.
  EXPECT_EQ(RowText(h.Screen(), 1), Title("probe.txt", "Zeilen 1-5 von 5"));
}

TEST_F(ListTest, EscEndsWithStatusZero) {
  Write("work/probe.txt", "kurz\n");
  HeadlessConsole h;
  h.platform.Press(KeyName::Esc);
  EXPECT_FALSE(List(h, "probe.txt").script_ran_dry);
  EXPECT_EQ(status_, 0);
}

TEST_F(ListTest, BareNamesTheDataFolderFirstThenTheWorkingDirectory) {
  Write("work/text.txt", "aus dem Arbeitsverzeichnis\n");
  HeadlessConsole from_work;
  List(from_work, "text.txt");
  EXPECT_EQ(RowText(from_work.Screen(), 2), "aus dem Arbeitsverzeichnis");

  Write("data/text.txt", "aus dem Datenordner\n");
  HeadlessConsole from_data;
  List(from_data, "text.txt");
  EXPECT_EQ(RowText(from_data.Screen(), 2), "aus dem Datenordner");

  // A name with a slash means exactly that file.
  HeadlessConsole dot_slash;
  List(dot_slash, "./text.txt");
  EXPECT_EQ(RowText(dot_slash.Screen(), 2), "aus dem Arbeitsverzeichnis");
  HeadlessConsole absolute;
  List(absolute, (root_ / "work" / "text.txt").string());
  EXPECT_EQ(RowText(absolute.Screen(), 2), "aus dem Arbeitsverzeichnis");
  fs::remove(root_ / "work" / "text.txt");
  HeadlessConsole not_in_data;
  not_in_data.platform.Type(" ");
  List(not_in_data, "./text.txt");
  EXPECT_EQ(RowText(not_in_data.Screen(), 3), "  Die Datei \"./text.txt\" wurde nicht gefunden.");
}

TEST_F(ListTest, MissingFileGetsAMessageAndAKeyThenStatusOne) {
  HeadlessConsole h;
  EXPECT_TRUE(List(h, "fehlt.txt").script_ran_dry);  // waits for the key
  const TextScreen& s = h.Screen();
  EXPECT_EQ(RowText(s, 1), " fehlt.txt");
  EXPECT_EQ(RowText(s, 3), "  Die Datei \"fehlt.txt\" wurde nicht gefunden.");
  EXPECT_EQ(RowColours(s, 3), "0/7 x1, 15/2 x45, 0/7 x34");
  EXPECT_EQ(RowText(s, 5),
            "  Gesucht in " + (root_ / "data").string() + " und im Arbeitsverzeichnis.");
  EXPECT_EQ(RowText(s, 25), "  │ Weiter: beliebige Taste  │");
  EXPECT_FALSE(status_);

  HeadlessConsole after_key;
  after_key.platform.Type(" ");
  EXPECT_FALSE(List(after_key, "fehlt.txt").script_ran_dry);
  EXPECT_EQ(status_, 1);
}

TEST_F(ListTest, DirectoryIsNoTextFile) {
  fs::create_directory(root_ / "work" / "ordner");
  HeadlessConsole h;
  h.platform.Type(" ");
  List(h, "ordner");
  EXPECT_EQ(RowText(h.Screen(), 3), "  \"ordner\" ist ein Verzeichnis, keine Textdatei.");
  EXPECT_EQ(status_, 1);
}

// A file that cannot be opened for a reason of the system's own: the
// message names that reason.
TEST_F(ListTest, AnOpenThatFailsNamesTheSystemsReason) {
  fs::create_symlink("schleife", root_ / "work" / "schleife");
  HeadlessConsole h;
  h.platform.Type(" ");
  List(h, "./schleife");
  // The name gives way to the reason where the row is too short for both.
  const std::string row = RowText(h.Screen(), 3);
  EXPECT_TRUE(row.starts_with("  Die Datei \"./")) << row;
  EXPECT_TRUE(row.ends_with("\" kann nicht gelesen werden: Too many levels of symbolic links."))
      << row;
  EXPECT_EQ(status_, 1);
}

// No descriptor left (ulimit -n): the problem carries the system's error.
TEST_F(ListTest, NoFileDescriptorLeftIsTold) {
  Write("work/text.txt", "eine Zeile\n");
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit low = saved;
  low.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  std::vector<int> taken;
  for (int fd; (fd = dup(STDIN_FILENO)) >= 0;) taken.push_back(fd);
  const int exhausted = errno;
  const OpenedText opened = FindTextFile("./text.txt", std::nullopt);
  for (int fd : taken) close(fd);
  setrlimit(RLIMIT_NOFILE, &saved);
  ASSERT_EQ(exhausted, EMFILE);
  EXPECT_EQ(opened.problem, ReadProblem::Unreadable);
  EXPECT_EQ(opened.error, EMFILE);
}

// A text with "Regel" in lines 10, 30 (as ÄRGER-REGEL, capitals) and 50.
std::string RuleText() {
  std::string text;
  for (int i = 1; i <= 60; ++i) {
    text += "Zeile " + std::string(i < 10 ? "0" : "") + std::to_string(i);
    if (i == 10) text += " eine Regel";
    if (i == 30) text += " ÄRGER-REGEL und regel";
    if (i == 50) text += " die letzte Regel";
    text += "\n";
  }
  return text;
}

void Search(HeadlessPlatform& p, std::string_view text) {
  p.Type("/").Type(text).Press(KeyName::Enter);
}

void Search(HeadlessConsole& h, std::string_view text) {
  Search(h.platform, text);
}

TEST_F(ListTest, SearchMarksTheMatchesAndTheCurrentOneInItsOwnColour) {
  Write("work/probe.txt", RuleText());
  HeadlessConsole h;
  Search(h, "regel");
  List(h, "probe.txt");
  const TextScreen& s = h.Screen();
  // The first match is in view already: the view stays.
  EXPECT_EQ(RowText(s, 2), "Zeile 01");
  EXPECT_EQ(RowText(s, 11), "Zeile 10 eine Regel");
  EXPECT_EQ(RowText(s, 1), Title("probe.txt", "Zeilen 1-23 von 60"));
  EXPECT_EQ(RowColours(s, 11), "0/7 x14, 15/5 x5, 0/7 x61");
  EXPECT_EQ(RowText(s, 25), kFooter);
  EXPECT_FALSE(h.platform.LastCursor().visible);

  // Further down every match in view is marked, the current one apart.
  HeadlessConsole next;
  Search(next, "regel");
  next.platform.Type("n");
  List(next, "probe.txt");
  EXPECT_EQ(RowText(next.Screen(), 24), "Zeile 30 ÄRGER-REGEL und regel");
  EXPECT_EQ(RowColours(next.Screen(), 24), "0/7 x15, 15/5 x5, 0/7 x5, 0/6 x5, 0/7 x50");
  EXPECT_EQ(RowColours(next.Screen(), 4), "0/7 x14, 0/6 x5, 0/7 x61");  // line 10
}

TEST_F(ListTest, NAndShiftNStepFromMatchToMatchMovingTheViewAsLittleAsNeeded) {
  Write("work/probe.txt", RuleText());
  const struct {
    std::string keys;  // after the search for "regel"
    const char* position;
    int current_row;  // the screen row of the current match
    const char* current_colours;
    const char* footer;  // empty: the keys
  } cases[] = {
      {"", "Zeilen 1-23 von 60", 11, "0/7 x14, 15/5 x5, 0/7 x61", ""},
      // Line 30 scrolls in as the last row; umlauts and capitals alike.
      {"n", "Zeilen 8-30 von 60", 24, "0/7 x15, 15/5 x5, 0/7 x5, 0/6 x5, 0/7 x50", ""},
      // The second match of the same line: the view stays.
      {"nn", "Zeilen 8-30 von 60", 24, "0/7 x15, 0/6 x5, 0/7 x5, 15/5 x5, 0/7 x50", ""},
      {"nnn", "Zeilen 28-50 von 60", 24, "0/7 x20, 15/5 x5, 0/7 x55", ""},
      {"nnnn", "Zeilen 28-50 von 60", 24, "0/7 x20, 15/5 x5, 0/7 x55", " nicht gefunden: regel"},
      {"nnN", "Zeilen 8-30 von 60", 24, "0/7 x15, 15/5 x5, 0/7 x5, 0/6 x5, 0/7 x50", ""},
      {"nnnNN", "Zeilen 28-50 von 60", 4, "0/7 x15, 15/5 x5, 0/7 x5, 0/6 x5, 0/7 x50", ""},
      // Line 10 is less than a page above: it scrolls in as the first row.
      {"nnnNNN", "Zeilen 10-32 von 60", 2, "0/7 x14, 15/5 x5, 0/7 x61", ""},
      {"N", "Zeilen 1-23 von 60", 11, "0/7 x14, 15/5 x5, 0/7 x61", " nicht gefunden: regel"},
      {"/\r", "Zeilen 8-30 von 60", 24, "0/7 x15, 15/5 x5, 0/7 x5, 0/6 x5, 0/7 x50", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    HeadlessConsole h;
    Search(h, "regel");
    h.platform.Type(c.keys);
    List(h, "probe.txt");
    EXPECT_EQ(RowText(h.Screen(), 1), Title("probe.txt", c.position));
    EXPECT_EQ(RowColours(h.Screen(), c.current_row), c.current_colours);
    EXPECT_EQ(RowText(h.Screen(), 25), *c.footer ? c.footer : kFooter);
  }
  HeadlessConsole umlaut;
  Search(umlaut, "ärger");
  List(umlaut, "probe.txt");
  EXPECT_EQ(RowText(umlaut.Screen(), 2), "Zeile 08");
  EXPECT_EQ(RowColours(umlaut.Screen(), 24), "0/7 x9, 15/5 x5, 0/7 x66");
}

// The last matches on the last page: n reaches each, then says so.
TEST_F(ListTest, NReachesTheLastMatchesOnTheLastPageThenNotFound) {
  std::string text;
  for (int i = 1; i <= 60; ++i) {
    text += "Zeile " + std::to_string(i);
    if (i == 20 || i == 45 || i == 55) text += " Regel";
    if (i == 59) text += " regel und Regel";
    text += "\n";
  }
  Write("work/probe.txt", text);
  const struct {
    std::string keys;  // after Down and the search
    int current_row;
    const char* current_colours;
    const char* footer;
  } cases[] = {
      {"", 9, "0/7 x9, 15/5 x5, 0/7 x66", ""},                      // line 45, in view at once
      {"n", 19, "0/7 x9, 15/5 x5, 0/7 x66", ""},                    // line 55
      {"nn", 23, "0/7 x9, 15/5 x5, 0/7 x5, 0/6 x5, 0/7 x56", ""},   // line 59
      {"nnn", 23, "0/7 x9, 0/6 x5, 0/7 x5, 15/5 x5, 0/7 x56", ""},  // its second
      {"nnnn", 23, "0/7 x9, 0/6 x5, 0/7 x5, 15/5 x5, 0/7 x56", " nicht gefunden: Regel"},
      {"nnnnn", 23, "0/7 x9, 0/6 x5, 0/7 x5, 15/5 x5, 0/7 x56", " nicht gefunden: Regel"},
      {"nnnnN", 23, "0/7 x9, 15/5 x5, 0/7 x5, 0/6 x5, 0/7 x56", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    HeadlessConsole h;
    h.platform.Press(kEnd);
    Search(h, "Regel");
    h.platform.Type(c.keys);
    List(h, "probe.txt");
    EXPECT_EQ(RowText(h.Screen(), 1), Title("probe.txt", "Zeilen 38-60 von 60"));
    EXPECT_EQ(RowColours(h.Screen(), c.current_row), c.current_colours);
    EXPECT_EQ(RowText(h.Screen(), 25), *c.footer ? c.footer : kFooter);
  }
}

TEST_F(ListTest, NotFoundSaysSoAndTheViewStays) {
  Write("work/probe.txt", RuleText());
  HeadlessConsole h;
  h.platform.Press(kDown);
  Search(h, "Ausnahme");
  List(h, "probe.txt");
  EXPECT_EQ(RowText(h.Screen(), 2), "Zeile 02");
  EXPECT_EQ(RowText(h.Screen(), 25), " nicht gefunden: Ausnahme");
  EXPECT_EQ(RowColours(h.Screen(), 25), "15/4 x80");

  // The next key brings the footer back.
  HeadlessConsole after;
  Search(after, "Ausnahme");
  after.platform.Press(kDown);
  List(after, "probe.txt");
  EXPECT_EQ(RowText(after.Screen(), 25), kFooter);
}

// A search that runs longer than the caller's threshold tells how far it has
// come, and Esc stops it where it is: the view stays. Every empty look for a
// key costs the virtual clock a millisecond, so 64 KB a look make the search
// of this 4.3 MB file last 34 ms; searched whole in one look, it tells nothing.
TEST_F(ListTest, EscStopsARunningSearchAndTheViewStays) {
  std::string text;
  for (int i = 1; i <= 140'000; ++i) {
    std::string number = std::to_string(i);
    text += "Zeile " + std::string(6 - number.size(), '0') + number + ": durch 3 teilbar.\n";
  }
  Write("work/gross.txt", text);
  const auto progress_frames = [](const std::vector<PresentedFrame>& frames) {
    std::vector<PresentedFrame> shown;
    for (const PresentedFrame& frame : frames)
      if (RowText(frame.screen, 25).starts_with(" Suche nach")) shown.push_back(frame);
    return shown;
  };
  const auto search = [&](const ListPacing& pacing, std::optional<double> esc_at) {
    return RecordFrames(
        [&](HeadlessPlatform& p) {
          p.Press(kPageDown);
          Search(p, "fehlt");
          if (esc_at) p.KeyAt(*esc_at, KeyName::Esc);
        },
        [&](Console& c) { ListFile(c, "gross.txt", (root_ / "data").string(), pacing); }, 0.5);
  };

  const std::vector<PresentedFrame> stopped = search({.searched_per_poll = 64u << 10,
                                                      .search_progress_after = 0.01,
                                                      .search_progress_every = 0.005},
                                                     0.02);
  const std::vector<PresentedFrame> progress = progress_frames(stopped);
  ASSERT_FALSE(progress.empty());
  EXPECT_GT(progress.front().elapsed, 0.01);
  EXPECT_EQ(RowText(progress.front().screen, 25), " Suche nach \"fehlt\": 33 %   Abbrechen: Esc");
  EXPECT_EQ(RowColours(progress.front().screen, 25), "15/4 x80");
  // Told again every 5 ms, further each time, until Esc comes at 20 ms.
  EXPECT_EQ(RowText(progress.back().screen, 25), " Suche nach \"fehlt\": 48 %   Abbrechen: Esc");
  // Esc is answered at the next look for a key.
  const auto ended = std::find_if(stopped.begin(), stopped.end(), [](const PresentedFrame& f) {
    return RowText(f.screen, 25) == " Suche abgebrochen";
  });
  ASSERT_NE(ended, stopped.end());
  EXPECT_LE(ended->elapsed, 0.0215);
  EXPECT_EQ(RowText(ended->screen, 2), "Zeile 000024: durch 3 teilbar.");
  EXPECT_EQ(RowText(stopped.back().screen, 25), " Suche abgebrochen");

  const std::vector<PresentedFrame> quick = search({.searched_per_poll = 4u << 20}, std::nullopt);
  EXPECT_TRUE(progress_frames(quick).empty());
  EXPECT_EQ(RowText(quick.back().screen, 25), " nicht gefunden: fehlt");
  EXPECT_EQ(RowText(quick.back().screen, 2), "Zeile 000024: durch 3 teilbar.");
}

TEST_F(ListTest, EscInTheSearchLineCancels) {
  Write("work/probe.txt", RuleText());
  HeadlessConsole typing;
  typing.platform.Type("/Reg");
  List(typing, "probe.txt");
  EXPECT_EQ(RowText(typing.Screen(), 25), " Suchen: Reg");
  EXPECT_TRUE(typing.platform.LastCursor().visible);

  HeadlessConsole h;
  h.platform.Type("/regel").Press(KeyName::Esc);
  List(h, "probe.txt");
  EXPECT_EQ(RowText(h.Screen(), 2), "Zeile 01");
  EXPECT_EQ(RowText(h.Screen(), 25), kFooter);
  EXPECT_EQ(RowColours(h.Screen(), 11), "0/7 x80");  // nothing marked
  EXPECT_FALSE(h.platform.LastCursor().visible);
  EXPECT_FALSE(status_);  // Esc left the search line, not list
}

TEST_F(ListTest, AMatchAcrossTheBreakOfAWrappedLineIsMarkedInBothRows) {
  // A word longer than a row breaks after 80 columns, inside "Regel".
  Write("work/probe.txt", "Anfang\n" + std::string(78, 'x') + "Regelwerk\n" + Numbered(30));
  HeadlessConsole h;
  Search(h, "REGEL");
  List(h, "probe.txt");
  const TextScreen& s = h.Screen();
  EXPECT_EQ(RowText(s, 3), std::string(78, 'x') + "Re");
  EXPECT_EQ(RowText(s, 4), "gelwerk");
  EXPECT_EQ(RowColours(s, 3), "0/7 x78, 15/5 x2");
  EXPECT_EQ(RowColours(s, 4), "15/5 x3, 0/7 x77");
  EXPECT_EQ(RowText(s, 1), Title("probe.txt", "Zeilen 1-22 von 32"));
}

// The search compares what the screen shows: tabs as blanks, characters
// without a glyph as '?', umlauts and accents in either case.
TEST_F(ListTest, SearchFindsTheTextAsItShows) {
  const struct {
    const char* line;    // line 2 of the file
    const char* query;   // typed as UTF-8
    const char* marked;  // row 3's colours afterwards, when found
  } cases[] = {
      {"Summe\tTeiler", "summe   teiler", "15/5 x14, 0/7 x66"},
      {"Summe\tTeiler", "summe\tteiler", nullptr},  // a tab is not typed into the line
      {"Preis 5 €", "5 ?", "0/7 x6, 15/5 x3, 0/7 x71"},
      {"ÜBER CAFÉ", "über café", "15/5 x9, 0/7 x71"},
      {"über café", "ÜBER CAFÉ", "15/5 x9, 0/7 x71"},
      {"Strasse", "straße", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    Write("work/probe.txt", "Anfang\n" + std::string(c.line) + "\n" + Numbered(30));
    HeadlessConsole h;
    Search(h, c.query);
    List(h, "probe.txt");
    EXPECT_EQ(RowText(h.Screen(), 2), "Anfang");
    EXPECT_EQ(RowText(h.Screen(), 25).starts_with(" nicht gefunden: "), c.marked == nullptr);
    if (c.marked) {
      EXPECT_EQ(RowColours(h.Screen(), 3), c.marked);
    }
  }
}

// list --english: the title's position, the footer, the notes and the
// messages in English, in the places of the German ones.
TEST_F(ListTest, InEnglish) {
  Write("work/probe.txt", RuleText());
  HeadlessConsole h;
  h.console.SetLanguage(Language::English);
  Search(h, "Ausnahme");
  List(h, "probe.txt");
  EXPECT_EQ(RowText(h.Screen(), 1), Title("probe.txt", "Lines 1-23 of 60"));
  EXPECT_EQ(RowText(h.Screen(), 25), " not found: Ausnahme");
  EXPECT_EQ(RowColours(h.Screen(), 25), "15/4 x80");

  HeadlessConsole paged;
  paged.console.SetLanguage(Language::English);
  paged.platform.Press(kEnd);
  List(paged, "probe.txt");
  EXPECT_EQ(RowText(paged.Screen(), 1), Title("probe.txt", "Lines 38-60 of 60"));
  EXPECT_EQ(RowText(paged.Screen(), 25),
            "  │ ↑ ↓ PgUp PgDn Home End: scroll  │ Search: / n N  │ Quit: Esc q  │");

  HeadlessConsole missing;
  missing.console.SetLanguage(Language::English);
  EXPECT_TRUE(List(missing, "fehlt.txt").script_ran_dry);
  EXPECT_EQ(RowText(missing.Screen(), 3), "  The file \"fehlt.txt\" was not found.");
  EXPECT_EQ(RowColours(missing.Screen(), 3), "0/7 x1, 15/2 x37, 0/7 x42");
  EXPECT_EQ(RowText(missing.Screen(), 5),
            "  Looked for in " + (root_ / "data").string() + " and in the working folder.");
  EXPECT_EQ(RowText(missing.Screen(), 25), "  │ Continue: any key  │");
}

TEST_F(ListTest, QEndsAsEscDoes) {
  Write("work/probe.txt", "kurz\n");
  HeadlessConsole h;
  h.platform.Type("q");
  EXPECT_FALSE(List(h, "probe.txt").script_ran_dry);
  EXPECT_EQ(status_, 0);
}

// A file far beyond what is read at once: numbered lines, the last one
// without a line end. The first screen comes before the count, End finds
// the last page from the end, and the count arrives while keys are read.
class LargeListTest : public ListTest {
 protected:
  static constexpr int kLines = 2'500'000;  // 14 bytes each: about 35 MB
  void SetUp() override {
    ListTest::SetUp();
    std::ofstream file(root_ / "work" / "gross.txt", std::ios::binary);
    std::string text;
    for (int i = 1; i <= kLines; ++i) {
      text += LineText(i);
      if (i < kLines) text += '\n';
      if (text.size() > (1 << 20) || i == kLines) {
        file << text;
        text.clear();
      }
    }
  }
  static std::string LineText(int i) {
    std::string digits = std::to_string(i);
    return "Zeile " + std::string(7 - digits.size(), '0') + digits;
  }
};

TEST_F(LargeListTest, FirstPageEndAndUpBeforeTheCountArrives) {
  const struct {
    std::vector<Key> keys;
    int top;  // the line in row 2
    std::string position;
  } cases[] = {
      {{}, 1, "Zeilen 1-23 von ..."},
      {{kEnd}, kLines - 22, "Zeilen ... von ..."},
      {{kEnd, kUp}, kLines - 23, "Zeilen ... von ..."},
      {{kDown, kPageDown}, 25, "Zeilen 25-47 von ..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position + " " + std::to_string(c.keys.size()));
    HeadlessConsole h;
    int poll = 1;
    for (const Key& key : c.keys) h.platform.KeyAtPoll(poll++, key);
    h.platform.KeyAtPoll(poll, KeyName::Esc);
    List(h, "gross.txt");
    EXPECT_EQ(status_, 0);
    EXPECT_EQ(RowText(h.Screen(), 1), Title("gross.txt", c.position));
    EXPECT_EQ(RowText(h.Screen(), 2), LineText(c.top));
    EXPECT_EQ(RowText(h.Screen(), 24), LineText(c.top + 22));
  }
}

TEST_F(LargeListTest, TheCountArrivesWhileTheViewWaits) {
  HeadlessConsole h;
  h.platform.KeyAtPoll(1, kEnd).KeyAtPoll(2, kUp);
  List(h, "gross.txt");  // the script runs dry once the count has come
  const std::string count = std::to_string(kLines);
  EXPECT_EQ(RowText(h.Screen(), 1),
            Title("gross.txt", "Zeilen " + std::to_string(kLines - 23) + "-" +
                                   std::to_string(kLines - 1) + " von " + count));
  EXPECT_EQ(RowText(h.Screen(), 24), LineText(kLines - 1));

  HeadlessConsole at_end;
  at_end.platform.KeyAtPoll(1, kEnd);
  List(at_end, "gross.txt");
  EXPECT_EQ(
      RowText(at_end.Screen(), 1),
      Title("gross.txt", "Zeilen " + std::to_string(kLines - 22) + "-" + count + " von " + count));
  EXPECT_EQ(RowText(at_end.Screen(), 24), LineText(kLines));
}

// Whatever list cannot show as text is refused at once, before any read
// could block: FIFOs, devices, sockets, files with a NUL byte near the start.
TEST_F(ListTest, OnlyRegularTextFilesAreShown) {
  ASSERT_EQ(mkfifo((root_ / "work" / "fifo").c_str(), 0600), 0);
  std::string binary = "ELF";
  binary += '\0';
  binary += "rest";
  Write("work/binary", binary);
  // A NUL beyond the first 64 KB is not looked for.
  Write("work/late-nul.txt", std::string(64 * 1024, 'a') + '\0' + "\n");
  const struct {
    std::string name;
    bool refused;
  } cases[] = {
      {"./fifo", true},   {"/dev/null", true},       {"/dev/zero", true},
      {"./binary", true}, {"./late-nul.txt", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessConsole h;
    h.platform.Type(" ");
    h.platform.Press(KeyName::Esc);
    List(h, c.name);
    if (c.refused) {
      EXPECT_EQ(RowText(h.Screen(), 3), "  Die Datei \"" + c.name + "\" ist keine Textdatei.");
      EXPECT_EQ(status_, 1);
    } else {
      EXPECT_EQ(status_, 0);
    }
  }
}

// A long name or folder is shortened in its middle: the message keeps both
// its ends and never runs past the right edge.
TEST_F(ListTest, MessagesAboutLongPathsFitTheirRows) {
  const std::string folder = "/" + std::string(90, 'o') + "/ende";
  const std::string name = folder + "/datei.txt";
  HeadlessConsole missing;
  missing.platform.Type(" ");
  missing.Run(
      [&](Console& c) { ListFile(c, "lang-" + std::string(70, 'x') + ".txt", folder, {}); });
  const std::string searched = RowText(missing.Screen(), 5);
  EXPECT_EQ(searched.size(), 79u) << searched;
  EXPECT_TRUE(searched.starts_with("  Gesucht in /ooo")) << searched;
  EXPECT_TRUE(searched.ends_with("o/ende und im Arbeitsverzeichnis.")) << searched;
  EXPECT_NE(searched.find("..."), std::string::npos) << searched;
  const std::string message = RowText(missing.Screen(), 3);
  EXPECT_TRUE(message.starts_with("  Die Datei \"lang-xxx")) << message;
  EXPECT_TRUE(message.ends_with("xxx.txt\" wurde nicht gefunden.")) << message;
  EXPECT_EQ(RowColours(missing.Screen(), 3), "0/7 x1, 15/2 x78, 0/7 x1");
}

// The user and group "nobody".
constexpr uid_t kNobody = 65534;

TEST_F(ListTest, NoPermissionMessageKeepsItsEndForALongPath) {
  fs::create_directories(root_ / "work" / std::string(60, 'd'));
  Write(fs::path("work") / std::string(60, 'd') / "geheim.txt", "x\n");
  const std::string locked = "./" + std::string(60, 'd') + "/geheim.txt";
  fs::permissions(root_ / "work" / std::string(60, 'd') / "geheim.txt", fs::perms::none);
  // In a child: whoever may read anything (root, as in CI) reads as nobody there.
  const auto list_as_a_plain_user = [&] {
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
    HeadlessConsole no_permission;
    no_permission.platform.Type(" ");
    List(no_permission, locked);
    const std::string message = RowText(no_permission.Screen(), 3);
    std::fprintf(stderr, "row 3: %s\n", message.c_str());
    std::fflush(stderr);
    _exit(message.ends_with("(keine Leserechte).") ? 0 : 1);
  };
  EXPECT_EXIT(list_as_a_plain_user(), testing::ExitedWithCode(0), "");
}

}  // namespace

namespace {

// A headless platform that changes the shown file when it hands over F12,
// so that list meets the change at that key.
class ChangingPlatform : public HeadlessPlatform {
 public:
  std::function<void()> change;
  std::vector<Key> Wait(std::optional<double> timeout_seconds) override {
    std::vector<Key> keys = HeadlessPlatform::Wait(timeout_seconds);
    for (const Key& key : keys) {
      if (key == KeyName::F12 && change) std::exchange(change, nullptr)();
    }
    return keys;
  }
};

// "alt 01" to "alt 60": lines of one length, so offsets name the same line numbers.
std::string Lines(const std::string& word, int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += word + (i < 10 ? " 0" : " ") + std::to_string(i) + "\n";
  return text;
}

TEST_F(ListTest, AChangedFileIsReadAnewAtTheNextKey) {
  const fs::path path = root_ / "work" / "probe.txt";
  const auto replace = [&](const std::string& text) {
    std::ofstream(root_ / "work" / "neu.tmp", std::ios::binary) << text;
    fs::rename(root_ / "work" / "neu.tmp", path);
  };
  // The same file written over at its size, a second later: only the time
  // it was written tells the change.
  const auto rewrite = [&](const std::string& text) {
    const fs::file_time_type written = fs::last_write_time(path);
    std::ofstream(path, std::ios::binary) << text;
    fs::last_write_time(path, written + std::chrono::seconds(1));
  };
  const struct {
    const char* change;
    std::function<void()> act;
    std::string keys;  // after the change
    const char* position;
    const char* first;  // row 2
    const char* footer;
  } cases[] = {
      {"emptied", [&] { fs::resize_file(path, 0); }, "", "leer", "", " Datei geändert"},
      {"emptied", [&] { fs::resize_file(path, 0); }, "\x1b[F\x1b[5~", "leer", "", nullptr},
      {"emptied", [&] { fs::resize_file(path, 0); }, "/alt\r", "leer", "", " nicht gefunden: alt"},
      // The top line (38) is gone: the last page.
      {"cut", [&] { fs::resize_file(path, 30 * 7); }, "", "Zeilen 8-30 von 30", "alt 08",
       " Datei geändert"},
      {"cut", [&] { fs::resize_file(path, 30 * 7); }, "\x1b[F", "Zeilen 8-30 von 30", "alt 08",
       nullptr},
      {"cut", [&] { fs::resize_file(path, 30 * 7); }, "\x1b[5~", "Zeilen 1-23 von 30", "alt 01",
       nullptr},
      {"cut", [&] { fs::resize_file(path, 30 * 7); }, "/alt 25\r", "Zeilen 8-30 von 30", "alt 08",
       nullptr},
      {"cut", [&] { fs::resize_file(path, 30 * 7); }, "/alt 45\r", "Zeilen 8-30 von 30", "alt 08",
       " nicht gefunden: alt 45"},
      // The top line stays where it still is.
      {"grown", [&] { std::ofstream(path, std::ios::app) << Lines("neu", 61, 100); }, "",
       "Zeilen 38-60 von 100", "alt 38", " Datei geändert"},
      {"grown", [&] { std::ofstream(path, std::ios::app) << Lines("neu", 61, 100); }, "\x1b[F",
       "Zeilen 78-100 von 100", "neu 78", nullptr},
      {"grown", [&] { std::ofstream(path, std::ios::app) << Lines("neu", 61, 100); }, "\x1b[5~",
       "Zeilen 15-37 von 100", "alt 15", nullptr},
      {"grown", [&] { std::ofstream(path, std::ios::app) << Lines("neu", 61, 100); }, "/neu\r",
       "Zeilen 39-61 von 100", "alt 39", nullptr},
      {"replaced", [&] { replace(Lines("neu", 1, 50)); }, "", "Zeilen 28-50 von 50", "neu 28",
       " Datei geändert"},
      {"replaced", [&] { replace(Lines("neu", 1, 50)); }, "\x1b[F", "Zeilen 28-50 von 50", "neu 28",
       nullptr},
      {"replaced", [&] { replace(Lines("neu", 1, 50)); }, "\x1b[5~", "Zeilen 5-27 von 50", "neu 05",
       nullptr},
      {"replaced", [&] { replace(Lines("neu", 1, 50)); }, "/alt\r", "Zeilen 28-50 von 50", "neu 28",
       " nicht gefunden: alt"},
      {"replaced", [&] { replace(Lines("neu", 1, 70)); }, "/neu 40\r", "Zeilen 38-60 von 70",
       "neu 38", nullptr},
      {"rewritten", [&] { rewrite(Lines("neu", 1, 60)); }, "", "Zeilen 38-60 von 60", "neu 38",
       " Datei geändert"},
      {"rewritten", [&] { rewrite(Lines("neu", 1, 60)); }, "/alt\r", "Zeilen 38-60 von 60",
       "neu 38", " nicht gefunden: alt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.change) + " " + c.keys);
    Write("work/probe.txt", Lines("alt", 1, 60));
    ChangingPlatform platform;
    Console console(platform);
    platform.change = c.act;
    platform.Press(kEnd).Press(KeyName::F12).Bytes(c.keys);
    try {
      ListFile(console, "probe.txt", (root_ / "data").string(), {});
    } catch (const HeadlessPlatform::ScriptExhausted&) {
    }
    const TextScreen& s = console.Screen();
    EXPECT_EQ(RowText(s, 1), Title("probe.txt", c.position));
    EXPECT_EQ(RowText(s, 2), c.first);
    EXPECT_EQ(RowText(s, 25), c.footer ? c.footer : kFooter);
    // Nothing of the old text is left where the new one ends.
    for (int row = 2; row <= 24; ++row) {
      if (std::string(c.change) != "cut" && std::string(c.change) != "grown") {
        EXPECT_FALSE(RowText(s, row).starts_with("alt")) << row;
      }
    }
  }
}

// A file written over with what is no text (NUL bytes, at its size) is not
// shown any more: list says so as it does at the start, and ends after a key.
TEST_F(ListTest, AFileThatBecameNoTextIsToldAndListEnds) {
  const fs::path path = root_ / "work" / "probe.txt";
  Write("work/probe.txt", Lines("alt", 1, 60));
  ChangingPlatform platform;
  Console console(platform);
  const auto to_nul_bytes = [&] {
    const fs::file_time_type written = fs::last_write_time(path);
    std::ofstream(path, std::ios::binary) << std::string(60 * 7, '\0');
    fs::last_write_time(path, written + std::chrono::seconds(1));
  };
  platform.change = to_nul_bytes;
  platform.Press(kEnd).Press(KeyName::F12);
  std::optional<int> status;
  try {
    status = ListFile(console, "probe.txt", (root_ / "data").string(), {});
  } catch (const HeadlessPlatform::ScriptExhausted&) {
  }
  const TextScreen& s = console.Screen();
  EXPECT_FALSE(status);  // waits for the key
  EXPECT_EQ(RowText(s, 1), " probe.txt");
  EXPECT_EQ(RowText(s, 2), "");
  EXPECT_EQ(RowText(s, 3), "  Die Datei \"probe.txt\" ist keine Textdatei.");
  EXPECT_EQ(RowText(s, 25), "  │ Weiter: beliebige Taste  │");

  Write("work/probe.txt", Lines("alt", 1, 60));
  platform.change = to_nul_bytes;
  platform.Press(kEnd).Press(KeyName::F12).Type(" ");
  EXPECT_EQ(ListFile(console, "probe.txt", (root_ / "data").string(), {}), 1);
}

}  // namespace

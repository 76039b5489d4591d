// list headless: the first page, moving through the text, wrapped lines,
// tabs and glyphs on the screen, the message for a file it cannot show.
#include "helpers/list/text_viewer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "helpers/list/text_file.h"
#include "support/screen_dump.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::string>;

const Key kUp = KeyName::Up, kDown = KeyName::Down, kPageUp = KeyName::PageUp,
          kPageDown = KeyName::PageDown, kHome = KeyName::Home, kEnd = KeyName::End;
const std::string kFooter = "  │ ↑ ↓ Bild↑ Bild↓ Pos1 Ende: blättern  │ Beenden: Esc  │";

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
  HeadlessConsole::Outcome List(HeadlessConsole& h, const std::string& name) {
    return h.Run([&](Console& c) { status_ = ListFile(c, name, (root_ / "data").string()); });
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
      {{Key::Character('x'), KeyName::F1, KeyName::Enter}, "Zeile 01", "Zeile 23"},  // other keys change nothing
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
  EXPECT_EQ(RowText(h.Screen(), 1), Title("probe.txt", "Zeilen 1-7 von 7"));
}

TEST_F(ListTest, EscEndsWithStatusZero) {
  Write("work/probe.txt", "kurz\n");
  HeadlessConsole h;
  h.platform.Press(KeyName::Esc);
  EXPECT_FALSE(List(h, "probe.txt").script_ran_dry);
  EXPECT_EQ(status_, 0);
}

TEST_F(ListTest, RelativeNamesTheWorkingDirectoryFirstThenTheDataFolder) {
  Write("data/text.txt", "aus dem Datenordner\n");
  HeadlessConsole from_data;
  List(from_data, "text.txt");
  EXPECT_EQ(RowText(from_data.Screen(), 2), "aus dem Datenordner");

  Write("work/text.txt", "aus dem Arbeitsverzeichnis\n");
  HeadlessConsole from_work;
  List(from_work, "text.txt");
  EXPECT_EQ(RowText(from_work.Screen(), 2), "aus dem Arbeitsverzeichnis");

  HeadlessConsole absolute;
  List(absolute, (root_ / "data" / "text.txt").string());
  EXPECT_EQ(RowText(absolute.Screen(), 2), "aus dem Datenordner");
}

TEST_F(ListTest, MissingFileGetsAMessageAndAKeyThenStatusOne) {
  HeadlessConsole h;
  EXPECT_TRUE(List(h, "fehlt.txt").script_ran_dry);  // waits for the key
  const TextScreen& s = h.Screen();
  EXPECT_EQ(RowText(s, 1), " fehlt.txt");
  EXPECT_EQ(RowText(s, 3), "  Die Datei \"fehlt.txt\" wurde nicht gefunden.");
  EXPECT_EQ(RowColours(s, 3), "0/7 x1, 15/2 x45, 0/7 x34");
  EXPECT_EQ(RowText(s, 5),
            "  Gesucht im Arbeitsverzeichnis und in " + (root_ / "data").string() + ".");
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

TEST_F(ListTest, FileOverTheLimitIsRefusedNamingTheLimit) {
  {
    std::ofstream file(root_ / "work" / "gross.txt", std::ios::binary);
    const std::string line(1023, 'x');
    for (std::size_t written = 0; written <= kMaxTextBytes; written += 1024) file << line << '\n';
  }
  HeadlessConsole h;
  h.platform.Type(" ");
  List(h, "gross.txt");
  EXPECT_EQ(RowText(h.Screen(), 3), "  Die Datei \"gross.txt\" ist zu groß (mehr als 32 MB).");
  EXPECT_EQ(status_, 1);
}

}  // namespace

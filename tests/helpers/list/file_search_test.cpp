// The search on the bytes finds what a line-by-line search of the display
// lines finds (the way list searched before): the same lines, columns and
// line numbers, forwards and backwards, on a table of files.
#include "helpers/list/file_search.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "helpers/list/byte_scan.h"
#include "helpers/list/line_count.h"

namespace {

namespace fs = std::filesystem;

// One hit, in the form that three ways of searching share, so that their lists can be compared
// whole. LineByLine gives the expected list by matching the text of each display line; Forwards
// and Backwards chain FileSearch objects, each one starting where the last hit left off, and add
// up the file line numbers from lines_passed. All three keep at most one hit for a display line
// and list the hits in file order. The first test runs them over every pairing of text and query,
// the other two check the anchor and the byte scans by themselves.
struct Found {
  // The offset at which the display line starts, not a count of lines.
  std::uint64_t line;
  std::size_t column;
  std::uint64_t number;  // the file line's number from 0
  bool operator==(const Found&) const = default;
};

// Every line with a match, one line at a time through LineMatcher: the
// first match of each line, or the last one for `last`.
std::vector<Found> LineByLine(const TextLines& lines, const std::string& folded, bool last) {
  std::vector<Found> found;
  LineMatcher matcher(folded);
  std::uint64_t number = 0;
  for (std::uint64_t at = 0; lines.HasLine(at);) {
    // An overlong file line is read as several display lines; the later pieces keep the number of
    // the first. Offset 0 is left out because the first line has number 0.
    if (at > 0 && !lines.Continues(at)) ++number;
    const TextLines::Line line = lines.At(at);
    if (const auto column = last ? matcher.Last(line.text) : matcher.First(line.text)) {
      found.push_back({at, *column, number});
    }
    at = line.next;
  }
  return found;
}

std::vector<Found> Forwards(const TextLines& lines, const std::string& folded) {
  std::vector<Found> found;
  std::uint64_t from = 0, number = 0;
  for (;;) {
    FileSearch search(lines, folded, FileSearch::Direction::Forwards, from);
    // Slices of 100 make the search stop and resume many times; the hits must not depend on where
    // it stops.
    while (search.Step(100) == FileSearch::State::Running) {
    }
    if (search.Current() == FileSearch::State::Missing) return found;
    const FileSearch::Match& m = search.Found();
    number += m.lines_passed;
    found.push_back({m.line, m.column, number});
    // Going on behind the whole display line leaves out its other matches: "Regel regel REGEL"
    // gives one entry, for the first.
    from = lines.At(m.line).next;
    if (!lines.HasLine(from)) return found;
    // lines_passed counts from the start of the search, so the step from the hit to the next line
    // is added here, unless that is a piece of the same file line.
    if (!lines.Continues(from)) ++number;
  }
}

std::vector<Found> Backwards(const TextLines& lines, const std::string& folded,
                             std::uint64_t line_count) {
  std::vector<Found> found;
  std::uint64_t from = lines.File().Size();
  // Numbers start at 0, so a line at the end of the file would have the number line_count. For
  // "regel" in the 4 lines of the ASCII text the hits are 4 - 2 = 2 and then 2 - 2 = 0.
  std::uint64_t number = line_count;  // the number of a line at the end
  for (;;) {
    FileSearch search(lines, folded, FileSearch::Direction::Backwards, from);
    while (search.Step(std::size_t{3} << 20) == FileSearch::State::Running) {
    }
    if (search.Current() == FileSearch::State::Missing) return found;
    const FileSearch::Match& m = search.Found();
    number -= m.lines_passed;
    // Hits come last to first; putting each in front restores file order for the comparison.
    found.insert(found.begin(), {m.line, m.column, number});
    // The start is exclusive backwards: the next search covers only what lies before this line, so
    // the same hit can't come again.
    from = m.line;
    if (from == 0) return found;
  }
}

TEST(FileSearch, FindsWhatALineByLineSearchFinds) {
  const std::string wide = std::string(90, 'w') + " Regel " + std::string(100, 'v');
  // REGEL lies more than kLongestLine into its line, so it is found in a later piece, not in the
  // one that opens the line.
  const std::string huge = std::string(kLongestLine + 5000, 'h') + "REGEL" + std::string(300, 'h');
  const struct {
    const char* name;
    std::string text;
  } files[] = {
      {"ASCII", "eine Regel\nkeine\nRegel regel REGEL\nrege l\n"},
      {"umlauts", "Ärger über Öl\närger ÜBER öl\nAERGER\n"},
      {"tabs", "Summe\tTeiler\nSumme   Teiler\n\tregel\n"},
      {"wider than the window", wide + "\n" + wide + wide + "\nkurz\n"},
      {"CR LF and a mark", "\xEF\xBB\xBFRegel\r\nzwei\r\nregel\r\n\r\n"},
      {"no glyph, broken UTF-8", "Preis 5 €\nab\xC3(c regel\n\xFFregel\n"},
      {"a line over 1 MB", "regel\n" + huge + "\nregel\n" + huge},
      {"many short lines",
       [] {
         std::string text;
         // One line in 997 matches, from 0 to 39880: 41 hits far apart among 40000 lines.
         for (int i = 0; i < 40000; ++i) text += (i % 997 == 0 ? "Zeile Regel\n" : "Zeile\n");
         return text;
       }()},
  };
  // Queries match what is displayed: "5 ?" finds "5 €", as the euro sign has no glyph, and the
  // three blanks of "summe   teiler" find a tab that fills columns 6 to 8.
  const std::vector<std::string> queries = {"regel", "REGEL", "ärger", "über öl", "summe   teiler",
                                            "5 ?",   "?",     " ",     "l\n",     "hhhhregel",
                                            "fehlt"};
  // The process number keeps test runs going on at the same time from overwriting each other's
  // file.
  const fs::path path = fs::temp_directory_path() / ("zw-search-" + std::to_string(getpid()));
  for (const auto& f : files) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << f.text;
    OpenedText opened = OpenTextFile(path.string());
    ASSERT_EQ(opened.problem, ReadProblem::None) << f.name;
    const TextLines lines(*opened.file);
    LineCount count(*opened.file, lines.TextBegin());
    count.Step(std::size_t{1} << 30);
    for (const std::string& query : queries) {
      SCOPED_TRACE(std::string(f.name) + ": " + query);
      // Conversion to code page 437 comes before folding, since the display lines are in that code
      // page too.
      const std::string folded = FoldCase(Utf8ToCp437(query));
      const std::vector<Found> expected = LineByLine(lines, folded, false);
      EXPECT_EQ(Forwards(lines, folded), expected);
      // Backwards meets the last match of a line first, so it is held against the list of last
      // matches.
      EXPECT_EQ(Backwards(lines, folded, count.Lines()), LineByLine(lines, folded, true));
    }
  }
  fs::remove(path);
}

TEST(FileSearch, AnchorIsTheLongestRunShownOnlyByItsOwnBytes) {
  EXPECT_EQ(SearchAnchor("regel"), "regel");
  // The query goes in as code page 437 and the anchor comes out as UTF-8, the bytes of the file: ä
  // is one byte before and two after.
  EXPECT_EQ(SearchAnchor(FoldCase(Utf8ToCp437("Ärger"))), "\xC3\xA4rger");
  EXPECT_EQ(SearchAnchor("ab cdef?gh"), "cdef");  // blanks and '?' also show tabs and the unknown
  EXPECT_EQ(SearchAnchor(" ? "), "");
  // ß also shows U+03B2 (beta).
  EXPECT_EQ(SearchAnchor(Utf8ToCp437("straße")), "stra");
}

TEST(ByteScan, CountsLineEndsAndFindsFoldedBytes) {
  std::string text(1000, 'a');
  // Line ends at 0, 7, ... 994 make 143. The part below covers bytes 1 to 13 and holds just the
  // one at 7.
  for (std::size_t i = 0; i < text.size(); i += 7) text[i] = '\n';
  EXPECT_EQ(CountLineEnds(text), 143u);
  EXPECT_EQ(CountLineEnds(std::string_view(text).substr(1, 13)), 1u);
  EXPECT_EQ(CountLineEnds(std::string(9, '\n')), 9u);
  // Near misses of the line end 0x0A: the same byte with the high bit set, and its neighbours on
  // both sides.
  EXPECT_EQ(CountLineEnds("\x8A\x0B\x09\xFF"), 0u);
  const FoldedBytes regel("regel");
  EXPECT_EQ(regel.Find("eine REGEL und"), 5u);
  // The start 6 is past the R of REGEL, so the next hit counts; its position is still measured
  // from the start of the text.
  EXPECT_EQ(regel.Find("eine REGEL und regel", 6), 15u);
  EXPECT_EQ(regel.Find("rege"), std::string_view::npos);
  // Folding reaches into the two bytes of an umlaut: Ä ends in 0x84, ä in 0xA4.
  EXPECT_EQ(FoldedBytes("\xC3\xA4").Find("x\xC3\x84"), 1u);
}

}  // namespace

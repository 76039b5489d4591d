// Reading a file's lines by offset, forwards and backwards, and counting
// the file's lines in slices: the pieces of an overlong line read as one.
#include "helpers/list/text_lines.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "helpers/list/line_count.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::pair<std::uint64_t, std::string>>;  // offset, text

// The longest run without a line end that is read in one go before a split becomes possible; the
// cases below are built around it. Each case is written to a file in a temporary folder and walked
// from both ends, once by following next and once through Last and Before. Both walks must give
// the same offsets and texts. The number of file lines is then checked twice, by leaving out the
// pieces that continue a line and by LineCount in slices of different size.
constexpr std::size_t kLong = kLongestLine;

class TextLinesTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zw-lines-XXXXXX").string();
    // mkdtemp writes the real name over the X's in the string, so the folder can be taken from it
    // only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  // Each call overwrites the same file, so a TextFile from an earlier call should be gone by then;
  // the loop below keeps it for one case only.
  TextFile Open(const std::string& contents) {
    const fs::path path = folder_ / "text";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
    OpenedText opened = OpenTextFile(path.string());
    EXPECT_EQ(opened.problem, ReadProblem::None);
    return std::move(*opened.file);
  }
  fs::path folder_;
};

Lines Forwards(const TextLines& lines) {
  Lines seen;
  for (std::uint64_t at = 0; lines.HasLine(at);) {
    TextLines::Line line = lines.At(at);
    seen.emplace_back(at, std::move(line.text));
    at = line.next;
  }
  return seen;
}

Lines Backwards(const TextLines& lines) {
  Lines seen;
  // A text without lines, empty or just a byte order mark, has no last line to start from.
  if (!lines.HasLine(0)) return seen;
  // The loop has no condition because the line at offset 0 must still be taken; the break then
  // keeps Before from being asked for a line ahead of the first.
  for (std::uint64_t at = lines.Last();; at = lines.Before(at)) {
    seen.emplace(seen.begin(), at, lines.At(at).text);
    if (at == 0) break;
  }
  return seen;
}

TEST_F(TextLinesTest, LinesForwardsBackwardsAndTheirCountAgree) {
  const std::string x(kLong, 'x');
  // In "a\n" + x + x the long line starts at 2. At kLong it is only kLong - 2 long, so the split
  // waits until 2 * kLong and leaves "xx". In the last case b starts exactly at kLong, 2 + (kLong
  // - 3) + 1, yet follows a line end and so is a line of its own.
  const struct {
    const char* name;
    std::string contents;
    Lines lines;
    // Lines as the file has them: the pieces of an overlong line count once, so this can be less
    // than the size of lines.
    std::uint64_t file_lines;
  } cases[] = {
      {"empty", "", {}, 0},
      {"only a byte order mark", "\xEF\xBB\xBF", {}, 0},
      {"mark, CR LF, no last line end", "\xEF\xBB\xBFone\r\ntwo", {{0, "one"}, {8, "two"}}, 2},
      {"empty lines, last line end", "\n\na\n", {{0, ""}, {1, ""}, {2, "a"}}, 3},
      // Split at each multiple that follows a whole kLongestLine without a line end.
      {"one long line", x + x + "yz", {{0, x}, {kLong, x}, {2 * kLong, "yz"}}, 1},
      {"a line end just at the split", x + "\nz", {{0, x}, {kLong + 1, "z"}}, 2},
      // The split comes a whole kLongestLine into the line at the earliest.
      {"long line after a short one",
       "a\n" + x + x,
       {{0, "a"}, {2, x + x.substr(2)}, {2 * kLong, "xx"}},
       2},
      {"long line ending just before a split",
       "a\n" + std::string(kLong - 3, 'x') + "\nb",
       {{0, "a"}, {2, std::string(kLong - 3, 'x')}, {kLong, "b"}},
       3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TextFile file = Open(c.contents);
    const TextLines lines(file);
    const Lines forwards = Forwards(lines);
    // Stops here on a different size, as the loop indexes both lists with the same i.
    ASSERT_EQ(forwards.size(), c.lines.size());
    for (std::size_t i = 0; i < forwards.size(); ++i) {
      EXPECT_EQ(forwards[i].first, c.lines[i].first) << i;
      EXPECT_EQ(forwards[i].second.size(), c.lines[i].second.size()) << i;
      // EXPECT_TRUE keeps texts of kLongestLine and more out of the failure message, which
      // EXPECT_EQ would print.
      EXPECT_TRUE(forwards[i].second == c.lines[i].second) << i;
    }
    EXPECT_TRUE(Backwards(lines) == forwards);

    std::uint64_t starts = 0;
    for (const auto& line : forwards) starts += lines.Continues(line.first) ? 0 : 1;
    EXPECT_EQ(starts, c.file_lines);
    // The count must not depend on the slices, from the smallest possible up to 3 << 20.
    for (const std::size_t slice : {std::size_t{1}, std::size_t{3} << 20}) {
      LineCount count(file, lines.TextBegin());
      while (!count.Done()) count.Step(slice);
      EXPECT_EQ(count.Lines(), c.file_lines) << slice;
    }
  }
}

}  // namespace

/*
 * Moves pos_ from the start offset towards one end of the text until a line matches or the text
 * runs out. Each slice reads a block, lets the byte search name candidate lines and has Verify
 * settle them with the real matcher; where a block cannot be used, a single line is fetched
 * through TextLines instead. passed_ is kept in step with pos_, so a match can tell how many file
 * lines lie between. The step methods return the bytes they moved over, or 0 once they have set a
 * final state.
 */
#include "helpers/list/file_search.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "console/utf8.h"

namespace {

// A block holds whole lines only, and a line shorter than kLongestLine is
// never split, so a block of at most kLongestLine bytes is cut at line ends.
constexpr std::size_t kBlockBytes = kLongestLine;

// How many Unicode characters show as each code page 437 byte. All that
// have a glyph lie in the Basic Multilingual Plane.
const std::array<int, 256>& ReadingsPerByte() {
  // Built on the first call and kept, since it walks the whole plane.
  static const std::array<int, 256> readings = [] {
    std::array<int, 256> count{};
    for (char32_t u = 0x20; u < 0x10000; ++u) {
      if (u == 0x7F || (u >= 0xD800 && u <= 0xDFFF)) continue;
      if (const std::optional<std::uint8_t> byte = UnicodeToCp437(u)) ++count[*byte];
    }
    return count;
  }();
  return readings;
}

// The character's UTF-8 form folded under FoldByte, when every character
// that folds to it shows as exactly one Unicode character, so that a line
// showing it holds these bytes.
std::optional<std::string> AnchorBytes(unsigned char folded) {
  // A tab shows as blanks, and characters without a code page byte show as '?', so neither tells
  // which bytes the file holds.
  if (folded == ' ' || folded == '?' || folded < 0x20) return std::nullopt;
  std::optional<std::string> bytes;
  for (int b = 0x20; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    if (static_cast<unsigned char>(FoldCase(one)[0]) != folded) continue;
    // With a second reading, a line could show this character while holding other bytes, and the
    // byte search would miss it.
    if (ReadingsPerByte()[static_cast<std::size_t>(b)] != 1) return std::nullopt;
    std::string utf8;
    AppendUtf8(utf8, Cp437ToUnicode(static_cast<std::uint8_t>(b)));
    for (char& c : utf8) c = static_cast<char>(FoldByte(static_cast<unsigned char>(c)));
    // Both cases must end in the same bytes. Ä is C3 84 and ä is C3 A4; FoldByte turns 84 into A4,
    // so the two agree.
    if (bytes && *bytes != utf8) return std::nullopt;
    bytes = utf8;
  }
  return bytes;
}

std::string_view WithoutCr(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

}  // namespace

std::string SearchAnchor(std::string_view folded_query) {
  std::string best, run;
  for (const char c : folded_query) {
    if (const std::optional<std::string> bytes = AnchorBytes(static_cast<unsigned char>(c))) {
      run += *bytes;
      // Length is measured in bytes, and of equally long runs the first stays. A character without
      // an anchor ends the run, because the bytes at its place are unknown: if all its letters
      // qualify, "ab?cde" gives "cde".
      if (run.size() > best.size()) best = run;
    } else {
      run.clear();
    }
  }
  return best;
}

// `lines` is kept by reference and must outlive the search. Without an anchor block_ stays empty,
// which sends each step down the path for single lines.
FileSearch::FileSearch(const TextLines& lines, std::string folded_query, Direction direction,
                       std::uint64_t from)
    : lines_(lines), matcher_(folded_query), direction_(direction), from_(from), pos_(from) {
  if (folded_query.empty()) state_ = State::Missing;
  if (const std::string anchor = SearchAnchor(folded_query); !anchor.empty()) {
    anchor_.emplace(anchor);
    block_.resize(kBlockBytes);
  }
}

double FileSearch::Progress() const {
  // The share of the way from from_ to the end that pos_ has covered: from 200 in a file of 1000,
  // position 600 gives 400 / 800 = 0.5. An empty way counts as done, which also avoids dividing by
  // zero.
  if (direction_ == Direction::Forwards) {
    const std::uint64_t size = lines_.File().Size();
    return size > from_ ? static_cast<double>(pos_ - from_) / static_cast<double>(size - from_) : 1;
  }
  return from_ > 0 ? static_cast<double>(from_ - pos_) / static_cast<double>(from_) : 1;
}

// Takes the match nearest to where the search came from: the first in the line forwards, the last
// backwards. passed_ must already be right for this line, as it is stored in the match.
bool FileSearch::Verify(std::uint64_t line, std::string_view text, bool last) {
  const std::optional<std::size_t> column = last ? matcher_.Last(text) : matcher_.First(text);
  if (!column) return false;
  match_ = {Named(line), *column, passed_};
  state_ = State::Found;
  return true;
}

FileSearch::State FileSearch::Step(std::size_t bytes) {
  std::size_t budget = std::max<std::size_t>(bytes, 1);
  while (state_ == State::Running) {
    const std::size_t done =
        direction_ == Direction::Forwards ? StepForwards(budget) : StepBackwards(budget);
    // A slice may overrun the budget, so this test comes before the unsigned subtraction.
    if (done >= budget) break;
    budget -= done;
  }
  return state_;
}

std::size_t FileSearch::StepForwards(std::size_t budget) {
  const TextFile& file = lines_.File();
  pos_ = std::max(pos_, lines_.TextBegin());
  if (pos_ >= file.Size()) {
    state_ = State::Missing;
    return 0;
  }
  // Reads at least 64 KiB even for a small budget, but no more than the block holds.
  const std::size_t want = std::min(block_.size(), std::max<std::size_t>(budget, 64u << 10));
  const std::size_t got = anchor_ ? file.ReadAt(pos_, block_.data(), want) : 0;
  const std::string_view read(block_.data(), got);
  const std::size_t last_end = read.rfind('\n');
  if (last_end == std::string_view::npos) {
    // No whole line here (or nothing to search quickly for): one line as
    // the viewer reads it.
    const TextLines::Line line = lines_.At(pos_);
    const std::uint64_t at = pos_;
    if (Verify(at, line.text, false)) return 0;
    if (line.next <= pos_) {
      state_ = State::Missing;  // the file became shorter
      return 0;
    }
    // The pieces of an overlong line count as one file line, so only the last piece adds to
    // passed_.
    passed_ += lines_.Continues(line.next) ? 0 : 1;
    pos_ = line.next;
    return static_cast<std::size_t>(line.next - at);
  }
  const std::string_view block = read.substr(0, last_end + 1);
  for (std::size_t from = 0;;) {
    const std::size_t candidate = anchor_->Find(block, from);
    if (candidate == std::string_view::npos) break;
    const std::size_t before = block.substr(0, candidate).rfind('\n');
    const std::size_t start = before == std::string_view::npos ? 0 : before + 1;
    const std::size_t end = block.find('\n', candidate);
    passed_ += CountLineEnds(block.substr(from, start - from));
    if (Verify(pos_ + start, WithoutCr(block.substr(start, end - start)), false)) return 0;
    // The line did not match after all. It is counted as passed, and the next slice starts right
    // after its line end.
    ++passed_;
    from = end + 1;
    if (from >= block.size()) {
      pos_ += block.size();
      return block.size();
    }
    // What lies before `from` is counted; go on from there.
    pos_ += from;
    return from;
  }
  passed_ += CountLineEnds(block);
  pos_ += block.size();
  return block.size();
}

std::size_t FileSearch::StepBackwards(std::size_t budget) {
  const TextFile& file = lines_.File();
  const std::uint64_t begin = lines_.TextBegin();
  if (pos_ <= begin) {
    state_ = State::Missing;
    return 0;
  }
  std::string_view region;
  std::uint64_t region_start = 0;
  // A block must end where a file line ends. If pos_ is inside a split line, or the bytes before
  // it lack a line end, the fallback below takes one line.
  if (anchor_ && !lines_.Continues(pos_)) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(
        {block_.size(), std::max<std::size_t>(budget, 64u << 10), pos_ - begin}));
    const std::uint64_t start = pos_ - want;
    const std::size_t got = file.ReadAt(start, block_.data(), want);
    std::string_view read(block_.data(), got);
    if (got == want && read.ends_with('\n')) {
      std::size_t skip = 0;
      // The first line may have begun before the block, so it is dropped and read again with the
      // next slice. If nothing else is left, the region is empty and the fallback runs.
      if (start > begin) {
        const std::size_t first_end = read.find('\n');
        skip = first_end + 1;
      }
      region = read.substr(skip);
      region_start = start + skip;
    }
  }
  if (region.empty()) {
    // One line as the viewer reads it.
    const std::uint64_t line = lines_.Before(pos_);
    passed_ += lines_.Continues(pos_) ? 0 : 1;
    const std::uint64_t end = pos_;
    pos_ = line;
    if (Verify(line, lines_.At(line).text, true)) return 0;
    return static_cast<std::size_t>(end - line);
  }
  // The lines in the region that may hold a match, the last one tried first.
  std::vector<std::size_t> starts;
  for (std::size_t from = 0;;) {
    const std::size_t candidate = anchor_->Find(region, from);
    if (candidate == std::string_view::npos) break;
    const std::size_t before = region.substr(0, candidate).rfind('\n');
    starts.push_back(before == std::string_view::npos ? 0 : before + 1);
    // Goes on after the line end, so a line with several candidates is listed once. The region
    // ends with '\n', so one is always found.
    from = region.find('\n', candidate) + 1;
  }
  for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
    const std::size_t start = *it;
    const std::size_t end = region.find('\n', start);
    // Verify stores passed_, so it is set for this line on trial: its own line end and those after
    // it in the region. A failed line puts the old value back, and the whole region is counted
    // once at the end.
    const std::uint64_t keep = passed_;
    passed_ += CountLineEnds(region.substr(start));
    if (Verify(region_start + start, WithoutCr(region.substr(start, end - start)), true)) {
      pos_ = region_start + start;
      return 0;
    }
    passed_ = keep;
  }
  passed_ += CountLineEnds(region);
  pos_ = region_start;
  return region.size();
}

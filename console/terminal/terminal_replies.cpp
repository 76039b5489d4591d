#include "console/terminal/terminal_replies.h"

#include <algorithm>

namespace {

constexpr char kEsc = '\x1b';
constexpr std::string_view kColourIntro = "\x1b]12;";
constexpr std::string_view kStatusIntro = "$r";  // after ESC P and the validity digit
constexpr std::string_view kAttributesIntro = "\x1b[?";
// Longer answers are no answers of ours: their bytes go on as keys.
constexpr std::size_t kLongestColour = 64;
constexpr std::size_t kLongestStatus = 16;
constexpr std::size_t kLongestAttributes = 64;

enum class Match { kNo, kPrefix, kWhole };

// Whether `text` begins with `literal`, or `text` ends inside it.
Match Literal(std::string_view text, std::string_view literal) {
  const std::size_t n = std::min(text.size(), literal.size());
  if (text.substr(0, n) != literal.substr(0, n)) return Match::kNo;
  return text.size() <= literal.size() ? Match::kPrefix : Match::kWhole;
}

// A string's body up to its terminator: ST (ESC \), or BEL where `bel` ends it too.
Match StringBody(std::string_view body, bool bel, std::size_t longest) {
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    const bool last = i + 1 == body.size();
    if (c == '\a' && bel) return last ? Match::kWhole : Match::kNo;
    if (c == kEsc) {
      if (last) return Match::kPrefix;
      return body[i + 1] == '\\' && i + 2 == body.size() ? Match::kWhole : Match::kNo;
    }
    if (c < 0x20 || c > 0x7E || i >= longest) return Match::kNo;
  }
  return Match::kPrefix;
}

bool Digit(char c) {
  return c >= '0' && c <= '9';
}

// OSC 12 ; colour (BEL | ST)
Match ColourAnswer(std::string_view text) {
  const Match intro = Literal(text, kColourIntro);
  if (intro != Match::kWhole) return intro;
  return StringBody(text.substr(kColourIntro.size()), true, kLongestColour);
}

// The body of DCS [0|1] $ r ... ST, after ESC P; npos while it is not there yet.
std::size_t StatusBodyAt(std::string_view text) {
  std::size_t at = 2;
  if (at < text.size() && Digit(text[at])) ++at;
  return at + kStatusIntro.size();
}

// DCS [0|1] $ r body ST
Match StatusAnswer(std::string_view text) {
  std::size_t at = 2;
  if (at == text.size()) return Match::kPrefix;
  if (Digit(text[at])) ++at;
  const Match intro = Literal(text.substr(at), kStatusIntro);
  if (intro != Match::kWhole) return intro;
  return StringBody(text.substr(StatusBodyAt(text)), false, kLongestStatus);
}

// CSI ? Ps ; ... c
Match AttributesAnswer(std::string_view text) {
  const Match intro = Literal(text, kAttributesIntro);
  if (intro != Match::kWhole) return intro;
  const std::string_view rest = text.substr(kAttributesIntro.size());
  if (rest.size() > kLongestAttributes) return Match::kNo;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == 'c') return i + 1 == rest.size() ? Match::kWhole : Match::kNo;
    if (!Digit(rest[i]) && rest[i] != ';') return Match::kNo;
  }
  return Match::kPrefix;
}

// `text` starts with ESC.
Match AnswerMatch(std::string_view text) {
  if (text.size() == 1) return Match::kPrefix;
  switch (text[1]) {
    case ']':
      return ColourAnswer(text);
    case 'P':
      return StatusAnswer(text);
    case '[':
      return AttributesAnswer(text);
    default:
      return Match::kNo;
  }
}

// The body of a string answer without its terminator.
std::string_view Body(std::string_view text, std::size_t from) {
  const std::size_t terminator = text.back() == '\a' ? 1 : 2;
  return text.substr(from, text.size() - from - terminator);
}

// "Ps SP q": the DECSCUSR style.
std::optional<int> StyleOf(std::string_view status) {
  if (status.size() != 3 || status.substr(1) != " q" || status[0] < '0' || status[0] > '6') {
    return std::nullopt;
  }
  return status[0] - '0';
}

}  // namespace

std::string CursorQueries(bool style, bool colour) {
  std::string queries;
  if (colour) queries += "\x1b]12;?\a";
  if (style) queries += "\x1bP$q q\x1b\\";
  if (!queries.empty()) queries += "\x1b[c";
  return queries;
}

std::string TerminalReplies::Feed(std::string_view bytes) {
  std::string out;
  if (fenced_ && held_.empty()) return std::string(bytes);
  for (char byte : bytes) Step(byte, out);
  return out;
}

std::string TerminalReplies::Timeout() {
  std::string out;
  out.swap(held_);
  return out;
}

std::optional<double> TerminalReplies::PendingTimeout() const {
  if (held_.empty()) return std::nullopt;
  return kPendingSeconds;
}

void TerminalReplies::Step(char byte, std::string& out) {
  if (held_.empty() && (fenced_ || byte != kEsc)) {
    out += byte;
    return;
  }
  held_ += byte;
  switch (AnswerMatch(held_)) {
    case Match::kPrefix:
      return;
    case Match::kWhole:
      Take();
      held_.clear();
      return;
    case Match::kNo: {
      // The ESC that began it was a key; what followed is looked at afresh.
      out += held_.front();
      const std::string rest = held_.substr(1);
      held_.clear();
      for (char c : rest) Step(c, out);
      return;
    }
  }
}

void TerminalReplies::Take() {
  const std::string_view text = held_;
  switch (text[1]) {
    case ']':
      if (const std::string_view colour = Body(text, kColourIntro.size());
          !colour.empty() && colour != "?") {
        answers_.colour = std::string(colour);
      }
      break;
    case 'P':
      if (const std::optional<int> style = StyleOf(Body(text, StatusBodyAt(text)))) {
        answers_.style = style;
      }
      break;
    default:
      fenced_ = true;
      break;
  }
}

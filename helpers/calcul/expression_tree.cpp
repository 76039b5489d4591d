/*
 * Reads a line by recursive descent and builds a tree whose nodes refer to each other by index.
 * Each level of binding strength has a method that calls the next tighter one: Sum, Product,
 * Signed, Powered, Postfixed, Primary; a parenthesis or a function argument leads from Primary
 * back to Sum. They share the cursor at_, which only moves forward, and add an operator's node
 * after its operands. A mistake is thrown from any depth and turned into a returned error by
 * ParseExpression.
 */
#include "helpers/calcul/expression_tree.h"

#include <algorithm>
#include <cfloat>
#include <cstddef>
#include <optional>
#include <string>

#include "console/cp437.h"
#include "frame/calcul_texts.h"
#include "frame/phrase.h"

namespace {

using Kind = ExpressionNode::Kind;
using boost::multiprecision::cpp_int;

constexpr char kDegreeSign = '\xF8';  // ° in code page 437
constexpr char kSquareSign = '\xFD';  // ²

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsNameCharacter(char c) {
  return IsLetter(c) || IsDigit(c);
}
bool IsPoint(char c) {
  return c == '.' || c == ',';
}

// The characters the language is written in; every other one gets a message.
bool InAlphabet(char c) {
  // A NUL character is refused too, which leaves '\0' free to mean the end of the line in Peek.
  return IsNameCharacter(c) || c == kDegreeSign || c == kSquareSign ||
         std::string_view(" .,+-*/:^()%").find(c) != std::string_view::npos;
}

struct Function {
  std::string_view name;
  CalculFunction function;
};

constexpr Function kFunctions[] = {
    {"sin", CalculFunction::Sin},       {"cos", CalculFunction::Cos},
    {"tan", CalculFunction::Tan},       {"arcsin", CalculFunction::Arcsin},
    {"arccos", CalculFunction::Arccos}, {"arctan", CalculFunction::Arctan},
    {"sqrt", CalculFunction::Sqrt},     {"ln", CalculFunction::Ln},
    {"log", CalculFunction::Log},       {"exp", CalculFunction::Exp},
    {"abs", CalculFunction::Abs},       {"int", CalculFunction::Int},
};

// Compares the whole name, case included: "Sin" is unknown.
std::optional<CalculFunction> FunctionNamed(std::string_view name) {
  for (const Function& f : kFunctions) {
    if (f.name == name) return f.function;
  }
  return std::nullopt;
}

// A piece of the line for a message: UTF-8, cut when long.
std::string QuoteText(std::string_view cp437) {
  // Counted in code page 437, one byte per character, before the conversion, so the cut never
  // splits a UTF-8 sequence.
  constexpr std::size_t kLongest = 16;
  std::string text = Cp437ToUtf8(cp437.substr(0, kLongest));
  if (cp437.size() > kLongest) text += "...";
  return "'" + text + "'";
}

struct Mistake {
  ExpressionError error;
};

Phrase Quote(std::string_view cp437) {
  return Phrase::Same(QuoteText(cp437));
}

// Being [[noreturn]], it may end a method that has to return a node index.
[[noreturn]] void Fail(Phrase message, std::size_t position) {
  throw Mistake{{std::move(message), position}};
}

// The largest typed number: what a double holds.
const Rational& LargestTypedNumber() {
  static const Rational largest = ExactNumber::FromDouble(DBL_MAX).Value();
  return largest;
}

// An operand of -1 means there is none. The function counts only for Kind::Function; other kinds
// carry the default as a filler.
ExpressionNode Operation(Kind kind, int left = -1, int right = -1,
                         CalculFunction function = CalculFunction::Abs) {
  ExpressionNode node;
  node.kind = kind;
  node.left = left;
  node.right = right;
  node.function = function;
  return node;
}

// Sets the exact value only; ExpressionEvaluator::Compile adds the float forms.
ExpressionNode NumberNode(Rational exact) {
  ExpressionNode node;
  node.kind = Kind::Number;
  node.exact = std::move(exact);
  return node;
}

class Parser {
 public:
  // Keeps a view of the line, whose characters must outlive the parser. Parse moves the tree out,
  // so each parser serves one line.
  Parser(std::string_view line, ExpressionNames names) : line_(line), names_(names) {}

  ExpressionTree Parse() {
    // Every character makes at most one node, ² two.
    tree_.nodes.reserve(2 * line_.size() + 1);
    // The whole line is checked before any parsing, so a foreign character is reported ahead of
    // mistakes to its left: "1+*2#" complains about the # at index 4.
    for (std::size_t i = 0; i < line_.size(); ++i) {
      if (!InAlphabet(line_[i]))
        Fail(Phrase(texts::calcul::kInvalidCharacter) + Quote(line_.substr(i, 1)), i);
    }
    tree_.root = Sum();
    SkipBlanks();
    if (at_ < line_.size()) {
      if (line_[at_] == ')') Fail(texts::calcul::kUnopenedBracket, at_);
      NothingMoreAllowed();
    }
    return std::move(tree_);
  }

 private:
  void SkipBlanks() {
    while (at_ < line_.size() && line_[at_] == ' ') ++at_;
  }
  // The next character that is no blank, or 0 at the end.
  char Peek() {
    // Moves at_ itself past the blanks, so that afterwards ++at_ consumes the character returned
    // and at_ is its position for a message.
    SkipBlanks();
    return at_ < line_.size() ? line_[at_] : '\0';
  }

  int Add(ExpressionNode node) {
    tree_.nodes.push_back(std::move(node));
    return static_cast<int>(tree_.nodes.size()) - 1;
  }
  int Binary(Kind kind, int left, int right) { return Add(Operation(kind, left, right)); }

  // The loop groups from the left: 7-2-1 is (7-2)-1 = 4.
  int Sum() {
    int left = Product();
    for (;;) {
      const char c = Peek();
      if (c != '+' && c != '-') return left;
      ++at_;
      left = Binary(c == '+' ? Kind::Add : Kind::Subtract, left, Product());
    }
  }

  int Product() {
    int left = Signed(false);
    for (;;) {
      // A number or a closing parenthesis directly before a name or an
      // opening parenthesis multiplies.
      const bool implicit = at_ < line_.size() && value_ends_at_ == at_ &&
                            ends_in_number_or_paren_ && (IsLetter(line_[at_]) || line_[at_] == '(');
      if (implicit) {
        // Binds like a written *, so 1/2pi is (1/2)*pi, while Powered keeps 2pi^2 as 2*(pi^2). A
        // blank prevents it: Peek has then moved at_ beyond value_ends_at_, and "2 pi" ends in a
        // message.
        left = Binary(Kind::Multiply, left, Powered());
        continue;
      }
      const char c = Peek();
      if (c != '*' && c != '/' && c != ':') return left;
      ++at_;
      left = Binary(c == '*' ? Kind::Multiply : Kind::Divide, left, Signed(false));
    }
  }

  // A value with a minus sign before it, which binds less than ^: -2^2 is -4.
  int Signed(bool after_minus) {
    if (Peek() == '-') {
      // Two signs in a row are refused, as in "--2". "2--2" is valid and gives 4, because Sum
      // takes the first minus as its operator.
      if (after_minus) Fail(texts::calcul::kMinusNotHere, at_);
      ++at_;
      return Add(Operation(Kind::Negate, Signed(true)));
    }
    return Powered();
  }

  int Powered() {
    const int base = Postfixed();
    if (Peek() != '^') return base;
    ++at_;
    // Reading the exponent through Signed allows 2^-1 and groups from the right: 2^3^2 is 2^9 =
    // 512.
    return Binary(Kind::Power, base, Signed(false));
  }

  // A value with the signs behind it: 30°, 15%, 5².
  int Postfixed() {
    int value = Primary();
    bool degrees = false;
    for (;;) {
      const char c = Peek();
      if (c == kDegreeSign) {
        // One degree sign per value, even with other signs in between; a second would convert to
        // radians twice.
        if (degrees)
          Fail(Phrase(texts::calcul::kOperator) + Quote(line_.substr(at_, 1)) +
                   texts::calcul::kNotHere,
               at_);
        degrees = true;
        value = Add(Operation(Kind::Degrees, value));
      } else if (c == '%') {
        value = Add(Operation(Kind::Percent, value));
      } else if (c == kSquareSign) {
        value = Binary(Kind::Power, value, Number(2));
      } else {
        return value;
      }
      ++at_;
      value_ends_at_ = at_;
      // After a sign nothing multiplies implicitly, so "15%(2)" gets a message.
      ends_in_number_or_paren_ = false;
    }
  }

  int Number(int whole) { return Add(NumberNode(Rational(whole))); }

  int Primary() {
    const char c = Peek();
    const std::size_t start = at_;
    if (c == '\0') Fail(texts::calcul::kIncomplete, line_.size());
    if (IsDigit(c) || IsPoint(c)) return TypedNumber();
    if (IsLetter(c)) return Named();
    if (c == '(') {
      ++at_;
      const int inner = Sum();
      Closing();
      // Set after the ')' to replace what the inner expression left behind, so that (1+2)(3)
      // multiplies. The parentheses themselves make no node.
      value_ends_at_ = at_;
      ends_in_number_or_paren_ = true;
      return inner;
    }
    if (c == ')') Fail(texts::calcul::kNumberMissing, start);
    Fail(Phrase(texts::calcul::kOperator) + Quote(line_.substr(start, 1)) + texts::calcul::kNotHere,
         start);
  }

  // The ')' after a parenthesised expression.
  void Closing() {
    const char c = Peek();
    if (c == ')') {
      ++at_;
      return;
    }
    if (c == '\0') Fail(texts::calcul::kClosingMissing, line_.size());
    NothingMoreAllowed();
  }

  // A mistake where a value is complete and an operator or ')' would follow.
  [[noreturn]] void NothingMoreAllowed() {
    // Needs at_ on a character: both callers have skipped blanks and ruled out the end of the
    // line.
    const char c = line_[at_];
    if (c == '(') Fail(texts::calcul::kBracketNeedsOperator, at_);
    if (IsNameCharacter(c) || IsPoint(c)) {
      std::size_t end = at_;
      while (end < line_.size() && (IsNameCharacter(line_[end]) || IsPoint(line_[end]))) ++end;
      Fail(Quote(line_.substr(at_, end - at_)) + texts::calcul::kNeedsOperator, at_);
    }
    Fail(Phrase(texts::calcul::kOperator) + Quote(line_.substr(at_, 1)) + texts::calcul::kNotHere,
         at_);
  }

  int Named() {
    // Letters and digits are taken together as one name, so "x2" and "sin2" are unknown names and
    // not products.
    const std::size_t start = at_;
    while (at_ < line_.size() && IsNameCharacter(line_[at_])) ++at_;
    const std::string_view name = line_.substr(start, at_ - start);
    value_ends_at_ = at_;
    ends_in_number_or_paren_ = false;
    if (name == "pi") return Add(Operation(Kind::Pi));
    if (name == "e") return Add(Operation(Kind::E));
    if (name == "x" && names_.x) return Add(Operation(Kind::X));
    if (name == "ans") {
      // Thrown directly because Fail would give the message a position.
      if (!names_.answer) throw Mistake{{texts::calcul::kNoAnswerYet, start, false}};
      return Add(Operation(Kind::Answer));
    }
    const std::optional<CalculFunction> function = FunctionNamed(name);
    if (!function) Fail(Phrase(texts::calcul::kUnknownName) + Quote(name), start);
    // Peek below skips blanks, so the end of the name is kept to tell "sin (1)" from "sin(1)".
    const std::size_t end = at_;
    if (Peek() != '(') {
      Fail(Phrase(texts::calcul::kBracketAfter) + Quote(name) + texts::calcul::kBracketMissing +
               name + "(1)",
           start);
    }
    if (at_ != end)
      Fail(Phrase(texts::calcul::kNoBlankBetween) + Quote(name) + texts::calcul::kAndBracket,
           start);
    ++at_;
    if (Peek() == ')')
      Fail(Phrase(texts::calcul::kInBracketOf) + Quote(name) +
               texts::calcul::kNumberInBracketMissing,
           at_);
    const int argument = Sum();
    Closing();
    value_ends_at_ = at_;
    ends_in_number_or_paren_ = true;
    return Add(Operation(Kind::Function, argument, -1, *function));
  }

  // Digits with at most one point (or comma), then optionally E or D, an
  // optional sign and the digits of a power of ten. A lowercase e without
  // digits after it is the constant: 2e is 2*e.
  int TypedNumber() {
    const std::size_t start = at_;
    // Collects the digits without the point and counts those behind it: "1,25" becomes 125 with 2
    // fraction digits, hence 125 x 10^-2. ".5" and "5." are valid, a lone point is not.
    std::string digits;
    int fraction_digits = 0;
    while (at_ < line_.size() && IsDigit(line_[at_])) digits += line_[at_++];
    if (at_ < line_.size() && IsPoint(line_[at_])) {
      ++at_;
      while (at_ < line_.size() && IsDigit(line_[at_])) {
        digits += line_[at_++];
        ++fraction_digits;
      }
    }
    if (digits.empty()) Fail(texts::calcul::kPointWithoutDigits, start);
    if (at_ < line_.size() && IsPoint(line_[at_])) Fail(texts::calcul::kTwoPoints, at_);
    long exponent = 0;
    if (at_ < line_.size() && std::string_view("EeDd").find(line_[at_]) != std::string_view::npos) {
      const std::size_t letter = at_;
      // Only looks ahead: at_ stays on the letter unless digits follow. So "2e+3" is 2000, while
      // in "2e+x" and "2exp(1)" the e is left for Product to multiply.
      std::size_t next = at_ + 1;
      if (next < line_.size() && (line_[next] == '+' || line_[next] == '-')) ++next;
      if (next < line_.size() && IsDigit(line_[next])) {
        const bool negative = line_[letter + 1] == '-';
        for (; next < line_.size() && IsDigit(line_[next]); ++next) {
          // The cap keeps long from overflowing however many digits are typed. "1E99999999999"
          // stops at 1000000 and is then refused as too large.
          exponent = std::min(exponent * 10 + (line_[next] - '0'), 1000000L);
        }
        if (negative) exponent = -exponent;
        if (next < line_.size() && IsPoint(line_[next])) {
          Fail(texts::calcul::kExponentWithPoint, next);
        }
        at_ = next;
      } else if (line_[letter] != 'e') {
        Fail(texts::calcul::kExponentMissing, letter);
      }
    }
    value_ends_at_ = at_;
    ends_in_number_or_paren_ = true;
    return Add(TypedNumberNode(digits, exponent - fraction_digits, start));
  }

  // digits x 10^power, refused beyond the double range.
  ExpressionNode TypedNumberNode(const std::string& digits, long power, std::size_t start) {
    // Without its leading zeros: cpp_int reads "025" as octal.
    const std::size_t significant = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    // For nothing but zeros the search finds no position, and the minimum keeps the last digit:
    // "000" is read as "0".
    const cpp_int mantissa(digits.substr(significant));
    Rational exact(mantissa);
    if (mantissa != 0) {
      // The power of ten of the leading digit.
      const long leading = static_cast<long>(digits.size() - significant) - 1 + power;
      // Refused before a power of ten is built, which bounds the size of the integers. The limit
      // is loose; the exact comparison below settles 308 to 310.
      if (leading > 310) Fail(texts::calcul::kNumberTooLarge, start);
      // Bounds the work for tiny numbers likewise: 1E-20000 counts as exactly 0.
      if (leading < -10000) {
        exact = 0;
      } else if (power > 0) {
        exact *= Rational(boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(power)));
      } else if (power < 0) {
        // Stays exact: 0.025 is 25/1000, not the nearest binary fraction.
        exact = Rational(mantissa,
                         boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(-power)));
      }
      // Below 10^308 a number is surely within the range.
      if (leading >= 308 && exact > LargestTypedNumber())
        Fail(texts::calcul::kNumberTooLarge, start);
    }
    return NumberNode(std::move(exact));
  }

  std::string_view line_;
  ExpressionNames names_;
  std::size_t at_ = 0;
  ExpressionTree tree_;
  // Where the last value read ends, and whether a number or a ')' ends it.
  std::size_t value_ends_at_ = std::string_view::npos;
  // Written together with value_ends_at_ and meaningful only while that equals at_; Product reads
  // both to find an implicit multiplication.
  bool ends_in_number_or_paren_ = false;
};

}  // namespace

// Catches only Mistake; other exceptions, such as a failed allocation, pass through to the caller.
std::variant<ExpressionTree, ExpressionError> ParseExpression(std::string_view line,
                                                              ExpressionNames names) {
  try {
    return Parser(line, names).Parse();
  } catch (const Mistake& mistake) {
    return mistake.error;
  }
}

#include "helpers/calcul/expression.h"

#include <muParserBase.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "console/cp437.h"
#include "console/number_conversion.h"

namespace {

// A number that begins well but is malformed, or lies beyond the double
// range, found while muparser reads.
struct NumberSyntaxError {
  std::size_t position;
  const char* message;
};

// A calculation without a result, found while muparser evaluates.
struct CalculationFailure {
  const char* message;
};

constexpr const char* kDivisionByZero = "Division durch 0";
constexpr const char* kNotDefined = "Ergebnis nicht definiert";
constexpr const char* kTooLarge = "Ergebnis zu groß";

// The last result shown, before there is one: the name is unknown to the
// parser then, and its message says why.
constexpr std::string_view kAnswerName = "ans";
constexpr const char* kNoAnswerYet = "Noch kein Ergebnis";

// The degree sign, code page 437, written behind a number or a closing
// parenthesis.
constexpr char kDegreeSign = '\xF8';

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsNameCharacter(char c) {
  return IsLetter(c) || IsDigit(c);
}

// The characters the language is written in. muparser keeps its ?: and its
// string literals even with its own operators switched off, so every other
// character is refused before it sees the line.
bool InAlphabet(char c) {
  return IsNameCharacter(c) || c == kDegreeSign ||
         std::string_view(" .+-*/^()").find(c) != std::string_view::npos;
}

// muparser's value recogniser: digits with at most one point, at least one
// digit, then optionally E or D (either case), an optional sign and digits.
// The text is converted as a typed number is; a value beyond the double
// range is refused, so every value a calculation starts from is finite.
int ReadNumber(const mu::char_type* text, int* position, mu::value_type* value) {
  std::size_t end = 0;
  bool digits = false;
  for (; IsDigit(text[end]); ++end) digits = true;
  if (text[end] == '.') {
    for (++end; IsDigit(text[end]); ++end) digits = true;
  }
  if (!digits) return 0;
  const auto at = [&](std::size_t index) { return static_cast<std::size_t>(*position) + index; };
  if (text[end] == '.') throw NumberSyntaxError{at(end), "Zahl mit zwei Punkten"};
  if (std::string_view("EeDd").find(text[end]) != std::string_view::npos) {
    const std::size_t letter = end++;
    if (text[end] == '+' || text[end] == '-') ++end;
    if (!IsDigit(text[end])) {
      throw NumberSyntaxError{at(letter), "Nach E oder D fehlt der Exponent, z.B. 1E3 oder 1D-3"};
    }
    while (IsDigit(text[end])) ++end;
    if (text[end] == '.')
      throw NumberSyntaxError{at(end), "Exponent mit Punkt: nur ganze Exponenten"};
  }
  *value = TextToNumber(std::string_view(text, end));
  if (!std::isfinite(*value)) throw NumberSyntaxError{at(0), "Zahl zu groß"};
  *position += static_cast<int>(end);
  return 1;
}

// Every operand is finite (typed numbers, constants, ans and every checked
// step before), so a result that is not a number comes from an argument
// outside a function's domain, and an infinite one from overflow.
mu::value_type Checked(mu::value_type result) {
  if (std::isnan(result)) throw CalculationFailure{kNotDefined};
  if (std::isinf(result)) throw CalculationFailure{kTooLarge};
  return result;
}

mu::value_type Add(mu::value_type a, mu::value_type b) {
  return Checked(a + b);
}
mu::value_type Subtract(mu::value_type a, mu::value_type b) {
  return Checked(a - b);
}
mu::value_type Multiply(mu::value_type a, mu::value_type b) {
  return Checked(a * b);
}
mu::value_type Divide(mu::value_type a, mu::value_type b) {
  if (b == 0) throw CalculationFailure{kDivisionByZero};
  return Checked(a / b);
}
mu::value_type Power(mu::value_type a, mu::value_type b) {
  // 0 to a negative power is 1 divided by 0.
  if (a == 0 && b < 0) throw CalculationFailure{kDivisionByZero};
  return Checked(std::pow(a, b));
}
mu::value_type Negate(mu::value_type a) {
  return -a;
}
// Degrees to radians, as the hint row says: exact for the multiples of 90.
mu::value_type Degrees(mu::value_type a) {
  return a / 180 * std::numbers::pi;
}
// The logarithms have a pole at 0: no result there, not an overflow.
mu::value_type Logarithm(mu::value_type (*log)(mu::value_type), mu::value_type x) {
  if (x == 0) throw CalculationFailure{kNotDefined};
  return Checked(log(x));
}

struct Function {
  const char* name;
  mu::fun_type1 function;
};

const Function kFunctions[] = {
    {"sin", [](double x) { return Checked(std::sin(x)); }},
    {"cos", [](double x) { return Checked(std::cos(x)); }},
    {"tan", [](double x) { return Checked(std::tan(x)); }},
    {"arcsin", [](double x) { return Checked(std::asin(x)); }},
    {"arccos", [](double x) { return Checked(std::acos(x)); }},
    {"arctan", [](double x) { return Checked(std::atan(x)); }},
    {"sqrt", [](double x) { return Checked(std::sqrt(x)); }},
    {"ln", [](double x) { return Logarithm([](double y) { return std::log(y); }, x); }},
    {"log", [](double x) { return Logarithm([](double y) { return std::log10(y); }, x); }},
    {"exp", [](double x) { return Checked(std::exp(x)); }},
    {"abs", [](double x) { return std::fabs(x); }},
    {"int", [](double x) { return std::floor(x); }},
};

bool IsFunctionName(std::string_view name) {
  return std::any_of(std::begin(kFunctions), std::end(kFunctions),
                     [&](const Function& f) { return name == f.name; });
}

// A piece of the line for a message: UTF-8, cut when long.
std::string Quote(std::string_view cp437) {
  constexpr std::size_t kLongest = 16;
  std::string text = Cp437ToUtf8(cp437.substr(0, kLongest));
  if (cp437.size() > kLongest) text += "...";
  return "'" + text + "'";
}

// Whether the parentheses before `position` are all closed.
bool ParenthesesClosedBefore(std::string_view line, std::size_t position) {
  int depth = 0;
  for (char c : line.substr(0, position)) depth += c == '(' ? 1 : c == ')' ? -1 : 0;
  return depth <= 0;
}

// Whether the name at `position` is ans.
bool IsAnswerName(std::string_view line, std::size_t position) {
  std::size_t end = position;
  while (end < line.size() && IsNameCharacter(line[end])) ++end;
  return line.substr(position, end - position) == kAnswerName;
}

// A token that muparser could not place: a name, an operator or a point.
std::string UnplacedToken(std::string_view line, std::size_t position) {
  if (position >= line.size()) return "Ausdruck unvollständig";
  const char c = line[position];
  if (IsNameCharacter(c)) {
    std::size_t end = position;
    while (end < line.size() && IsNameCharacter(line[end])) ++end;
    const std::string_view name = line.substr(position, end - position);
    if (!IsFunctionName(name)) return "Unbekannter Name " + Quote(name);
    std::size_t next = end;
    while (next < line.size() && line[next] == ' ') ++next;
    if (next == end) {
      if (next < line.size() && line[next] == '(')
        return Quote(name) + " hier nicht erlaubt: fehlt ein Rechenzeichen?";
      return "Nach " + Quote(name) + " fehlt die Klammer, z.B. " + std::string(name) + "(1)";
    }
    if (next < line.size() && line[next] == '(')
      return "Kein Leerzeichen zwischen " + Quote(name) + " und '('";
    return "Nach " + Quote(name) + " fehlt die Klammer, z.B. " + std::string(name) + "(1)";
  }
  if (c == '.') return "Punkt ohne Ziffern";
  return "Rechenzeichen " + Quote(line.substr(position, 1)) + " hier nicht erlaubt";
}

ExpressionError Describe(const mu::ParserError& error, std::string_view line) {
  const std::string& token = error.GetToken();
  std::size_t position =
      error.GetPos() < 0 ? line.size() : static_cast<std::size_t>(error.GetPos());
  position = std::min(position, line.size());
  switch (error.GetCode()) {
    case mu::ecUNASSIGNABLE_TOKEN:
      // ans is unknown to the parser until there is a result.
      if (IsAnswerName(line, position)) return {kNoAnswerYet, position, false};
      return {UnplacedToken(line, position), position};
    case mu::ecUNEXPECTED_OPERATOR:
      // A sign that is refused is reported one past itself.
      if (position >= token.size() && line.substr(position - token.size(), token.size()) == token) {
        position -= token.size();
      }
      return {"Rechenzeichen " + Quote(token) + " hier nicht erlaubt", position};
    case mu::ecUNEXPECTED_VAL:
    case mu::ecUNEXPECTED_VAR:  // ans, x
    case mu::ecUNEXPECTED_FUN:
      return {Quote(token) + " hier nicht erlaubt: fehlt ein Rechenzeichen?", position};
    case mu::ecUNEXPECTED_PARENS:
      if (token == "(")
        return {"Klammer '(' hier nicht erlaubt: fehlt ein Rechenzeichen?", position};
      if (ParenthesesClosedBefore(line, position))
        return {"Klammer ')' ohne öffnende Klammer", position};
      return {"Klammer ')' hier nicht erlaubt: fehlt eine Zahl?", position};
    case mu::ecMISSING_PARENS:
      return {"Schließende Klammer ')' fehlt", position};
    case mu::ecTOO_FEW_PARAMS:
      return {"In der Klammer von " + Quote(token) + " fehlt die Zahl", position};
    case mu::ecUNEXPECTED_EOF:
    case mu::ecINTERNAL_ERROR:  // a lone minus sign
      return {"Ausdruck unvollständig", position};
    default:
      return {"Ausdruck nicht lesbar", position};
  }
}

}  // namespace

// muparser with its own operators, functions, constants and number syntax
// replaced by the pocket calculator's.
class ExpressionEvaluator::Parser : public mu::ParserBase {
 public:
  explicit Parser(Names names) {
    AddValIdent(ReadNumber);
    InitCharSets();
    InitFun();
    InitConst();
    InitOprt();
    // No argument separator: a comma never reaches muparser, and this
    // character is outside the alphabet.
    SetArgSep('\x1f');
    if (names == Names::WithX) DefineVar("x", &x);
    // Folding constants would calculate while the line is still read, and a
    // failed calculation would hide a mistake further on.
    EnableOptimizer(false);
  }

  void RememberResult(double value) {
    if (!answer_) DefineVar(std::string(kAnswerName), &answer_value_);
    answer_ = true;
    answer_value_ = value;
  }
  std::optional<double> LastResult() const {
    return answer_ ? std::optional<double>(answer_value_) : std::nullopt;
  }

  mu::value_type x = 0;  // read by the expression at every evaluation

 protected:
  void InitCharSets() override {
    DefineNameChars("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    DefineOprtChars("+-*/^\xF8");
    DefineInfixOprtChars("-");
  }
  void InitFun() override {
    for (const Function& f : kFunctions) DefineFun(f.name, f.function);
  }
  void InitConst() override {
    DefineConst("pi", std::numbers::pi);
    DefineConst("e", std::numbers::e);
  }
  void InitOprt() override {
    EnableBuiltInOprt(false);
    DefineOprt("+", Add, mu::prADD_SUB);
    DefineOprt("-", Subtract, mu::prADD_SUB);
    DefineOprt("*", Multiply, mu::prMUL_DIV);
    DefineOprt("/", Divide, mu::prMUL_DIV);
    DefineOprt("^", Power, mu::prPOW, mu::oaRIGHT);
    // Below ^, so that -2^2 is -(2^2).
    DefineInfixOprt("-", Negate, mu::prINFIX);
    DefinePostfixOprt(std::string(1, kDegreeSign), Degrees);
  }

 private:
  bool answer_ = false;
  double answer_value_ = 0;  // muparser reads ans from here
};

ExpressionEvaluator::ExpressionEvaluator(Names names) : parser_(std::make_unique<Parser>(names)) {}
ExpressionEvaluator::~ExpressionEvaluator() = default;

Evaluation ExpressionEvaluator::Evaluate(std::string_view line) {
  if (std::optional<ExpressionError> error = Compile(line))
    return {std::nullopt, std::move(*error)};
  try {
    return {parser_->Eval(), {}};
  } catch (const CalculationFailure& failure) {
    return {std::nullopt, {failure.message, 0, false}};
  }
}

std::optional<ExpressionError> ExpressionEvaluator::Compile(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == ',') return ExpressionError{std::string(kCommaMessage), i};
    if (!InAlphabet(line[i]))
      return ExpressionError{"Unerlaubtes Zeichen " + Quote(line.substr(i, 1)), i};
  }
  try {
    parser_->SetExpr(std::string(line));
    // muparser reads the line at its first evaluation.
    parser_->Eval();
    return std::nullopt;
  } catch (const mu::ParserError& error) {
    return Describe(error, line);
  } catch (const NumberSyntaxError& error) {
    return ExpressionError{error.message, error.position};
  } catch (const CalculationFailure&) {
    // The line is read whole; whether it has a value is the caller's
    // question, for the value of x it asks about.
  }
  return std::nullopt;
}

double ExpressionEvaluator::ValueAt(double x) {
  parser_->x = x;
  try {
    return parser_->Eval();
  } catch (const CalculationFailure&) {
    return std::numeric_limits<double>::quiet_NaN();
  }
}

void ExpressionEvaluator::RememberResult(double value) {
  parser_->RememberResult(value);
}

std::optional<double> ExpressionEvaluator::LastResult() const {
  return parser_->LastResult();
}

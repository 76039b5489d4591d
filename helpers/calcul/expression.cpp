#include "helpers/calcul/expression.h"

#include <muParserBase.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "console/cp437.h"
#include "console/number_conversion.h"

namespace {

// A number that begins well but is malformed, found while muparser reads.
struct NumberSyntaxError {
  std::size_t position;
  const char* message;
};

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
  return IsNameCharacter(c) || std::string_view(" .+-*/^()").find(c) != std::string_view::npos;
}

// muparser's value recogniser: digits with at most one point, at least one
// digit, then optionally E or D (either case), an optional sign and digits.
// The text is converted as a typed number is, so a value beyond the double
// range becomes an infinity.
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
  *position += static_cast<int>(end);
  return 1;
}

mu::value_type Add(mu::value_type a, mu::value_type b) {
  return a + b;
}
mu::value_type Subtract(mu::value_type a, mu::value_type b) {
  return a - b;
}
mu::value_type Multiply(mu::value_type a, mu::value_type b) {
  return a * b;
}
mu::value_type Divide(mu::value_type a, mu::value_type b) {
  return a / b;
}
mu::value_type Power(mu::value_type a, mu::value_type b) {
  return std::pow(a, b);
}
mu::value_type Negate(mu::value_type a) {
  return -a;
}

struct Function {
  const char* name;
  mu::fun_type1 function;
};

const Function kFunctions[] = {
    {"sin", [](double x) { return std::sin(x); }},
    {"cos", [](double x) { return std::cos(x); }},
    {"tan", [](double x) { return std::tan(x); }},
    {"arcsin", [](double x) { return std::asin(x); }},
    {"arccos", [](double x) { return std::acos(x); }},
    {"arctan", [](double x) { return std::atan(x); }},
    {"sqrt", [](double x) { return std::sqrt(x); }},
    {"ln", [](double x) { return std::log(x); }},
    {"log", [](double x) { return std::log10(x); }},
    {"exp", [](double x) { return std::exp(x); }},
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
      return {UnplacedToken(line, position), position};
    case mu::ecUNEXPECTED_OPERATOR:
      // A sign that is refused is reported one past itself.
      if (position >= token.size() && line.substr(position - token.size(), token.size()) == token) {
        position -= token.size();
      }
      return {"Rechenzeichen " + Quote(token) + " hier nicht erlaubt", position};
    case mu::ecUNEXPECTED_VAL:
    case mu::ecUNEXPECTED_VAR:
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
  }

  mu::value_type x = 0;  // read by the expression at every evaluation

 protected:
  void InitCharSets() override {
    DefineNameChars("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    DefineOprtChars("+-*/^");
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
  }
};

ExpressionEvaluator::ExpressionEvaluator(Names names) : parser_(std::make_unique<Parser>(names)) {}
ExpressionEvaluator::~ExpressionEvaluator() = default;

Evaluation ExpressionEvaluator::Evaluate(std::string_view line) {
  if (std::optional<ExpressionError> error = Compile(line))
    return {std::nullopt, std::move(*error)};
  return {parser_->Eval(), {}};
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
  }
}

double ExpressionEvaluator::ValueAt(double x) {
  parser_->x = x;
  return parser_->Eval();
}

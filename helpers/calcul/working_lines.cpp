// gerade, schnitt and lgs: lines through points, where two lines meet, and
// two linear equations in x and y.
#include <optional>
#include <string>
#include <vector>

#include "helpers/calcul/working_commands.h"
#include "helpers/calcul/working_format.h"
#include "helpers/calcul/working_polynomial.h"

namespace {

using boost::multiprecision::cpp_int;

// Removes blanks at both ends; text of blanks only becomes empty, so the search for the last
// character below always finds one.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A coordinate as typed, so that a decimal stays the pupil's decimal.
struct Coordinate {
  Rational value;
  std::string text;

  // As a factor or subtrahend: a negative one in parentheses.
  std::string Factor() const { return value < 0 ? Parenthesised(text) : text; }
};

struct TypedPoint {
  Coordinate x, y;
};

// Keeps the exact value for the calculation beside the typed text for the rows. Nothing is
// returned if the text is no constant.
std::optional<Coordinate> ReadCoordinate(std::string_view text) {
  const std::optional<Rational> value = ParseConstant(text);
  if (!value) return std::nullopt;
  std::string typed(Trimmed(text));
  // A leading plus would read oddly inside a difference, as in (+8 - 2), so it is dropped from the
  // text; the value stays the same.
  if (typed.front() == '+') typed.erase(0, 1);
  return Coordinate{*value, typed};
}

// Points written (x|y), optionally named by a capital letter: A(1|2) B(3|8).
std::optional<std::vector<TypedPoint>> ReadPoints(std::string_view text) {
  // Returns as many points as were typed, even none for blank text; the callers insist on exactly
  // two.
  std::vector<TypedPoint> points;
  std::size_t at = 0;
  for (;;) {
    while (at < text.size() && (text[at] == ' ' || (text[at] >= 'A' && text[at] <= 'Z'))) ++at;
    if (at == text.size()) break;
    if (text[at] != '(') return std::nullopt;
    const std::size_t bar = text.find('|', at);
    const std::size_t close = text.find(')', at);
    // The bar must lie inside this pair of parentheses: in "(1)(2|3)" the first bar comes after
    // the first closing one, so the text is refused.
    if (bar == std::string_view::npos || close == std::string_view::npos || bar > close) {
      return std::nullopt;
    }
    const auto x = ReadCoordinate(text.substr(at + 1, bar - at - 1));
    const auto y = ReadCoordinate(text.substr(bar + 1, close - bar - 1));
    if (!x || !y) return std::nullopt;
    points.push_back({*x, *y});
    at = close + 1;
  }
  return points;
}

// A line as y = m x + t, or the vertical line x = t.
struct Line {
  // For a vertical line t holds its x and m is unused, so this must be checked before m or t is
  // used.
  bool vertical = false;
  Rational m, t;
};

// The working of the line through two points, with `name` before each row
// ("g1: " when it is one of two). Nothing when the points fix no line: then
// the row that says so is written.
std::optional<Line> LineThroughRows(const TypedPoint& a, const TypedPoint& b,
                                    const std::string& name, WorkingRows& rows) {
  // Compares values, not typed text, so two spellings of the same number count as equal.
  if (a.x.value == b.x.value && a.y.value == b.y.value) {
    rows.Answer(texts::working::kSamePoints);
    return std::nullopt;
  }
  // Must come before the slope, whose divisor dx would be 0 here.
  if (a.x.value == b.x.value) {
    rows.Step(name + "x_A = x_B = " + NumberText(a.x.value));
    return Line{true, 0, a.x.value};
  }
  // For A(1|2) and B(3|8): dy = 6, dx = 2, m = 3 and t = 2 - 3 · 1 = -1, which gives y = 3x - 1.
  const Rational dy = b.y.value - a.y.value;
  const Rational dx = b.x.value - a.x.value;
  const Rational m = dy / dx;
  const Rational t = a.y.value - m * a.x.value;
  // Numbers behind a minus go through Factor(), so y_A = -2 is written as 8 - (-2). The first
  // numbers of the differences need no parentheses.
  rows.Step(name + "m = (" + b.y.text + " - " + a.y.Factor() + ") / (" + b.x.text + " - " +
            a.x.Factor() + ") = " + NumberText(dy) + " / " + FactorText(dx) + " = " +
            NumberText(m));
  rows.Step(name + "t = " + a.y.text + " - " + FactorText(m) + " · " + a.x.Factor() + " = " +
            NumberText(t));
  return Line{false, m, t};
}

std::string LineEquation(const Line& line) {
  return line.vertical ? "x = " + NumberText(line.t) : LineText(line.m, line.t);
}

// A line typed as two points or as an equation linear in x and y; nothing
// when it is neither, or fixes no line.
std::optional<Line> ReadLine(std::string_view text, const std::string& name, WorkingRows& rows,
                             bool& failed) {
  // Both signs are required, because an equation may contain parentheses as well; the bar tells
  // points apart.
  if (text.find('(') != std::string_view::npos && text.find('|') != std::string_view::npos) {
    const auto points = ReadPoints(text);
    if (!points || points->size() != 2) {
      failed = true;
      return std::nullopt;
    }
    // The result may be empty with failed still false: the two points were the same, and the row
    // saying so is already written. The caller then returns its rows instead of an input message.
    const std::optional<Line> line = LineThroughRows((*points)[0], (*points)[1], name, rows);
    if (line) rows.Step(name + LineEquation(*line));
    return line;
  }
  const std::optional<Polynomial> equation = ParseEquation(text);
  if (!equation || equation->Degree() > 1) {
    failed = true;
    return std::nullopt;
  }
  // a x + b y + c = 0
  const Rational a = equation->Coefficient(1, 0);
  const Rational b = equation->Coefficient(0, 1);
  const Rational c = equation->Coefficient(0, 0);
  // Both variables have cancelled out, as in x + y = x + y, so no line is fixed.
  if (a == 0 && b == 0) {
    failed = true;
    return std::nullopt;
  }
  // Solves a x + b y + c = 0 for y, or for x when there is no y to divide by. For 2x + 4y = 8, c
  // is -8, so m = -2/4 = -1/2 and t = 8/4 = 2.
  const Line line = b == 0 ? Line{true, 0, -c / a} : Line{false, -a / b, -c / b};
  rows.Step(name + LineEquation(line));
  return line;
}

// The rows of x where two lines of different slopes meet.
Rational MeetingX(const Line& g1, const Line& g2, WorkingRows& rows) {
  // The slopes must differ, since their difference is the divisor below. For 2x + 1 = -x + 7 the
  // rows go on with 2x + x = 7 - 1, 3x = 6 and x = 6 : 3 = 2.
  rows.Step(SumText({{g1.m, "x"}, {g1.t, ""}}) + " = " + SumText({{g2.m, "x"}, {g2.t, ""}}));
  // SumText does not merge terms with the same name, so this row shows both x terms before they
  // are combined.
  rows.Step(SumText({{g1.m, "x"}, {-g2.m, "x"}}) + " = " + SumText({{g2.t, ""}, {-g1.t, ""}}));
  const Rational slope = g1.m - g2.m;
  const Rational right = g2.t - g1.t;
  rows.Step(SumText({{slope, "x"}}) + " = " + NumberText(right));
  const Rational x = right / slope;
  // With a slope of 1 the row before already reads x = ..., so a division by 1 is left out.
  if (slope != 1) {
    rows.Step("x = " + NumberText(right) + " : " + FactorText(slope) + " = " + NumberText(x));
  }
  return x;
}

// y = m · x + t with the numbers, and its value.
std::string ValueRow(const Line& line, const Rational& x) {
  const Rational y = line.m * x + line.t;
  std::string row = "y = " + NumberText(line.m) + " · " + FactorText(x);
  // The sign is written as the operator, so the number behind it is the absolute value; t = 0 is
  // left out.
  if (line.t != 0) row += (line.t < 0 ? " - " : " + ") + NumberText(abs(line.t));
  return row + " = " + NumberText(y);
}

std::string PointText(const Rational& x, const Rational& y) {
  return "S(" + NumberText(x) + " | " + NumberText(y) + ")";
}

// An equation a x + b y = c.
struct LinearEquation {
  Rational a, b, c;

  // Multiplies both sides, so any factor other than 0 keeps the solutions.
  LinearEquation Scaled(const Rational& f) const { return {a * f, b * f, c * f}; }
  std::string Text() const { return SumText({{a, "x"}, {b, "y"}}) + " = " + NumberText(c); }
};

bool IsWhole(const Rational& r) {
  return boost::multiprecision::denominator(r) == 1;
}

// f · NAME, as the label of a multiplied equation.
std::string Times(const Rational& f, const std::string& name) {
  return f == 1 ? name : FactorText(f) + " · " + name;
}

// a · b - c · d = value
std::string DeterminantRow(const std::string& name, const Rational& a, const Rational& b,
                           const Rational& c, const Rational& d) {
  // The caller passes each diagonal as a pair: a · b is the main one, c · d the one subtracted.
  // The value is calculated here again from the same four numbers that are shown.
  return name + " = " + NumberText(a) + " · " + FactorText(b) + " - " + FactorText(c) + " · " +
         FactorText(d) + " = " + NumberText(a * b - c * d);
}

// The elimination of y, and x and y from it when a single solution follows.
void EliminationRows(const LinearEquation& e1, const LinearEquation& e2, WorkingRows& rows) {
  // Works without the determinants and stops early when no single x follows; SystemWorking goes on
  // to name the special case. For I: x + 4y = 9 and II: 3x + 6y = 15 it reaches 3 · I - 2 · II:
  // -3x = -3, then x = 1 and y = 2.
  rows.Step(std::string(rows.Say(texts::working::kElimination)));
  Rational a = 0;
  Rational c = 0;
  std::string from;
  if (e1.b != 0 && e2.b != 0) {
    // The factors that make the y terms opposite, as small as whole numbers
    // allow; I is never multiplied by a negative number.
    Rational f1 = abs(e2.b);
    // Crossing the two coefficients gives equal y terms in size even for fractions; whole numbers
    // get smaller factors below.
    Rational f2 = abs(e1.b);
    if (IsWhole(e1.b) && IsWhole(e2.b)) {
      const cpp_int b1 = abs(boost::multiprecision::numerator(e1.b));
      const cpp_int b2 = abs(boost::multiprecision::numerator(e2.b));
      // Divides before multiplying, which keeps the intermediate number small: 4 / 2 · 6 = 12 for
      // 4 and 6, so the factors are 3 and 2.
      const cpp_int lcm = b1 / boost::multiprecision::gcd(b1, b2) * b2;
      f1 = Rational(lcm / b1);
      f2 = Rational(lcm / b2);
    }
    // Equal signs of the y terms need a subtraction, opposite ones an addition.
    if ((e1.b > 0) == (e2.b > 0)) f2 = -f2;
    // A negative factor of II is written as subtracting it.
    const Rational g2 = f2 < 0 ? Rational(-f2) : f2;
    // Both scaled equations now have y terms of the same size, so the sum or difference below
    // holds only x.
    const LinearEquation s1 = e1.Scaled(f1);
    const LinearEquation s2 = e2.Scaled(g2);
    if (f1 != 1) rows.Step(Times(f1, "I") + ": " + s1.Text());
    if (g2 != 1) rows.Step(Times(g2, "II") + ": " + s2.Text());
    const Rational sign = f2 < 0 ? -1 : 1;
    a = s1.a + sign * s2.a;
    c = s1.c + sign * s2.c;
    from = Times(f1, "I") + (f2 < 0 ? " - " : " + ") + Times(g2, "II");
    rows.Step(from + ": " + SumText({{a, "x"}}) + " = " + NumberText(c));
  } else if (e1.b == 0 && e2.b != 0) {
    a = e1.a;
    c = e1.c;
  } else if (e2.b == 0 && e1.b != 0) {
    // The same the other way round: II alone gives x. If neither equation has y, a keeps its 0.
    a = e2.a;
    c = e2.c;
  }
  // Either no equation has y, or x has gone along with it. Both mean that no single solution
  // follows, and the division below would be by 0.
  if (a == 0) return;
  const Rational x = c / a;
  if (a != 1) rows.Step("x = " + NumberText(c) + " : " + FactorText(a) + " = " + NumberText(x));
  // Back into an equation that has y.
  const bool first = e1.b != 0;
  const LinearEquation& e = first ? e1 : e2;
  std::string row = "x = " + NumberText(x) + " " +
                    std::string(rows.Say(texts::working::kInserted)) + " " + (first ? "I" : "II") +
                    ": ";
  // The sign of the y term becomes the operator between the two terms, so its coefficient is
  // written without it. An equation without x shows its y term alone, sign included.
  if (e.a != 0) {
    row += NumberText(e.a) + " · " + FactorText(x) + (e.b < 0 ? " - " : " + ") +
           SumText({{abs(e.b), "y"}});
  } else {
    row += SumText({{e.b, "y"}});
  }
  rows.Step(row + " = " + NumberText(e.c));
  const Rational by = e.c - e.a * x;
  // Without an x term the inserted row already has this form. In the example above it reads 4y = 9
  // - 1 = 8, and the next step is y = 8 : 4 = 2.
  if (e.a != 0) {
    rows.Step(SumText({{e.b, "y"}}) + " = " + NumberText(e.c) + " - " + FactorText(e.a * x) +
              " = " + NumberText(by));
  }
  if (e.b != 1) {
    rows.Step("y = " + NumberText(by) + " : " + FactorText(e.b) + " = " + NumberText(by / e.b));
  }
}

}  // namespace

Working LineWorking(std::string_view arguments, Language language) {
  const auto points = ReadPoints(arguments);
  if (!points || points->size() != 2)
    return InputMessage(texts::working::kLineNeedsTwoPoints, language);
  WorkingRows rows(language);
  const std::optional<Line> line = LineThroughRows((*points)[0], (*points)[1], "", rows);
  // Two equal points leave no line, and their answer is already among the rows; so neither branch
  // adds one.
  if (line && line->vertical) {
    rows.Answer(texts::working::kLineVertical);
  } else if (line) {
    rows.Answer(LineText(line->m, line->t));
  }
  return rows.Done();
}

Working IntersectionWorking(std::string_view arguments, Language language) {
  const std::size_t semicolon = arguments.find(';');
  // Exactly one semicolon is accepted, since it separates exactly two lines.
  if (semicolon == std::string_view::npos ||
      arguments.find(';', semicolon + 1) != std::string_view::npos) {
    return InputMessage(texts::working::kIntersectNeedsTwoLines, language);
  }
  WorkingRows rows(language);
  bool failed = false;
  const std::optional<Line> g1 = ReadLine(arguments.substr(0, semicolon), "g1: ", rows, failed);
  // Returns a fresh message, so steps already written are dropped and wrong input is answered by a
  // single row. The same holds after the second line.
  if (failed) return InputMessage(texts::working::kIntersectNeedsTwoLines, language);
  // Not failed but no line: the points were the same, and the rows already say so.
  if (!g1) return rows.Done();
  const std::optional<Line> g2 = ReadLine(arguments.substr(semicolon + 1), "g2: ", rows, failed);
  if (failed) return InputMessage(texts::working::kIntersectNeedsTwoLines, language);
  if (!g2) return rows.Done();
  if (g1->vertical && g2->vertical) {
    rows.Answer(g1->t == g2->t ? texts::working::kIdentical : texts::working::kParallel);
  } else if (g1->vertical || g2->vertical) {
    // The upright line gives x directly, so it only has to be put into the other one, which has a
    // slope. Its t is that x.
    const Line& upright = g1->vertical ? *g1 : *g2;
    const Line& other = g1->vertical ? *g2 : *g1;
    rows.Step("x = " + NumberText(upright.t) + " " +
              std::string(rows.Say(texts::working::kInserted)) + (g1->vertical ? " g2" : " g1") +
              ": " + ValueRow(other, upright.t));
    rows.Answer(PointText(upright.t, other.m * upright.t + other.t));
  } else if (g1->m == g2->m) {
    rows.Step(SumText({{g1->m, "x"}, {g1->t, ""}}) + " = " + SumText({{g2->m, "x"}, {g2->t, ""}}));
    // The x terms cancel for equal slopes. What remains decides: 0 = 0 means the same line,
    // anything else parallel ones.
    rows.Step("0 = " + NumberText(g2->t - g1->t));
    rows.Answer(g1->t == g2->t ? texts::working::kIdentical : texts::working::kParallel);
  } else {
    // The slopes differ here, as MeetingX needs. The y comes from g1; at this x, g2 would give the
    // same.
    const Rational x = MeetingX(*g1, *g2, rows);
    rows.Step(ValueRow(*g1, x));
    rows.Answer(PointText(x, g1->m * x + g1->t));
  }
  return rows.Done();
}

Working SystemWorking(std::string_view arguments, Language language) {
  const std::size_t semicolon = arguments.find(';');
  if (semicolon == std::string_view::npos ||
      arguments.find(';', semicolon + 1) != std::string_view::npos) {
    return InputMessage(texts::working::kSystemNeedsTwoEquations, language);
  }
  const auto p1 = ParseEquation(arguments.substr(0, semicolon));
  const auto p2 = ParseEquation(arguments.substr(semicolon + 1));
  if (!p1 || !p2 || p1->Degree() > 1 || p2->Degree() > 1) {
    return InputMessage(texts::working::kSystemNeedsTwoEquations, language);
  }
  // The parsed form is a x + b y + c = 0, but LinearEquation keeps its number on the right, hence
  // the changed sign.
  const LinearEquation e1{p1->Coefficient(1, 0), p1->Coefficient(0, 1), -p1->Coefficient(0, 0)};
  const LinearEquation e2{p2->Coefficient(1, 0), p2->Coefficient(0, 1), -p2->Coefficient(0, 0)};
  WorkingRows rows(language);
  rows.Step("I:  " + e1.Text());
  rows.Step("II: " + e2.Text());
  // The same system is solved twice for show: first by elimination, then by determinants. The
  // final answer comes from the determinants alone, so it does not depend on how far the
  // elimination got.
  EliminationRows(e1, e2, rows);
  rows.Step(std::string(rows.Say(texts::working::kDeterminants)));
  // Cramer's rule: D_x and D_y replace the x or the y column by the right-hand sides. For x + 4y =
  // 9 and 3x + 6y = 15, D = 6 - 12 = -6, D_x = 54 - 60 = -6 and D_y = 15 - 27 = -12, so x = 1 and
  // y = 2.
  const Rational d = e1.a * e2.b - e2.a * e1.b;
  const Rational dx = e1.c * e2.b - e2.c * e1.b;
  const Rational dy = e1.a * e2.c - e2.a * e1.c;
  rows.Step(DeterminantRow("D", e1.a, e2.b, e2.a, e1.b));
  rows.Step(DeterminantRow("D_x", e1.c, e2.b, e2.c, e1.b));
  rows.Step(DeterminantRow("D_y", e1.a, e2.c, e2.a, e1.c));
  // Only a D other than 0 allows the divisions and means exactly one solution.
  if (d != 0) {
    rows.Step("x = D_x : D = " + NumberText(dx) + " : " + FactorText(d) + " = " +
              NumberText(dx / d));
    rows.Step("y = D_y : D = " + NumberText(dy) + " : " + FactorText(d) + " = " +
              NumberText(dy / d));
    rows.Answer("x = " + NumberText(dx / d) + ", y = " + NumberText(dy / d));
    return rows.Done();
  }
  // Why there is no single solution, as the determinants tell.
  const auto impossible = [](const LinearEquation& e) { return e.a == 0 && e.b == 0 && e.c != 0; };
  // Must be tested first: 0 = 5 together with 0 = 0 makes all the determinants 0 and would
  // otherwise pass for infinitely many solutions.
  if (impossible(e1) || impossible(e2)) {
    rows.Answer(texts::working::kNoSolutionContradiction);
  } else if (dx == 0 && dy == 0) {
    rows.Answer(texts::working::kInfinitelyManySolutions);
  } else {
    // The left sides are multiples of each other but the right sides do not fit, as in x + y = 1
    // and x + y = 2, where D = 0 and D_x = -1.
    rows.Answer(texts::working::kNoSolutionParallel);
  }
  return rows.Done();
}

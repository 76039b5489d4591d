// Reading a plot line: which lines are plot commands, and where each of
// their functions starts (for the column of a message).
#include "helpers/calcul/plot_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <variant>

namespace {

// Offsets count from 0 over the whole line, leading blanks included, and blanks around a function
// are dropped: in "  plot  x^2 ;2*x+1 " x^2 starts at 8, the semicolon is at 12 and 2*x+1 starts
// at 13.
TEST(PlotCommand, ReadsTheFunctionsAndWhereTheyStart) {
  using Functions = std::vector<PlotFunctionText>;
  struct Case {
    const char* line;
    // nullopt means the line is no plot command; an empty list means plot stands alone. An empty
    // entry is a function missing beside a semicolon, and it still has a position: 7 in "plot x;",
    // just past the end of the line.
    std::optional<Functions> functions;
  };
  const Case cases[] = {
      {"plot x", Functions{{"x", 5}}},
      {"  plot  x^2 ;2*x+1 ", Functions{{"x^2", 8}, {"2*x+1", 13}}},
      {"plot(x)", Functions{{"(x)", 4}}},
      {"plot-x", Functions{{"-x", 4}}},
      {"plot x;", Functions{{"x", 5}, {"", 7}}},
      {"plot ; x", Functions{{"", 5}, {"x", 7}}},
      {"plot a;b;c;d", Functions{{"a", 5}, {"b", 7}, {"c", 9}, {"d", 11}}},
      {"plot", Functions{}},
      {" plot   ", Functions{}},
      // Not the command: evaluated as an expression.
      {"plotx", std::nullopt},
      {"plot2", std::nullopt},
      {"2*plot", std::nullopt},
      {"Plot x", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadPlotCommand(c.line), c.functions) << c.line;
}

TEST(PlotCommand, GraphEvaluatesItsFunctionsAtAnyX) {
  std::variant<Graph, ExpressionError> made = MakeGraph({{"x^2", 5}, {"sqrt(x)-x", 10}});
  ASSERT_TRUE(std::holds_alternative<Graph>(made));
  const Graph& graph = std::get<Graph>(made);
  EXPECT_EQ(graph.texts, (std::vector<std::string>{"x^2", "sqrt(x)-x"}));
  const std::vector<PlotFunction> functions = graph.Functions();
  EXPECT_EQ(functions[0](3), 9);
  EXPECT_EQ(functions[0](-0.5), 0.25);
  EXPECT_EQ(functions[1](4), -2);
  // The root of a negative number gives NaN here, not an error, so a function may be undefined in
  // part of the window.
  EXPECT_TRUE(std::isnan(functions[1](-1)));
  // One y range serves both functions: x^2 reaches 100 at the edges, while sqrt(x)-x falls to
  // about -6.8 at x = 10, which widens the lower end to -10.
  EXPECT_EQ(graph.window, (PlotWindow{{-10, 10}, {-10, 100}}));
}

TEST(PlotCommand, NoValueWhereTheCalculationHasNoResult) {
  // Each line is valid though it has no value at x = 0, where it is first
  // read. Functions are code page 437: \xF8 is the degree sign.
  struct Case {
    const char* function;
    double x;
    double value;  // NaN: no value, a gap in the graph
  };
  const double none = std::nan("");
  // A step beyond the double range also leaves a gap: exp(1000) is too large, so 1/exp(x) has no
  // value there although the quotient would be tiny.
  const Case cases[] = {
      {"1/x", 0, none},         {"1/x", 4, 0.25},
      {"ln(x)", 0, none},       {"ln(x)", -1, none},
      {"x^-1", 0, none},        {"exp(x)", 1000, none},
      {"1/exp(x)", 1000, none}, {"x*1E308", 10, none},
      {"sin(x\xF8)", 90, 1},    {"x\xF8", 180, std::numbers::pi},
  };
  for (const Case& c : cases) {
    std::variant<Graph, ExpressionError> made = MakeGraph({{c.function, 5}});
    ASSERT_TRUE(std::holds_alternative<Graph>(made)) << c.function;
    const double value = std::get<Graph>(made).Functions()[0](c.x);
    // NaN is unequal even to itself, so EXPECT_EQ could never pass for a gap.
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(value)) << c.function << " at " << c.x;
    } else {
      EXPECT_EQ(value, c.value) << c.function << " at " << c.x;
    }
  }
}

TEST(PlotCommand, AnsIsTheCalculatorsLastResult) {
  std::variant<Graph, ExpressionError> made =
      MakeGraph({{"ans*x", 5}}, CalculNumber::Exact(Rational(5, 2)));
  ASSERT_TRUE(std::holds_alternative<Graph>(made));
  EXPECT_EQ(std::get<Graph>(made).Functions()[0](4), 10);

  // Without a second argument there is no last result, so ans fails when the graph is made; the
  // message carries no column.
  made = MakeGraph({{"x+ans", 5}});
  ASSERT_TRUE(std::holds_alternative<ExpressionError>(made));
  const ExpressionError& error = std::get<ExpressionError>(made);
  EXPECT_EQ(error.message.german, "Noch kein Ergebnis");
  EXPECT_FALSE(error.has_position);
}

TEST(PlotCommand, PreciseValuesOfTheSameLine) {
  ExpressionEvaluator evaluator(ExpressionEvaluator::Names::WithX);
  // Compile returns something true only on an error. The comma in 0,3 is a decimal comma.
  ASSERT_FALSE(evaluator.Compile("sqrt(x)+1/(x-0,3)"));
  const std::optional<PreciseReal> two = evaluator.PreciseValueAt(PreciseReal(2));
  ASSERT_TRUE(two);
  // 0.3 is built from text because the double 0.3 is off by about 1e-17, far more than the 1e-48
  // allowed below.
  const PreciseReal expected = sqrt(PreciseReal(2)) + 1 / (PreciseReal(2) - PreciseReal("0.3"));
  EXPECT_LT(abs(*two - expected), PreciseReal("1e-48"));
  // The pole is hit only if 0,3 in the line and "0.3" here give exactly the same number.
  EXPECT_FALSE(evaluator.PreciseValueAt(PreciseReal("0.3")));
  EXPECT_FALSE(evaluator.PreciseValueAt(PreciseReal(-1)));
  EXPECT_NEAR(evaluator.ValueAt(2), 1.4142135623730951 + 1 / 1.7, 1e-15);
}

}  // namespace

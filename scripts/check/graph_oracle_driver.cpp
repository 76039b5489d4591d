// Runs calcul's graph analysis on curves named on stdin and prints the
// points as the footer shows them, for graph_oracle.py to check.
//
// Each input line, its fields separated by tabs:
//   ID KIND FAMILY PARAMETER XMIN XMAX MODE [TEXT...]
//   KIND    zeros | extrema | inflections | intersections
//   MODE    calcul (the TEXTs, UTF-8, compiled by calcul's evaluator and
//           analysed as the graph screen does), exact (the family's curves
//           written here in PreciseReal, 45 right digits) or double (their
//           doubles only)
// Each output line: ID notice NAME, or ID point KIND X X_DIGITS Y Y_DIGITS
// with X and Y as shown, or ID error TEXT for a text calcul rejects; ID end
// after each case.
#include <boost/math/constants/constants.hpp>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "helpers/calcul/evaluator_curve.h"
#include "helpers/calcul/expression.h"
#include "helpers/calcul/plot_analysis.h"
#include "helpers/calcul/point_text.h"

namespace {

using std::abs, std::exp, std::floor, std::log, std::sin, std::cos, std::tan, std::sqrt;

template <typename T>
T Pi() {
  if constexpr (std::is_same_v<T, double>) {
    return M_PI;
  } else {
    return boost::math::constants::pi<T>();
  }
}

template <typename T>
T Parameter(const std::string& text) {
  if constexpr (std::is_same_v<T, double>) {
    return std::stod(text);
  } else {
    return T(text);
  }
}

// The curves of a family, each nothing where it is undefined.
template <typename T>
std::vector<std::optional<T>> Curves(const std::string& family, const T& x, const T& a) {
  using V = std::vector<std::optional<T>>;
  const T one = 1;
  if (family == "sq") return V{x * x - a};
  if (family == "sinc") return V{sin(x) - a};
  if (family == "cube") return V{x * x * x - a};
  if (family == "expa") return V{exp(x) - a};
  if (family == "sinb") return V{sin(a * x)};
  if (family == "cubic") return V{x * x * x - 3 * a * x};
  if (family == "absq") return V{abs(x * x - a)};
  if (family == "xexp") return V{x * exp(-x / a)};
  if (family == "sincx") return V{x == 0 ? one : T(sin(x) / x)};
  if (family == "infl") return V{x * x * x - 3 * a * x * x + x};
  if (family == "quart") return V{x * x * x * x - a * x * x};
  if (family == "witch") return V{x / (1 + x * x)};
  if (family == "gauss") return V{exp(-x * x / a)};
  if (family == "int") return V{floor(x)};
  if (family == "intm") return V{floor(x) - a};
  if (family == "tandeg" || family == "tan") {
    const T angle = family == "tan" ? x : T(x * Pi<T>() / 180);
    if (cos(angle) == 0) return V{std::nullopt};
    return V{tan(angle)};
  }
  if (family == "xlnx") return V{x > 0 ? std::optional<T>(x * log(x)) : std::nullopt};
  if (family == "sqrtk") return V{x >= a ? std::optional<T>(sqrt(x - a)) : std::nullopt};
  if (family == "lna") return V{x > 0 ? std::optional<T>(log(x) - a) : std::nullopt};
  if (family == "inv") return V{x != 0 ? std::optional<T>(one / x) : std::nullopt};
  if (family == "parab_line") return V{x * x, x + a};
  if (family == "parab_cx") return V{x * x, a * x};
  if (family == "sin_cos") return V{sin(x), cos(x)};
  if (family == "inv_const") return V{x != 0 ? std::optional<T>(one / x) : std::nullopt, a};
  if (family == "exp_line") return V{exp(x), x + a};
  throw std::runtime_error("unknown family " + family);
}

std::vector<AnalysedCurve> Analysed(const std::string& family, const std::string& parameter,
                                    bool exact) {
  const double a = Parameter<double>(parameter);
  const PreciseReal precise_a = Parameter<PreciseReal>(parameter);
  const std::size_t count = Curves<double>(family, 0.5, a).size();
  std::vector<AnalysedCurve> curves;
  for (std::size_t i = 0; i < count; ++i) {
    PlotFunction value = [=](double x) {
      const std::optional<double> y = Curves<double>(family, x, a)[i];
      return y && std::isfinite(*y) ? *y : std::numeric_limits<double>::quiet_NaN();
    };
    if (!exact) {
      curves.push_back(CurveFromDouble(value));
      continue;
    }
    PreciseFunction precise = [=](const PreciseReal& x) {
      return Curves<PreciseReal>(family, x, precise_a)[i];
    };
    constexpr int kExactDigits = 45;
    curves.push_back({value, precise, kExactDigits});
  }
  return curves;
}

// Splits a line at its tabs.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

const char* KindName(PointKind kind) {
  switch (kind) {
    case PointKind::Zero:
      return "zero";
    case PointKind::High:
      return "high";
    case PointKind::Low:
      return "low";
    case PointKind::Inflection:
      return "inflection";
    case PointKind::Intersection:
      return "intersection";
  }
  return "?";
}

}  // namespace

int main() {
  constexpr int kColumns = 80;
  constexpr std::size_t kFirstText = 7;
  std::string line;
  while (std::getline(std::cin, line)) {
    const std::vector<std::string> fields = Fields(line);
    if (fields.size() < kFirstText) continue;
    const std::string& id = fields[0];
    const std::string& kind = fields[1];
    const std::string& mode = fields[6];
    const PlotRange window{std::stod(fields[4]), std::stod(fields[5])};
    const PointSearchKind search = kind == "zeros"         ? PointSearchKind::Zeros
                                   : kind == "extrema"     ? PointSearchKind::Extrema
                                   : kind == "inflections" ? PointSearchKind::Inflections
                                                           : PointSearchKind::Intersections;
    // In calcul mode the curves refer to their evaluators, which live here.
    std::vector<std::unique_ptr<ExpressionEvaluator>> evaluators;
    std::vector<AnalysedCurve> curves;
    if (mode == "calcul") {
      for (std::size_t i = kFirstText; i < fields.size(); ++i) {
        auto evaluator = std::make_unique<ExpressionEvaluator>(ExpressionEvaluator::Names::WithX);
        if (evaluator->Compile(Utf8ToCp437(fields[i]))) {
          std::cout << id << " error " << fields[i] << '\n';
          continue;
        }
        curves.push_back(CurveFromEvaluator(*evaluator));
        evaluators.push_back(std::move(evaluator));
      }
    } else {
      curves = Analysed(fields[2], fields[3], mode == "exact");
    }
    const PointSearch found = SearchPoints(search, curves, window, kColumns);
    if (found.notice == SearchNotice::TooMany) std::cout << id << " notice toomany\n";
    if (found.notice == SearchNotice::Stretch) std::cout << id << " notice stretch\n";
    for (const CurvePoint& p : found.points) {
      std::cout << id << " point " << KindName(p.kind) << ' ' << PointText(p.x, p.x_digits) << ' '
                << p.x_digits << ' ' << PointText(p.y, p.y_digits) << ' ' << p.y_digits << '\n';
    }
    std::cout << id << " end" << std::endl;
  }
}

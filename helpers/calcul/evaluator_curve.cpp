/*
 * Wraps an evaluator's compiled line as two functions of x, one in double and one in PreciseReal,
 * copying nothing.
 */
#include "helpers/calcul/evaluator_curve.h"

namespace {

constexpr int kPreciseCurveDigits = 40;

}  // namespace

AnalysedCurve CurveFromEvaluator(const ExpressionEvaluator& evaluator) {
  const ExpressionEvaluator* f = &evaluator;
  return {[f](double x) { return f->ValueAt(x); },
          [f](const PreciseReal& x) { return f->PreciseValueAt(x); }, kPreciseCurveDigits};
}

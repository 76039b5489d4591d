// A compiled line of calcul's evaluator as the graph analysis takes it.
#pragma once

#include "helpers/calcul/expression.h"
#include "helpers/calcul/plot_analysis.h"

// The line `evaluator` compiled last: searched in double, refined in the
// evaluator's 50 digits, of which 40 are counted as right (the rest is room
// for the rounding of its functions). The curve refers to `evaluator`, which
// must outlive it.
AnalysedCurve CurveFromEvaluator(const ExpressionEvaluator& evaluator);

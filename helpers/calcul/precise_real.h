// The number type calcul computes with where a result leaves the rationals
// (roots, trigonometry, logarithms): 50 decimal digits, so that the 15 it
// shows are right, and a graph's points can be refined past double's reach.
#pragma once

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <functional>
#include <optional>

using PreciseReal = boost::multiprecision::cpp_bin_float_50;

// A curve evaluated in PreciseReal: nothing where it has no value.
using PreciseFunction = std::function<std::optional<PreciseReal>(const PreciseReal&)>;

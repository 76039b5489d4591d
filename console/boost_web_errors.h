// Put in front of every file of the web build that sees Boost. Boost.Math
// formats the value of a failed rounding to a whole number into its
// exception's message through a string stream, which alone brings libc++'s
// streams and every facet of the locale into the module. No screen shows
// such a message: here the same exception comes without the value.
#pragma once

#include <boost/math/policies/error_handling.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/throw_exception.hpp>

namespace boost::math::policies::detail {

[[noreturn]] inline void RaiseRoundingError(const char* function) {
  boost::throw_exception(boost::math::rounding_error(function ? function : "rounding"));
}

template <>
inline void raise_error<::boost::math::rounding_error, float>(const char* function, const char*,
                                                              const float&) {
  RaiseRoundingError(function);
}
template <>
inline void raise_error<::boost::math::rounding_error, double>(const char* function, const char*,
                                                               const double&) {
  RaiseRoundingError(function);
}
template <>
inline void raise_error<::boost::math::rounding_error, long double>(const char* function,
                                                                    const char*,
                                                                    const long double&) {
  RaiseRoundingError(function);
}
template <>
inline void raise_error<::boost::math::rounding_error, boost::multiprecision::cpp_bin_float_50>(
    const char* function, const char*, const boost::multiprecision::cpp_bin_float_50&) {
  RaiseRoundingError(function);
}

}  // namespace boost::math::policies::detail

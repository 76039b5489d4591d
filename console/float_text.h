// A double in scientific notation and a decimal text read as a double,
// correctly rounded. Through <charconv> where the standard library converts
// floating point there; through the C library where it does not (the libc++
// of the browser build), whose printf and strtod round correctly too.
#pragma once

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// "d.ddde+dd" with `precision` digits after the point; returns the end.
inline char* ScientificText(char* first, char* last, double magnitude, int precision) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, magnitude, std::chars_format::scientific, precision).ptr;
#else
  const int written =
      std::snprintf(first, static_cast<std::size_t>(last - first), "%.*e", precision, magnitude);
  return first + (written < 0 ? 0 : std::min<long>(written, last - first - 1));
#endif
}

// The double nearest to `text` ("digits" "e" "power"); infinity beyond the
// largest double, 0 below half the smallest subnormal.
inline double NearestDouble(const std::string& text) {
#if defined(__cpp_lib_to_chars)
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone then: the answer is infinity or 0.
    return std::strtod(text.c_str(), nullptr);
  }
  return value;
#else
  return std::strtod(text.c_str(), nullptr);
#endif
}

// The bit pattern of a double and back (std::bit_cast where the library has it).
inline std::uint64_t BitsOf(double value) {
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<std::uint64_t>(value);
#else
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
#endif
}
inline double DoubleOfBits(std::uint64_t bits) {
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<double>(bits);
#else
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
#endif
}

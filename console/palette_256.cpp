/*
 * Maps colours onto the fixed part of the 256-colour palette. The search turns the wanted colour
 * and each candidate entry's RGB value into Lab coordinates and keeps the entry at the least
 * distance. PC colours go through the same search once, on the first call, and are then read from
 * a table.
 */
#include "console/palette_256.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "console/vga_colours.h"

namespace {

// The cube's six levels per channel.
constexpr std::array<std::uint32_t, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};
constexpr int kFirstGrey = 232;

struct Lab {
  double l, a, b;
};

// An sRGB channel (0-255) as linear light.
double Linear(std::uint32_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double LabCurve(double t) {
  constexpr double kDelta = 6.0 / 29.0;
  // The straight line replaces the cube root near 0, where that grows infinitely steep; both give
  // 6/29 at the joint.
  return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3 * kDelta * kDelta) + 4.0 / 29.0;
}

Lab ToLab(std::uint32_t rgb) {
  // Red is not masked, so bits above the low 24 must be 0.
  const double r = Linear(rgb >> 16);
  const double g = Linear((rgb >> 8) & 0xFF);
  const double b = Linear(rgb & 0xFF);
  // sRGB to CIE XYZ, relative to the D65 white point.
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  const double fx = LabCurve(x);
  const double fy = LabCurve(y);
  const double fz = LabCurve(z);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// Left without the square root, which would not change which entry is nearest.
double SquaredDistance(const Lab& p, const Lab& q) {
  return (p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b);
}

}  // namespace

std::uint32_t Palette256Rgb(int index) {
  if (index >= kFirstGrey) {
    // Runs from 8 at entry 232 to 238 at 255.
    const auto grey = static_cast<std::uint32_t>(8 + 10 * (index - kFirstGrey));
    return grey << 16 | grey << 8 | grey;
  }
  const int cube = index - kFirstFixedEntry;
  const auto level = [](int i) { return kCubeLevels[static_cast<std::size_t>(i)]; };
  // Base-6 digits, red highest: entry 196 gives cube 180, digits 5, 0, 0, so 0xFF0000.
  return level(cube / 36) << 16 | level(cube / 6 % 6) << 8 | level(cube % 6);
}

int NearestPalette256Entry(std::uint32_t rgb) {
  const Lab wanted = ToLab(rgb);
  int nearest = kFirstFixedEntry;
  double least = SquaredDistance(wanted, ToLab(Palette256Rgb(nearest)));
  for (int index = kFirstFixedEntry + 1; index < 256; ++index) {
    const double distance = SquaredDistance(wanted, ToLab(Palette256Rgb(index)));
    if (distance < least) {
      least = distance;
      nearest = index;
    }
  }
  return nearest;
}

int Palette256EntryOf(int pc) {
  // Worked out once: the painter asks for every colour change.
  static const std::array<int, 16> kEntries = [] {
    std::array<int, 16> entries{};
    for (std::size_t n = 0; n < entries.size(); ++n)
      entries[n] = NearestPalette256Entry(kVgaColours[n]);
    return entries;
  }();
  // The mask keeps the index inside the table: 16 reads entry 0.
  return kEntries[static_cast<std::size_t>(pc & 15)];
}

#pragma once

class Console;

// Menu key 8: the intersection point of two lines, each entered by slope
// and intercept or by two points.
void LineIntersection(Console& console);

#pragma once

class Console;

// Menu key 7: the equation y = m * x + t of the line through two points.
void LineThroughPoints(Console& console);

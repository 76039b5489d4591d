#pragma once

class Console;

// Menu key 9: two linear equations a*x + b*y = c solved by Cramer's rule.
void LinearSystem(Console& console);

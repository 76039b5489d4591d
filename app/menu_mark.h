// How a helper tells that Zahlwerk's menu started it: the menu's process
// marks its environment, which the commands it runs inherit.
#pragma once

// Called by zahlwerk before its menu runs.
void MarkHelpersStartedFromMenu();
// Whether this process was started by the menu (or by a command it ran).
bool StartedFromMenu();

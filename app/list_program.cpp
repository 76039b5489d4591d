/*
 * Checks and builds the paths of shipped texts, and runs the viewer through to the program's exit.
 */
#include "app/list_program.h"

#include <cstdlib>
#include <filesystem>

#include "console/console.h"
#include "frame/palette.h"
#include "helpers/list/text_viewer.h"

std::string RefuseShippedName(const std::string& name) {
  if (name.empty()) return "empty file name ''";
  // A slash, "." or ".." could lead out of the data folder, or name the folder itself.
  if (name.find('/') != std::string::npos || name == "." || name == "..") {
    return "not the name of a shipped text '" + name + "'";
  }
  return "";
}

std::string ShippedTextPath(const std::string& data_folder, const std::string& name) {
  return (std::filesystem::path(data_folder) / name).lexically_normal().string();
}

void RunListProgram(Console& console, Platform& platform, const std::string& file,
                    const std::optional<std::string>& data_folder) {
  // Stays 1, a failure, unless ListFile returns and replaces it.
  int status = 1;
  RunRoutine(console, [&](Console& c) { status = ListFile(c, file, data_folder, ListPacing{}); });
  // Leaves a clear screen, as Zahlwerk does when it ends.
  console.Screen().SetColors(kViewerEndColors);
  // The end colours are set first so that the clearing uses them.
  console.Screen().ClearScreen();
  console.Present();
  platform.Exit(status, console.Screen(), {});
  std::abort();  // a platform's Exit never returns
}

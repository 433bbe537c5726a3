// The engine's console: the banner and a few messages go to it, and a build
// with a terminal may read from it. No part of the program reads it.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tarvo::engine {

// The console defaults to the process's standard input and output; tests
// point it elsewhere. nullptr puts the default back.
void setConsole(std::FILE* in, std::FILE* out);
void consoleWrite(std::string_view line);
// Reads one line (CR and LF dropped); false at end of input.
bool consoleReadLine(std::string& line);

}  // namespace tarvo::engine

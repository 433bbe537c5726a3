/*
 * Writes and reads lines through streams looked up on each call, so a redirect takes effect at
 * once; none is closed here.
 */
#include "console.h"

namespace tarvo::engine {

namespace {
std::FILE* consoleIn = nullptr;
std::FILE* consoleOut = nullptr;

std::FILE* inStream() { return consoleIn ? consoleIn : stdin; }
std::FILE* outStream() { return consoleOut ? consoleOut : stdout; }
}  // namespace

void setConsole(std::FILE* in, std::FILE* out) {
    consoleIn = in;
    consoleOut = out;
}

void consoleWrite(std::string_view line) {
    std::FILE* f = outStream();
    std::fwrite(line.data(), 1, line.size(), f);
    std::fputc('\n', f);
    // Keeps a line from waiting in a buffered stream.
    std::fflush(f);
}

bool consoleReadLine(std::string& line) {
    line.clear();
    std::FILE* f = inStream();
    int c = 0;
    bool any = false;
    while ((c = std::fgetc(f)) != EOF) {
        // Set before the newline test, so a blank line still returns true.
        any = true;
        if (c == '\n') break;
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

}  // namespace tarvo::engine

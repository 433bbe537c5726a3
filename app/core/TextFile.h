// TextFile: what every file the program writes for other programs shares: numbers with "." and
// a whole file or none.
#pragma once

#include <string>

#include "VelString.h"

// Files are always written with "." whatever separator the program shows the user; the old one
// comes back on every path.
class TDotSeparator {
public:
    TDotSeparator() : Old(DecimalSeparator()) { SetDecimalSeparator('.'); }
    ~TDotSeparator() { SetDecimalSeparator(Old); }
    TDotSeparator(const TDotSeparator&) = delete;
    TDotSeparator& operator=(const TDotSeparator&) = delete;

private:
    char Old;
};

// Writes text as the whole content of the file at path. With syncToDisk the bytes reach the disk
// before it returns (a file that is renamed over another must). On any failure the partly written
// file is removed and EInOutError is raised: "Cannot write the file NAME: REASON", where NAME is
// shownName when given (the file a temporary copy stands in for), else path.
void WriteTextFile(const std::string& path, const std::string& text, bool syncToDisk,
                   const std::string& shownName = {});

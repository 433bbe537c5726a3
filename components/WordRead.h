// WordRead: TWordReader reads a whole text file and hands it out word by word or line by line.
#pragma once

#include <string>
#include <vector>

#include "VelString.h"

// Input/output error: the file cannot be read, or its content is not what the
// caller asked for. The message is shown to the user as it is.
class EInOutError : public Exception {
public:
    using Exception::Exception;
};

// The words of one line in order, plus the raw text of the line as read
// (line end removed, nothing trimmed).
class TWordContainer : public std::vector<std::string> {
public:
    std::string Line;
};

// Reads the whole file on construction (lines end at LF, with or without CR
// before it); nothing is read from disk afterwards. Words are separated by
// blanks and tabs only. The cursor (line index, item index) only moves forward.
//
// Every failure is an EInOutError:
//  - the file cannot be opened or read: the system's text for the error;
//  - a word is needed after the last line, or ReadLine/WordCount are called
//    there: "This file either invalid or incomplete.";
//  - ReadWord lands on a line with no word: "Error on Line n Item m", '\r',
//    "This file either invalid or incomplete.";
//  - ReadFloat / ReadInteger on a word that is not such a number:
//    "Error on Line n Item m", '\r', then the reason.
// n is the 1-based line, m the 1-based position of the word on it.
class TWordReader {
public:
    explicit TWordReader(const std::string& fileName);
    virtual ~TWordReader() = default;

    // Next word, moving past one line boundary when the current line is used up.
    std::string ReadWord();
    // Next word as a number with "." as decimal separator, whatever the locale.
    long double ReadFloat();
    // Next word as a whole number in -2147483648 .. 2147483647 (same notation
    // as ReadFloat: 1e3 is 1000, 2.0 is 2, 2.5 fails).
    int ReadInteger();
    // Raw text of the current line; the cursor moves to the start of the next.
    std::string ReadLine();
    // Number of words on the current line (the line of the last word read).
    int WordCount() const;
    // True when the line index equals the number of lines.
    bool Eof() const;

    // Cursor and contents, for callers that report positions.
    int LineIndex() const { return lineIndex_; }
    int ItemIndex() const { return itemIndex_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    const TWordContainer& Lines(int index) const;

    // Splits one raw line into words (blank and tab separate; characters with
    // codes 32 or less are stripped at the ends of the line and after separators).
    static TWordContainer SplitLine(const std::string& line);

private:
    std::string PositionText() const;
    std::vector<TWordContainer> lines_;
    int lineIndex_ = 0;
    int itemIndex_ = 0;
};

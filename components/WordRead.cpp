// WordRead: TWordReader reads a whole text file and hands it out word by word or line by line.
#include "WordRead.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdio>

namespace {
const char* const IncompleteText = "This file either invalid or incomplete.";
const char* const FloatExpectedText = "A floating point number was expected but not found.";
const char* const IntegerExpectedText = "An integer was expected but not found.";

// The cast matters where char is signed: bytes above 127 would be negative there and count as
// blanks, so accented or UTF-8 text would be trimmed away.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string TrimLeft(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && IsBlankOrControl(s[i])) ++i;
    return s.substr(i);
}

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlankOrControl(s[b])) ++b;
    while (e > b && IsBlankOrControl(s[e - 1])) --e;
    return s.substr(b, e - b);
}
}  // namespace

TWordContainer TWordReader::SplitLine(const std::string& line) {
    TWordContainer words;
    words.Line = line;
    std::string rest = Trim(line);
    while (!rest.empty()) {
        // Other control characters do not end a word, so one in the middle of a word stays part of
        // it.
        const size_t separator = rest.find_first_of(" \t");
        if (separator == std::string::npos) {
            words.push_back(rest);
            break;
        }
        words.push_back(rest.substr(0, separator));
        // The cut still starts with the separator, which TrimLeft removes along with any run after
        // it. As the right end was trimmed beforehand, another word must follow, so no empty word
        // is stored.
        rest = TrimLeft(rest.substr(separator));
    }
    return words;
}

TWordReader::TWordReader(const std::string& fileName) {
    std::string content;
    {
        // Cleared so that a leftover code from an earlier call is not reported as the reason for
        // this failure.
        errno = 0;
        std::FILE* file = std::fopen(fileName.c_str(), "rb");
        if (!file) throw EInOutError(std::strerror(errno != 0 ? errno : ENOENT));
        char buffer[65536];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, got);
        // Picked up before fclose, which may change errno itself.
        const int error = std::ferror(file) ? (errno != 0 ? errno : EIO) : 0;
        std::fclose(file);
        if (error != 0) throw EInOutError(std::strerror(error));
    }
    // An empty file is one empty line; a last line without a line end counts,
    // and the line end of the last line opens no further line.
    size_t start = 0;
    // For "a\r\nb" the first pass ends at 2, stores "a" and sets start to 3; the second finds no
    // LF, stores "b" and sets start to 5, past the size of 4.
    do {
        size_t end = content.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) end = content.size();
        std::string line = content.substr(start, end - start);
        if (!last && !line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(SplitLine(line));
        start = end + 1;
    } while (start < content.size());
}

const TWordContainer& TWordReader::Lines(int index) const {
    if (index < 0 || index >= LineCount()) throw EInOutError(IncompleteText);
    return lines_[static_cast<size_t>(index)];
}

std::string TWordReader::PositionText() const {
    // No 1 is added to the item, because ReadWord has already stepped past the word being
    // reported.
    return "Error on Line " + std::to_string(lineIndex_ + 1) + " Item " +
           std::to_string(itemIndex_) + "\r";
}

std::string TWordReader::ReadWord() {
    if (lineIndex_ >= LineCount()) throw EInOutError(IncompleteText);
    const TWordContainer* line = &lines_[static_cast<size_t>(lineIndex_)];
    // The move waits until another word is asked for, so after a line's last word WordCount and
    // ReadLine still refer to that line. An empty line already under the cursor counts as used up
    // and is passed over; one reached by this move throws below.
    if (itemIndex_ >= static_cast<int>(line->size())) {
        itemIndex_ = 0;
        ++lineIndex_;
        if (lineIndex_ >= LineCount()) throw EInOutError(IncompleteText);
        line = &lines_[static_cast<size_t>(lineIndex_)];
    }
    if (line->empty()) {
        // A line with no word where a word is needed: name the line.
        throw EInOutError("Error on Line " + std::to_string(lineIndex_ + 1) + " Item " +
                          std::to_string(itemIndex_ + 1) + "\r" + IncompleteText);
    }
    return (*line)[static_cast<size_t>(itemIndex_++)];
}

long double TWordReader::ReadFloat() {
    const std::string word = ReadWord();
    long double value = 0;
    if (!TryTextToFloat(word, value, '.')) throw EInOutError(PositionText() + FloatExpectedText);
    return value;
}

int TWordReader::ReadInteger() {
    const std::string word = ReadWord();
    long double value = 0;
    // The test must precede the cast, since converting a long double outside the int range is
    // undefined.
    if (!TryTextToFloat(word, value, '.') || !IsWholeNumber(value))
        throw EInOutError(PositionText() + IntegerExpectedText);
    return static_cast<int>(value);
}

std::string TWordReader::ReadLine() {
    if (lineIndex_ >= LineCount()) throw EInOutError(IncompleteText);
    // The whole line is returned, even when some of its words were already read.
    std::string result = lines_[static_cast<size_t>(lineIndex_)].Line;
    ++lineIndex_;
    itemIndex_ = 0;
    return result;
}

int TWordReader::WordCount() const {
    if (lineIndex_ >= LineCount()) throw EInOutError(IncompleteText);
    return static_cast<int>(lines_[static_cast<size_t>(lineIndex_)].size());
}

// Reading the last word does not make this true; the cursor must first leave the last line,
// through ReadLine or a failed ReadWord.
bool TWordReader::Eof() const { return lineIndex_ == LineCount(); }

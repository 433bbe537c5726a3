// Fuzz target of the word reader: any bytes as a file. Every call either
// gives what the file holds or raises EInOutError, and the cursor only moves
// forward.
#include <cstddef>
#include <cstdint>
#include <string>

#include "WordRead.h"
#include "fuzz_support.h"

namespace {

using namespace tarvofuzz;

// Words hold no blank or tab and start after the control characters that
// follow a separator; the line's own ends are trimmed of them.
void CheckSplit(const TWordContainer& words) {
    for (const std::string& w : words) {
        FUZZ_CHECK(!w.empty());
        FUZZ_CHECK(w.find_first_of(" \t") == std::string::npos);
        FUZZ_CHECK(static_cast<unsigned char>(w.front()) > 32);
    }
    if (!words.empty()) FUZZ_CHECK(static_cast<unsigned char>(words.back().back()) > 32);
}

// Reads words (as text, number or whole number, by turns) until the reader
// gives up; at most one step per word and line, since a reader that stands
// still on an empty line would otherwise loop for ever.
void ReadAll(TWordReader& r, int kind) {
    long long steps = r.LineCount() + 2;
    for (int i = 0; i < r.LineCount(); ++i) steps += static_cast<long long>(r.Lines(i).size());
    int lastLine = r.LineIndex();
    int lastItem = r.ItemIndex();
    while (steps-- > 0) {
        try {
            switch (kind++ % 3) {
                case 0: {
                    const std::string w = r.ReadWord();
                    FUZZ_CHECK(!w.empty());
                    break;
                }
                case 1:
                    r.ReadFloat();
                    break;
                default:
                    r.ReadInteger();
                    break;
            }
        } catch (const EInOutError&) {
            if (r.Eof() || r.LineIndex() >= r.LineCount()) return;
            // Only a line with no word stops the cursor; every further call
            // would fail the same way.
            if (r.LineIndex() == lastLine && r.ItemIndex() == lastItem) {
                FUZZ_CHECK(r.Lines(r.LineIndex()).empty());
                return;
            }
        }
        FUZZ_CHECK(r.LineIndex() > lastLine ||
                   (r.LineIndex() == lastLine && r.ItemIndex() >= lastItem));
        FUZZ_CHECK(r.LineIndex() <= r.LineCount());
        lastLine = r.LineIndex();
        lastItem = r.ItemIndex();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const fs::path file = ScratchDir() / "words.txt";
    WriteFile(file, data, size);
    const std::string text(reinterpret_cast<const char*>(data), size);

    // Lines as read: every line's raw text is its part of the file.
    {
        TWordReader r(file.string());
        FUZZ_CHECK(r.LineCount() >= 1);
        std::size_t lineFeeds = 0;
        for (char c : text) lineFeeds += c == '\n';
        const bool openLast = text.empty() || text.back() != '\n';
        FUZZ_CHECK(static_cast<std::size_t>(r.LineCount()) == lineFeeds + (openLast ? 1 : 0) ||
                   (text.empty() && r.LineCount() == 1));
        std::string rebuilt;
        for (int i = 0; i < r.LineCount(); ++i) {
            FUZZ_CHECK(!r.Eof());
            const TWordContainer& words = r.Lines(i);
            CheckSplit(words);
            FUZZ_CHECK(r.WordCount() == static_cast<int>(words.size()));
            const std::string line = r.ReadLine();
            FUZZ_CHECK(line == words.Line);
            FUZZ_CHECK(line.find('\n') == std::string::npos);
            rebuilt += line;
        }
        FUZZ_CHECK(r.Eof());
        // The text without its line ends (LF, and a CR before an LF).
        std::string expected;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') continue;
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
            expected += text[i];
        }
        FUZZ_CHECK(rebuilt == expected);
        bool raised = false;
        try {
            r.ReadLine();
        } catch (const EInOutError&) {
            raised = true;
        }
        FUZZ_CHECK(raised);
    }

    // Words, numbers and whole numbers in three different rotations.
    for (int kind = 0; kind < 3; ++kind) {
        TWordReader r(file.string());
        ReadAll(r, kind);
    }

    // A whole number is one in range and the same value as the number.
    {
        TWordReader r(file.string());
        TWordReader f(file.string());
        long long steps = 4 + r.LineCount();
        for (int i = 0; i < r.LineCount(); ++i) steps += static_cast<long long>(r.Lines(i).size());
        while (steps-- > 0) {
            int whole = 0;
            long double number = 0;
            bool wholeOk = true, numberOk = true;
            try {
                whole = r.ReadInteger();
            } catch (const EInOutError&) {
                wholeOk = false;
            }
            try {
                number = f.ReadFloat();
            } catch (const EInOutError&) {
                numberOk = false;
            }
            FUZZ_CHECK(r.LineIndex() == f.LineIndex() && r.ItemIndex() == f.ItemIndex());
            if (wholeOk) FUZZ_CHECK(numberOk && number == static_cast<long double>(whole));
            if (r.Eof() || r.LineIndex() >= r.LineCount()) break;
            if (!numberOk && !wholeOk && r.Lines(r.LineIndex()).empty()) break;
        }
    }
    return 0;
}

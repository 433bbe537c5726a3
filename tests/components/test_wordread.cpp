// Tests of the word reader: splitting, cursor movement, numbers and the read-error messages.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "WordRead.h"

namespace {

// Checks a reader that splits a file into lines and words and hands them out through one moving
// cursor. Most tests write literal bytes to a temporary file, open a reader on it and make reads
// whose order matters, because the cursor position decides what comes next. Failures arrive as
// EInOutError and are compared as text: a reason alone once the file has run out, or a line and
// item prefix followed by the reason.
const std::string Incomplete = "This file either invalid or incomplete.";
const std::string FloatExpected = "A floating point number was expected but not found.";
const std::string IntegerExpected = "An integer was expected but not found.";

std::string At(int line, int item) {
    return "Error on Line " + std::to_string(line) + " Item " + std::to_string(item) + "\r";
}

// Writes the given bytes to a file of its own and removes it afterwards.
class WordReaderTest : public ::testing::Test {
protected:
    // Runs after the test body has ended, when readers local to that body are already destroyed.
    void TearDown() override {
        for (const auto& p : files_) std::filesystem::remove(p);
    }
    // The process id keeps parallel runs apart, and the number of files made so far keeps files of
    // one test apart: the first ends in _0, the second in _1. The stream closes on return, so the
    // content is on disk before a reader opens the path.
    std::string File(const std::string& content) {
        const auto path = std::filesystem::temp_directory_path() /
                          ("tarvo_wordread_" + std::to_string(::getpid()) + "_" +
                           std::to_string(files_.size()) + ".txt");
        // Binary mode keeps the line ends exactly as the test spells them.
        std::ofstream out(path, std::ios::binary);
        out << content;
        files_.push_back(path);
        return path.string();
    }

private:
    std::vector<std::filesystem::path> files_;
};

// Catches EInOutError and its descendants; another exception type passes through and fails the
// test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EInOutError& e) {
        return e.Message();
    }
    return "<no EInOutError>";
}

TEST_F(WordReaderTest, EmptyFileIsOneLineWithNoWords) {
    TWordReader r(File(""));
    EXPECT_EQ(r.LineCount(), 1);
    EXPECT_EQ(r.WordCount(), 0);
    // The end is reached when a read moves past the last line, not when no words are left, so an
    // empty file does not start at its end.
    EXPECT_FALSE(r.Eof());
    // There is no line left to name, so the message carries no line and item prefix.
    EXPECT_EQ(ErrorOf([&] { r.ReadWord(); }), Incomplete);
    EXPECT_TRUE(r.Eof());
    // Reading again stays at the end with the same message.
    EXPECT_EQ(ErrorOf([&] { r.ReadWord(); }), Incomplete);
    EXPECT_TRUE(r.Eof());
}

TEST_F(WordReaderTest, LineEndsWithAndWithoutCarriageReturn) {
    const struct {
        const char* content;
        // A line end closes a line and does not open another: "1\n\n" has two lines, not three. A
        // last line without a line end still counts.
        int lines;
    } cases[] = {
        {"1\n2\n", 2}, {"1\r\n2\r\n", 2}, {"1\n2", 2}, {"1\r\n2", 2},
        {"1\n\n", 2},  {"\n", 1},         {"a", 1},
    };
    for (const auto& c : cases) {
        TWordReader r(File(c.content));
        EXPECT_EQ(r.LineCount(), c.lines) << c.content;
    }
    TWordReader r(File("first line\r\nsecond\r\n"));
    EXPECT_EQ(r.ReadLine(), "first line");
    EXPECT_EQ(r.ReadLine(), "second");
    EXPECT_TRUE(r.Eof());
}

TEST(WordReaderSplit, OnlyBlankAndTabSeparateWords) {
    const struct {
        const char* line;
        // Runs of blanks and tabs make no empty words, and a comma stays inside its word. Control
        // characters are trimmed at the ends of a word but kept within it. The literals are split
        // because a and b are hex digits, which the \x escape would otherwise take in.
        std::vector<std::string> words;
    } cases[] = {
        {"  1.5\t2  3 ", {"1.5", "2", "3"}},
        {"a,b c", {"a,b", "c"}},
        {"\t\tx", {"x"}},
        {"", {}},
        {"   ", {}},
        {"one", {"one"}},
        {"a \t \t b", {"a", "b"}},
        {"\x01"
         "a\x01"
         "b\x02",
         {"a\x01"
          "b"}},
    };
    for (const auto& c : cases) {
        const TWordContainer words = TWordReader::SplitLine(c.line);
        EXPECT_EQ(std::vector<std::string>(words.begin(), words.end()), c.words) << c.line;
        // The container also keeps the line unsplit, with its blanks and tabs.
        EXPECT_EQ(words.Line, c.line);
    }
}

TEST_F(WordReaderTest, ReadLineKeepsBlanksAndTabs) {
    TWordReader r(File("  1.5\t2  3 \n"));
    // Asking for the count does not move the cursor, so ReadLine still returns this line.
    EXPECT_EQ(r.WordCount(), 3);
    EXPECT_EQ(r.ReadLine(), "  1.5\t2  3 ");
}

TEST_F(WordReaderTest, IntegersAcrossLinesThenEnd) {
    TWordReader r(File("1 2\n3\n"));
    EXPECT_EQ(r.ReadInteger(), 1);
    EXPECT_EQ(r.ReadInteger(), 2);
    EXPECT_EQ(r.WordCount(), 2);
    EXPECT_EQ(r.ReadInteger(), 3);
    EXPECT_EQ(r.WordCount(), 1);
    EXPECT_FALSE(r.Eof());  // the last word is read, but the cursor has not left its line
    EXPECT_EQ(ErrorOf([&] { r.ReadInteger(); }), Incomplete);
    EXPECT_TRUE(r.Eof());
}

TEST_F(WordReaderTest, ReadLineDropsTheRestOfTheLine) {
    TWordReader r(File("1 2 x\n4\n"));
    EXPECT_EQ(r.ReadInteger(), 1);
    EXPECT_EQ(r.ReadInteger(), 2);
    // Returns the complete line, including the words already read, and moves on, so the unread x
    // is skipped.
    EXPECT_EQ(r.ReadLine(), "1 2 x");
    EXPECT_EQ(r.ReadInteger(), 4);
}

TEST_F(WordReaderTest, ReadLineAfterTheLastWordOfALineReturnsThatLine) {
    TWordReader r(File("7\nnext line\n"));
    EXPECT_EQ(r.ReadInteger(), 7);
    // Reading the 7 did not leave its line, so a first ReadLine only finishes that line; a second
    // one is needed to get the next.
    EXPECT_EQ(r.ReadLine(), "7");
    EXPECT_EQ(r.ReadLine(), "next line");
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(ErrorOf([&] { r.ReadLine(); }), Incomplete);
    // At the end there is no current line to count, so this raises as well instead of returning 0.
    EXPECT_EQ(ErrorOf([&] { r.WordCount(); }), Incomplete);
}

TEST_F(WordReaderTest, ConversionErrorsNameLineAndItem) {
    const struct {
        const char* content;
        int integersFirst;  // ReadInteger calls that succeed first
        bool readFloat;     // then ReadFloat (else ReadInteger) fails
        std::string message;
    } cases[] = {
        {"5\na b\n", 1, true, At(2, 1) + FloatExpected},
        {"7 2.5\n", 1, false, At(1, 2) + IntegerExpected},
        {"2147483648\n", 0, false, At(1, 1) + IntegerExpected},
        {"-2147483649\n", 0, false, At(1, 1) + IntegerExpected},
        {"1 2 3\n4 5 six\n", 5, false, At(2, 3) + IntegerExpected},
        {"1 2 3\n4 5 six\n", 5, true, At(2, 3) + FloatExpected},
        {"1,5\n", 0, true, At(1, 1) + FloatExpected},
        {"inf\n", 0, true, At(1, 1) + FloatExpected},
        {"nan\n", 0, true, At(1, 1) + FloatExpected},
        {"NaN\n", 0, true, At(1, 1) + FloatExpected},
        {"0x1p3\n", 0, true, At(1, 1) + FloatExpected},
        {"0x10\n", 0, false, At(1, 1) + IntegerExpected},
        // An engine number that did not fit its field.
        {"1 ********\n", 1, true, At(1, 2) + FloatExpected},
        {"1e\n", 0, true, At(1, 1) + FloatExpected},
        {"1e5000\n", 0, true, At(1, 1) + FloatExpected},
    };
    for (const auto& c : cases) {
        TWordReader r(File(c.content));
        for (int i = 0; i < c.integersFirst; ++i) r.ReadInteger();
        const std::string message = ErrorOf([&] {
            if (c.readFloat)
                r.ReadFloat();
            else
                r.ReadInteger();
        });
        EXPECT_EQ(message, c.message) << c.content;
    }
}

TEST_F(WordReaderTest, NumbersInEveryNotation) {
    TWordReader r(File("1e3 -2147483648 2147483647 +12 2.0 1.5e1\n0.25 -1E-5 .5 5. 1.5E+12 3\n"));
    // Integers may be written in any accepted number form as long as the value is whole: 1e3 is
    // 1000, 2.0 is 2 and 1.5e1 is 15.
    EXPECT_EQ(r.ReadInteger(), 1000);
    EXPECT_EQ(r.ReadInteger(), -2147483648);
    EXPECT_EQ(r.ReadInteger(), 2147483647);
    EXPECT_EQ(r.ReadInteger(), 12);
    EXPECT_EQ(r.ReadInteger(), 2);
    EXPECT_EQ(r.ReadInteger(), 15);
    EXPECT_EQ(r.ReadFloat(), 0.25L);
    EXPECT_EQ(r.ReadFloat(), -1e-5L);
    EXPECT_EQ(r.ReadFloat(), 0.5L);
    EXPECT_EQ(r.ReadFloat(), 5.0L);
    EXPECT_EQ(r.ReadFloat(), 1.5e12L);
    EXPECT_EQ(r.ReadFloat(), 3.0L);
}

// A read that finds no word left on its line moves on by one line, and no further. If that line is
// empty too, the read fails and names it.
TEST_F(WordReaderTest, EmptyLinesSkippedOnlyWhenEnteringFresh) {
    // A first empty line is passed by the first read.
    {
        TWordReader r(File("\n5\n"));
        EXPECT_EQ(r.ReadInteger(), 5);
    }
    // One empty line right after ReadLine is passed too.
    {
        TWordReader r(File("title\n\n6\n"));
        EXPECT_EQ(r.ReadLine(), "title");
        EXPECT_EQ(r.ReadInteger(), 6);
    }
    // An empty line right after a fully read line: the read fails and names the line.
    {
        TWordReader r(File("1\n\n2\n"));
        EXPECT_EQ(r.ReadInteger(), 1);
        EXPECT_EQ(ErrorOf([&] { r.ReadInteger(); }), At(2, 1) + Incomplete);
    }
    // Two empty lines in a row.
    {
        TWordReader r(File("\n\n3\n"));
        EXPECT_EQ(ErrorOf([&] { r.ReadWord(); }), At(2, 1) + Incomplete);
    }
    // Blank-only lines are empty lines.
    {
        TWordReader r(File("1\n \t \n2\n"));
        EXPECT_EQ(r.ReadInteger(), 1);
        EXPECT_EQ(ErrorOf([&] { r.ReadFloat(); }), At(2, 1) + Incomplete);
    }
}

// The count covers the whole line and not the words left, so a caller can ask after two reads
// whether a third value exists: 3 on the first line, 2 on the second.
TEST_F(WordReaderTest, WordCountShowsAnOptionalValue) {
    TWordReader r(File("1 2 3\n1 2\n"));
    r.ReadInteger();
    r.ReadInteger();
    EXPECT_EQ(r.WordCount(), 3);
    EXPECT_EQ(r.ReadInteger(), 3);
    r.ReadLine();
    r.ReadInteger();
    r.ReadInteger();
    EXPECT_EQ(r.WordCount(), 2);
}

TEST_F(WordReaderTest, MissingFileRaisesTheSystemText) {
    const std::string missing =
        (std::filesystem::temp_directory_path() / "tarvo_wordread_no_such_file.txt").string();
    const std::string message = ErrorOf([&] { TWordReader r(missing); });
    EXPECT_EQ(message, "No such file or directory");
    const std::string directory = std::filesystem::temp_directory_path().string();
    // Opening a directory must fail with the same class; its text is not compared.
    EXPECT_NE(ErrorOf([&] { TWordReader r(directory); }), "<no EInOutError>");
}

TEST_F(WordReaderTest, FloatsReadWithPointWhateverTheProgramSeparator) {
    const char saved = DecimalSeparator();
    SetDecimalSeparator(',');
    TWordReader r(File("0.25 x\n"));
    const long double value = r.ReadFloat();
    // The word x fails on purpose, to show that a failed read leaves the program separator alone
    // too.
    const std::string message = ErrorOf([&] { r.ReadFloat(); });
    // Taken before the separator is restored, otherwise the last check would see the restored
    // value.
    const char after = DecimalSeparator();
    SetDecimalSeparator(saved);
    EXPECT_EQ(value, 0.25L);
    EXPECT_EQ(message, At(1, 2) + FloatExpected);
    EXPECT_EQ(after, ',');  // left as it was, also after a failure
}

TEST_F(WordReaderTest, FloatsReadWithPointUnderACommaLocale) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    bool switched = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"})
        if (std::setlocale(LC_ALL, name)) {
            switched = true;
            break;
        }
    // Without such a locale the test could not show anything, so it is skipped rather than passed.
    if (!switched) GTEST_SKIP() << "no locale with a decimal comma installed";
    TWordReader r(File("0.25\n"));
    const long double value = r.ReadFloat();
    // Put back before the check, so later tests run under the original locale.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(value, 0.25L);
}

}  // namespace

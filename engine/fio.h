// The engine's formatted file layer: sequential text files read and written
// record by record, free-format record reads, fixed-column record writes, local date and time,
// and path splitting. Modelled on the sequential text I/O of the engine's
// original run-time library, so that the report and plot file come out
// column for column.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarvo::fio {

// Any open, read or write failure of the layer. The message is plain text
// meant for the report and the console, and always names the file; read
// errors also name the line (1-based) and the item (1-based value within the
// record read) - e.g. "Error reading file /x/p.tv6d: line 7, item 3: 'abc' is
// not a number" or "... line 12, item 1: unexpected end of file". Errors not
// tied to a line read "Error with file /x/p.tv6o: <message>".
class FileError : public std::runtime_error {
public:
    FileError(const std::string& file, int line, int item, const std::string& message);
    const std::string& file() const { return file_; }
    int line() const { return line_; }  // 0 when not a read error
    int item() const { return item_; }  // 0 when not tied to an item
private:
    std::string file_;
    int line_;
    int item_;
};

// An input file read record by record. Records end at LF; a CR right before
// the LF is dropped (the program writes CR LF).
class InputFile {
public:
    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Throws FileError when the file cannot be opened.
    void open(const std::string& path);
    void close();
    bool isOpen() const;
    const std::string& path() const;

    // Reads the next line as text: its first maxChars characters (fewer when
    // the line is shorter; no padding). Throws FileError at end of file. Like
    // every read it starts on a new line, whatever a previous read left over.
    std::string readText(std::size_t maxChars = 255);

    // One free-format read: starts at the beginning of the next line and takes
    // one value per target, separated by blanks, tabs or commas; a line with
    // too few values continues on the following line(s); the values left on
    // the last line used are skipped. Targets are int32_t& or double& in any
    // mix. Integers accept an optional sign and digits only; reals accept the
    // usual decimal and exponent forms (also D as exponent letter): "1", "1.",
    // ".5", "-2.5E+01", "1D3". A word must be a number as a whole ("12abc" is
    // an error). Throws FileError naming the line and item on a bad word, a
    // value out of range (a real too large to hold, an integer beyond 32
    // bits; a real too small to hold reads as zero) or end of file. A read
    // without targets skips one line.
    template <class... T>
    void read(T&... targets) {
        beginRecord();
        (readOne(targets), ...);
        endRecord();
    }

    // The same free-format read for targets chosen at run time: each target
    // holds exactly one of an int32_t and a double to fill.
    struct Target {
        int32_t* integer = nullptr;
        double* real = nullptr;
    };
    template <class Range>
    void readRecord(const Range& targets) {
        beginRecord();
        for (const Target& t : targets) {
            if (t.integer)
                readOne(*t.integer);
            else
                readOne(*t.real);
        }
        endRecord();
    }

    int lineNumber() const;  // number of the last line taken (1-based)

private:
    void beginRecord();
    void endRecord();
    void readOne(int32_t& v);
    void readOne(double& v);
    std::string nextWord();  // next value word of the current record

    struct Impl;
    struct ImplDeleter {
        void operator()(Impl*) const;
    };
    std::unique_ptr<Impl, ImplDeleter> impl_;
};

// One fixed-column output record under construction. Edit descriptors follow
// the engine's report notation:
//   x(n)       n blanks
//   f(v,w,d)   Fw.d: right-aligned, d decimals, the binary value rounded
//              correctly (ties of exactly representable values to even, as
//              printf does); a non-negative value that
//              needs all w columns (no blank left in front) or more, or a
//              negative one that needs more than w, gives w asterisks;
//              a leading "0" before the point is dropped only when that is
//              what lets a negative value fit (-0.50 in F4.2 is "-.50").
//              A negative value that rounds to zero keeps its sign ("-0.00"),
//              as gfortran writes it; an exact zero of either sign is "0.00".
//   e(v,w,d)   Ew.d: 0.ddddE+xx form, d significant digits, right-aligned
//              ("0.12E+03" in E8.2, "0.00E+00" for zero); the leading "0" is
//              dropped when that lets the value fit ("-.12E+03" in E8.2);
//              a non-negative value may fill all w columns; exponents
//              beyond +-99 use the three-digit form without the E
//              ("0.10+100"); w asterisks when it cannot fit.
//   i(v,w,m)   Iw.m: right-aligned integer with at least m digits (leading
//              zeros; m = 0 means at least one digit, so zero prints "0");
//              w asterisks when it cannot fit.
//   a(s)       A: the text as it stands.
//   a(s,w)     Aw: the first w characters, or the text right-aligned in w
//              columns when it is shorter.
// Values that are not finite print as w asterisks.
class Record {
public:
    Record() = default;
    Record(const Record& other);
    Record& operator=(const Record& other);

    Record& x(int n);
    Record& f(double v, int w, int d);
    Record& e(double v, int w, int d);
    Record& i(int64_t v, int w, int m = 0);
    Record& a(std::string_view s);
    Record& a(std::string_view s, int w);
    std::string_view view() const { return {data(), size_}; }
    std::string str() const { return std::string(view()); }

private:
    // The text is built in place: in the record's own room while it fits
    // (every record of the report and the plot file does), else on the heap.
    static constexpr std::size_t InlineRoom = 256;
    const char* data() const { return long_ ? long_->data() : short_; }
    // n more characters at the end, to be filled.
    char* extend(std::size_t n) {
        if (long_ || size_ + n > InlineRoom) return extendLong(n);
        char* p = short_ + size_;
        size_ += n;
        return p;
    }
    char* extendLong(std::size_t n);

    char short_[InlineRoom];
    std::unique_ptr<std::string> long_;
    std::size_t size_ = 0;
};

// Fortran-style formatting of single fields, exposed for the Record and for
// tests.
std::string formatF(double v, int w, int d);
std::string formatE(double v, int w, int d);
std::string formatI(int64_t v, int w, int m = 0);
// An integer in as many digits as it needs ("-12"), for message texts.
// Used instead of std::to_string, whose digit table would be exported from
// the engine's shared library.
std::string integerText(int64_t v);

// An output file written record by record; each record is one line ending in
// LF. Opening creates or replaces the file. The records reach the file in
// large blocks, so a failed write throws FileError from a later write or
// from close; the destructor writes what is left and closes quietly.
class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    void open(const std::string& path);  // throws FileError
    void close();
    bool isOpen() const;

    void write(const Record& r);        // one line
    void write(std::string_view line);  // one line, as it stands
    void empty(int n = 1);              // n empty lines

    // A free-format (list-directed) record of integers, each right-aligned in
    // 12 columns: "           5          11           2           6"; a value of
    // 12 characters or more gets one blank in front instead.
    void writeIntegers(std::initializer_list<int64_t> values);

private:
    // Records are gathered and handed to the file in blocks of this size;
    // the rest goes out on closing. The first block is a small one, so that
    // a file that takes no data (a full disk) shows it early in the run,
    // while the run can still stop and say so.
    static constexpr std::size_t BlockSize = std::size_t(1) << 16;
    static constexpr std::size_t FirstBlockSize = std::size_t(1) << 12;
    void flush();                                  // throws FileError
    void put(const char* data, std::size_t size);  // throws FileError

    std::FILE* fp_ = nullptr;
    std::string path_;
    std::size_t blockSize_ = FirstBlockSize;  // the size of the next block
    // The gathered records, held in the object itself: the run state that
    // holds the report and the plot data file lies in memory already
    // prepared, where a buffer from the heap would be fresh pages.
    std::size_t pendingSize_ = 0;
    char pending_[BlockSize];
};

// Local date and time as the engine stamps it into the report.
struct DateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
DateTime now();
// Tests fix the clock so that reports compare byte for byte; pass nullptr to
// go back to the real clock.
void setFixedClock(const DateTime* fixed);

// A path cut into its four parts; concatenated they give the path back.
// On this platform the drive is always empty; the directory keeps its
// trailing "/", the extension its leading "." (taken from the last dot of the
// file name, unless only dots stand before it: ".x" is a name without
// extension).
struct PathParts {
    std::string drive, directory, name, extension;
};
PathParts splitPath(std::string_view path);

// Text helpers of the layer: right-trim blanks; blank-pad or cut to n.
std::string trimRight(std::string_view s);
std::string padTo(std::string_view s, std::size_t n);

}  // namespace tarvo::fio

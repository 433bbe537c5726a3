#include "fio.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

namespace tarvo::fio {

namespace {

// Decimal digits of an integer. Written out here rather than taken from
// std::to_string, whose digit table is a unique symbol that would keep the
// engine's shared library loaded after it is unloaded.
std::string decimal(uint64_t magnitude) {
    char buf[24];
    char* p = buf + sizeof buf;
    do {
        *--p = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    return std::string(p, buf + sizeof buf);
}

std::string decimal(int64_t v) {
    if (v >= 0) return decimal(uint64_t(v));
    return "-" + decimal(uint64_t(0) - uint64_t(v));
}

std::string composeMessage(const std::string& file, int line, int item,
                           const std::string& message) {
    std::string text;
    if (line > 0) {
        text = "Error reading file " + file + ": line " + decimal(int64_t(line));
        if (item > 0) text += ", item " + decimal(int64_t(item));
    } else if (!file.empty()) {
        text = "Error with file " + file;
    } else {
        text = "File error";
    }
    text += ": ";
    text += message;
    return text;
}

std::string systemReason(int err) { return std::generic_category().message(err); }

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string stars(int w) { return std::string(w > 0 ? std::size_t(w) : 0, '*'); }

std::string rightAlign(const std::string& s, int w) {
    return std::string(std::size_t(w) - s.size(), ' ') + s;
}

// Checks the whole word against [sign] (digits [. [digits]] | . digits)
// [(E|D) [sign] digits] and returns it in the form std::from_chars takes:
// no leading "+", exponent letter "e". Also gives the decimal exponent of
// the first significant digit, so that an out-of-range result can be told
// apart as overflow or underflow. Returns false when the word is no real.
bool normaliseReal(const std::string& word, std::string& out, long& magnitude) {
    std::size_t p = 0;
    const std::size_t n = word.size();
    out.clear();
    if (p < n && (word[p] == '+' || word[p] == '-')) {
        if (word[p] == '-') out += '-';
        ++p;
    }
    std::size_t intDigits = 0, fracDigits = 0;
    long firstSignificant = std::numeric_limits<long>::min();  // power of 10
    long intSignificant = 0;  // significant digits before the point
    bool seenNonZero = false;
    while (p < n && isDigit(word[p])) {
        if (word[p] != '0') seenNonZero = true;
        if (seenNonZero) ++intSignificant;
        out += word[p++];
        ++intDigits;
    }
    if (seenNonZero) firstSignificant = intSignificant - 1;
    if (p < n && word[p] == '.') {
        out += word[p++];
        long position = 0;
        while (p < n && isDigit(word[p])) {
            --position;
            if (!seenNonZero && word[p] != '0') {
                seenNonZero = true;
                firstSignificant = position;
            }
            out += word[p++];
            ++fracDigits;
        }
    }
    if (intDigits + fracDigits == 0) return false;
    long exponent = 0;
    if (p < n && (word[p] == 'e' || word[p] == 'E' || word[p] == 'd' || word[p] == 'D')) {
        out += 'e';
        ++p;
        bool negative = false;
        if (p < n && (word[p] == '+' || word[p] == '-')) {
            negative = word[p] == '-';
            out += word[p++];
        }
        if (p == n) return false;
        while (p < n && isDigit(word[p])) {
            if (exponent < 100000) exponent = exponent * 10 + (word[p] - '0');
            out += word[p++];
        }
        if (negative) exponent = -exponent;
    }
    if (p != n) return false;
    magnitude = seenNonZero ? firstSignificant + exponent : 0;
    return true;
}

// Fixed-point digits of |v| with d decimals, correctly rounded ("12.50").
std::string fixedDigits(double magnitude, int d) {
    std::string buf(std::size_t(330) + std::size_t(d), '\0');
    auto r =
        std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::fixed, d);
    buf.resize(std::size_t(r.ptr - buf.data()));
    return buf;
}

// The file-level clock override. Plain data at namespace scope: no guard
// variable or unique symbol that would keep the engine's shared library
// loaded after it is unloaded.
bool g_clockFixed = false;
DateTime g_fixedTime;

const std::string g_noPath;

}  // namespace

// ---------------------------------------------------------------- FileError

FileError::FileError(const std::string& file, int line, int item, const std::string& message)
    : std::runtime_error(composeMessage(file, line, item, message)),
      file_(file),
      line_(line),
      item_(item) {}

// ---------------------------------------------------------------- InputFile

struct InputFile::Impl {
    std::FILE* fp = nullptr;
    std::string path;
    int lineNo = 0;    // last line taken
    std::string line;  // the current line of a free-format read
    std::size_t pos = 0;
    bool haveLine = false;   // a line of the current record is at hand
    bool lineTaken = false;  // the current record has taken a line
    int item = 0;            // items taken by the current record

    ~Impl() {
        if (fp) std::fclose(fp);
    }

    // Reads the next line into `out`, without its LF and a CR before it.
    // Returns false at end of file; throws on a read error.
    bool nextLine(std::string& out) {
        out.clear();
        int c;
        bool any = false;
        while ((c = std::getc(fp)) != EOF) {
            any = true;
            if (c == '\n') break;
            out += char(c);
        }
        if (c == EOF && std::ferror(fp)) {
            const int err = errno;
            throw FileError(path, lineNo + 1, 0, "read failed (" + systemReason(err) + ")");
        }
        if (!any) return false;
        if (!out.empty() && out.back() == '\r') out.pop_back();
        ++lineNo;
        return true;
    }
};

void InputFile::ImplDeleter::operator()(Impl* p) const { delete p; }

void InputFile::open(const std::string& path) {
    close();
    std::FILE* fp = std::fopen(path.c_str(), "rb");
    if (!fp) {
        const int err = errno;
        throw FileError(path, 0, 0, "cannot be opened for reading (" + systemReason(err) + ")");
    }
    impl_.reset(new Impl);
    impl_->fp = fp;
    impl_->path = path;
}

void InputFile::close() { impl_.reset(); }

bool InputFile::isOpen() const { return impl_ != nullptr; }

const std::string& InputFile::path() const { return impl_ ? impl_->path : g_noPath; }

int InputFile::lineNumber() const { return impl_ ? impl_->lineNo : 0; }

std::string InputFile::readText(std::size_t maxChars) {
    if (!impl_) throw FileError(g_noPath, 0, 0, "read from a file that is not open");
    impl_->haveLine = false;
    std::string text;
    if (!impl_->nextLine(text))
        throw FileError(impl_->path, impl_->lineNo + 1, 0, "unexpected end of file");
    if (text.size() > maxChars) text.resize(maxChars);
    return text;
}

void InputFile::beginRecord() {
    if (!impl_) throw FileError(g_noPath, 0, 0, "read from a file that is not open");
    impl_->haveLine = false;
    impl_->lineTaken = false;
    impl_->item = 0;
}

void InputFile::endRecord() {
    // A read without targets still moves on by one line; whatever is left
    // on the last line taken is dropped.
    if (!impl_->lineTaken && !impl_->nextLine(impl_->line))
        throw FileError(impl_->path, impl_->lineNo + 1, 0, "unexpected end of file");
    impl_->haveLine = false;
}

std::string InputFile::nextWord() {
    Impl& d = *impl_;
    ++d.item;
    for (;;) {
        if (!d.haveLine) {
            if (!d.nextLine(d.line))
                throw FileError(d.path, d.lineNo + 1, d.item, "unexpected end of file");
            d.pos = 0;
            d.haveLine = true;
            d.lineTaken = true;
        }
        while (d.pos < d.line.size() && isSeparator(d.line[d.pos])) ++d.pos;
        if (d.pos < d.line.size()) break;
        d.haveLine = false;  // too few values here: the record goes on
    }
    const std::size_t start = d.pos;
    while (d.pos < d.line.size() && !isSeparator(d.line[d.pos])) ++d.pos;
    return d.line.substr(start, d.pos - start);
}

void InputFile::readOne(int32_t& v) {
    const std::string word = nextWord();
    const Impl& d = *impl_;
    std::size_t p = 0;
    bool negative = false;
    if (p < word.size() && (word[p] == '+' || word[p] == '-')) negative = word[p++] == '-';
    bool digitsOnly = p < word.size();
    for (std::size_t k = p; k < word.size(); ++k)
        if (!isDigit(word[k])) digitsOnly = false;
    if (!digitsOnly) throw FileError(d.path, d.lineNo, d.item, "'" + word + "' is not an integer");
    // Parse with the sign so that -2147483648 is in range.
    const std::string digits = (negative ? "-" : "") + word.substr(p);
    int32_t value = 0;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (r.ec != std::errc() || r.ptr != digits.data() + digits.size())
        throw FileError(d.path, d.lineNo, d.item, "'" + word + "' is out of the integer range");
    v = value;
}

void InputFile::readOne(double& v) {
    const std::string word = nextWord();
    const Impl& d = *impl_;
    std::string text;
    long magnitude = 0;
    if (!normaliseReal(word, text, magnitude))
        throw FileError(d.path, d.lineNo, d.item, "'" + word + "' is not a number");
    double value = 0.0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec == std::errc::result_out_of_range && magnitude < 0) {
        value = text[0] == '-' ? -0.0 : 0.0;  // too small to hold: zero
    } else if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(value)) {
        throw FileError(d.path, d.lineNo, d.item, "'" + word + "' is out of range");
    }
    v = value;
}

// ------------------------------------------------------------ field formats

std::string formatF(double v, int w, int d) {
    if (w <= 0) return {};
    if (d < 0) d = 0;
    if (!std::isfinite(v) || d >= w) return stars(w);
    std::string digits = fixedDigits(std::fabs(v), d);
    // gfortran keeps the minus sign of a negative value that rounds to zero
    // ("-0.00"); an exact zero, also a negative zero, prints unsigned.
    const bool negative = v < 0.0;
    if (d == 0) digits += '.';
    if (negative) {
        if (int(digits.size()) + 1 > w && d > 0 && digits[0] == '0')
            digits.erase(0, 1);  // "-.50": the only way a negative value fits
        digits.insert(0, 1, '-');
        if (int(digits.size()) > w) return stars(w);
    } else if (int(digits.size()) >= w) {
        // A non-negative number always keeps a blank in front.
        return stars(w);
    }
    return rightAlign(digits, w);
}

std::string formatE(double v, int w, int d) {
    if (w <= 0) return {};
    if (!std::isfinite(v) || d < 1) return stars(w);
    std::string mantissa;
    int exponent = 0;
    if (v == 0.0) {
        mantissa.assign(std::size_t(d), '0');
    } else {
        // d significant digits, "1.23e+04" -> "123" and 0.123 x 10^5.
        char buf[64];
        const int precision = d - 1 < 40 ? d - 1 : 40;
        auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific,
                               precision);
        std::string text(buf, r.ptr);
        const std::size_t e = text.find('e');
        for (std::size_t k = 0; k < e; ++k)
            if (text[k] != '.') mantissa += text[k];
        mantissa.resize(std::size_t(d), '0');
        exponent = std::atoi(text.c_str() + e + 1) + 1;
    }
    std::string expText;
    const int absExp = exponent < 0 ? -exponent : exponent;
    if (absExp <= 99) {
        expText = std::string("E") + (exponent < 0 ? '-' : '+') + char('0' + absExp / 10) +
                  char('0' + absExp % 10);
    } else if (absExp <= 999) {
        expText = std::string(1, exponent < 0 ? '-' : '+') + char('0' + absExp / 100) +
                  char('0' + absExp / 10 % 10) + char('0' + absExp % 10);
    } else {
        return stars(w);
    }
    std::string body = "0." + mantissa + expText;
    const bool negative = v < 0.0;
    const int need = int(body.size()) + (negative ? 1 : 0);
    if (need > w) body.erase(0, 1);  // the optional leading zero
    if (negative) body.insert(0, 1, '-');
    if (int(body.size()) > w) return stars(w);
    return rightAlign(body, w);
}

std::string formatI(int64_t v, int w, int m) {
    if (w <= 0) return {};
    if (m < 1) m = 1;
    const bool negative = v < 0;
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(v) : uint64_t(v);
    std::string digits = decimal(magnitude);
    if (int(digits.size()) < m) digits.insert(0, std::size_t(m) - digits.size(), '0');
    if (negative) digits.insert(0, 1, '-');
    if (int(digits.size()) > w) return stars(w);
    return rightAlign(digits, w);
}

std::string integerText(int64_t v) { return decimal(v); }

// ------------------------------------------------------------------- Record

Record& Record::x(int n) {
    if (n > 0) text_.append(std::size_t(n), ' ');
    return *this;
}

Record& Record::f(double v, int w, int d) {
    text_ += formatF(v, w, d);
    return *this;
}

Record& Record::e(double v, int w, int d) {
    text_ += formatE(v, w, d);
    return *this;
}

Record& Record::i(int64_t v, int w, int m) {
    text_ += formatI(v, w, m);
    return *this;
}

Record& Record::a(std::string_view s) {
    text_ += s;
    return *this;
}

Record& Record::a(std::string_view s, int w) {
    if (w <= 0) return *this;
    const std::size_t n = std::size_t(w);
    if (s.size() >= n) {
        text_ += s.substr(0, n);
    } else {
        text_.append(n - s.size(), ' ');
        text_ += s;
    }
    return *this;
}

// --------------------------------------------------------------- OutputFile

OutputFile::~OutputFile() {
    if (fp_) std::fclose(fp_);
}

void OutputFile::open(const std::string& path) {
    close();
    fp_ = std::fopen(path.c_str(), "wb");
    if (!fp_) {
        const int err = errno;
        throw FileError(path, 0, 0, "cannot be opened for writing (" + systemReason(err) + ")");
    }
    path_ = path;
}

void OutputFile::close() {
    if (!fp_) return;
    std::FILE* fp = fp_;
    fp_ = nullptr;
    if (std::fclose(fp) != 0) {
        const int err = errno;
        throw FileError(path_, 0, 0, "write failed on closing (" + systemReason(err) + ")");
    }
}

bool OutputFile::isOpen() const { return fp_ != nullptr; }

void OutputFile::write(const Record& r) { write(std::string_view(r.str())); }

void OutputFile::write(std::string_view line) {
    if (!fp_) throw FileError(path_, 0, 0, "write to a file that is not open");
    if ((!line.empty() && std::fwrite(line.data(), 1, line.size(), fp_) != line.size()) ||
        std::fputc('\n', fp_) == EOF) {
        const int err = errno;
        throw FileError(path_, 0, 0, "write failed (" + systemReason(err) + ")");
    }
}

void OutputFile::empty(int n) {
    for (int k = 0; k < n; ++k) write(std::string_view());
}

void OutputFile::writeIntegers(std::initializer_list<int64_t> values) {
    std::string line;
    for (int64_t v : values) {
        // Right-aligned in 12 columns; a wider value still gets a blank in
        // front, so that it never runs into the value before it.
        const std::string s = decimal(v);
        line.append(s.size() < 12 ? 12 - s.size() : 1, ' ');
        line += s;
    }
    write(std::string_view(line));
}

// -------------------------------------------------------------------- clock

DateTime now() {
    if (g_clockFixed) return g_fixedTime;
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    DateTime dt;
    if (localtime_r(&t, &tm)) {
        dt.year = tm.tm_year + 1900;
        dt.month = tm.tm_mon + 1;
        dt.day = tm.tm_mday;
        dt.hour = tm.tm_hour;
        dt.minute = tm.tm_min;
        dt.second = tm.tm_sec;
    }
    return dt;
}

void setFixedClock(const DateTime* fixed) {
    g_clockFixed = fixed != nullptr;
    if (fixed) g_fixedTime = *fixed;
}

// -------------------------------------------------------------------- paths

PathParts splitPath(std::string_view path) {
    PathParts parts;
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    parts.directory = std::string(path.substr(0, nameStart));
    const std::string_view file = path.substr(nameStart);
    const std::size_t dot = file.rfind('.');
    bool hasExtension = dot != std::string_view::npos && dot > 0;
    if (hasExtension) {
        // A name made of dots only before the last one (".x", "..") is a
        // hidden or special name, not a name with an extension.
        hasExtension = file.substr(0, dot).find_first_not_of('.') != std::string_view::npos;
    }
    if (hasExtension) {
        parts.name = std::string(file.substr(0, dot));
        parts.extension = std::string(file.substr(dot));
    } else {
        parts.name = std::string(file);
    }
    return parts;
}

std::string trimRight(std::string_view s) {
    const std::size_t end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

std::string padTo(std::string_view s, std::size_t n) {
    std::string out(s.substr(0, n));
    out.resize(n, ' ');
    return out;
}

}  // namespace tarvo::fio

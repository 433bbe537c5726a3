#include "fio.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <system_error>

namespace tarvo::fio {

namespace {

// Powers of ten that an unsigned 64-bit integer holds.
constexpr uint64_t powerOfTen(int n) {
    uint64_t p = 1;
    for (int k = 0; k < n; ++k) p *= 10;
    return p;
}
constexpr uint64_t TenTo[20] = {powerOfTen(0),  powerOfTen(1),  powerOfTen(2),  powerOfTen(3),
                                powerOfTen(4),  powerOfTen(5),  powerOfTen(6),  powerOfTen(7),
                                powerOfTen(8),  powerOfTen(9),  powerOfTen(10), powerOfTen(11),
                                powerOfTen(12), powerOfTen(13), powerOfTen(14), powerOfTen(15),
                                powerOfTen(16), powerOfTen(17), powerOfTen(18), powerOfTen(19)};

// "00" to "99": the digits go out two at a time, halving the chain of
// divisions that each digit otherwise waits for.
constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The n lowest decimal digits of q (leading zeros where q is shorter),
// written backwards from end; returns the first. q loses them.
char* lowDigitsBackwards(char* end, uint64_t& q, int n) {
    for (; n >= 2; n -= 2) {
        const auto pair = std::size_t(q % 100);
        q /= 100;
        end -= 2;
        end[0] = DigitPairs[2 * pair];
        end[1] = DigitPairs[2 * pair + 1];
    }
    if (n == 1) {
        *--end = char('0' + q % 10);
        q /= 10;
    }
    return end;
}

// The number of decimal digits of q (one for zero). From the bit length,
// floor(bits x log10(2)) = (bits x 1233) >> 12 for 64 bits; q has that
// many digits or one more.
int decimalLength(uint64_t q) {
    const int bits = 64 - std::countl_zero(q | 1);
    const int t = (bits * 1233) >> 12;  // 0 to 19
    return std::max(1, t + (q >= TenTo[t] ? 1 : 0));
}

// Decimal digits of an integer. Written out here rather than taken from
// std::to_string, whose digit table is a unique symbol that would keep the
// engine's shared library loaded after it is unloaded.
std::string decimal(uint64_t magnitude) {
    char buf[24];
    char* const end = buf + sizeof buf;
    return std::string(lowDigitsBackwards(end, magnitude, decimalLength(magnitude)), end);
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
        while ((c = getc_unlocked(fp)) != EOF) {  // the file is this object's alone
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

namespace {

// n / 2^shift rounded to an integer, half to even, for shift > 0 and n
// below half the range of U (so that a shift past the width gives 0).
template <class U>
U shiftedRounded(U n, int shift) {
    if (shift >= int(sizeof(U)) * 8) return 0;  // n is less than half of 2^shift
    U q = n >> shift;
    const U r = n - (q << shift);
    const U half = U(1) << (shift - 1);
    if (r > half || (r == half && (q & 1) != 0)) ++q;
    return q;
}

// a x 10^p rounded to an integer, half to even, for a finite a > 0: the
// digits std::to_chars gives for the same precision, found with exact
// integer arithmetic. a = m x 2^e exactly, so a x 10^p is a ratio of
// integers of at most 128 bits for the fields of the report and the plot
// file. Returns false where that does not hold (far too large or small a
// value, |p| > 19, a result beyond 64 bits); the caller then takes the
// general way.
bool roundScaled(double a, int p, uint64_t& result) {
    using U128 = unsigned __int128;
    uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const int biased = int(bits >> 52) & 0x7ff;
    uint64_t m = bits & ((uint64_t(1) << 52) - 1);
    int e = -1074;
    if (biased != 0) {
        m |= uint64_t(1) << 52;
        e = biased - 1075;
    }
    if (p > 19 || p < -19) return false;
    if (p >= 0 && p <= 3 && e < 0) {
        // The common case of a few decimals: a x 10^p = numerator x 2^e with
        // the numerator below 2^63, in 64-bit arithmetic.
        result = shiftedRounded(m * TenTo[p], -e);
        return true;
    }
    if (p >= 0) {
        // a x 10^p = numerator x 2^e
        const U128 numerator = U128(m) * TenTo[p];  // below 2^117
        U128 q;
        if (e >= 0) {
            if (e > 10) return false;
            q = numerator << e;  // exact, below 2^127
        } else {
            q = shiftedRounded(numerator, -e);
        }
        if (q > U128(~uint64_t(0))) return false;
        result = uint64_t(q);
        return true;
    }
    // a x 10^p = m x 2^e / divisor. The quotient comes from one 64-bit
    // division (a 128-bit one is a slow library call); the remainder
    // decides the rounding, half to even.
    const uint64_t divisor = TenTo[-p];
    if (e >= 0) {
        if (e > 10) return false;
        const uint64_t numerator = m << e;  // below 2^63
        uint64_t q = numerator / divisor;
        const uint64_t r = numerator % divisor;
        // r against divisor / 2 without doubling r, which might not fit
        if (r > divisor - r || (r == divisor - r && (q & 1) != 0)) ++q;
        result = q;
        return true;
    }
    const int shift = -e;
    if (shift > 60) return false;
    // floor(m / (divisor x 2^shift)) = floor(floor(m / 2^shift) / divisor)
    uint64_t q = (m >> shift) / divisor;
    const U128 whole = U128(divisor) << shift;  // below 2^124
    const U128 r = U128(m) - U128(q) * whole;
    if (2 * r > whole || (2 * r == whole && (q & 1) != 0)) ++q;
    result = q;
    return true;
}

// The d significant digits of a finite a > 0, correctly rounded, as the
// integer q (10^(d-1) <= q < 10^d), and the exponent of the 0.ddd form:
// a is about 0.q x 10^exponent. False where roundScaled cannot tell.
bool significantDigits(double a, int d, uint64_t& q, int& exponent) {
    if (!(a >= 1.0E-10 && a < 1.0E15)) return false;
    // A first guess at the decimal exponent of the leading digit, from the
    // binary exponent and a table of the powers of ten; the rounded digits
    // then tell whether it was off either way (also when rounding carries
    // into a new digit, 9.9996 -> 10.00).
    static constexpr double Powers[] = {1.0E-11, 1.0E-10, 1.0E-9, 1.0E-8, 1.0E-7, 1.0E-6, 1.0E-5,
                                        1.0E-4,  1.0E-3,  1.0E-2, 1.0E-1, 1.0E0,  1.0E1,  1.0E2,
                                        1.0E3,   1.0E4,   1.0E5,  1.0E6,  1.0E7,  1.0E8,  1.0E9,
                                        1.0E10,  1.0E11,  1.0E12, 1.0E13, 1.0E14, 1.0E15, 1.0E16};
    // a = f x 2^binary with 0.5 <= f < 1 (a is a normal number here), so
    // log10(a) lies at or above log10(2^(binary - 1)).
    uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const int binary = int(bits >> 52) - 1022;
    // floor((binary - 1) x log10(2)) in integers (exact far beyond this range)
    int k = ((binary - 1) * 78913) >> 18;
    k = std::clamp(k, -11, 15);
    if (a >= Powers[k + 1 + 11]) ++k;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!roundScaled(a, d - 1 - k, q)) return false;
        if (q >= TenTo[d]) {
            ++k;
        } else if (q < TenTo[d - 1]) {
            --k;
        } else {
            exponent = k + 1;
            return true;
        }
    }
    return false;
}

// Each of these fills exactly w > 0 characters at out.

void putStars(char* out, int w) { std::memset(out, '*', std::size_t(w)); }

// len <= w characters of text, right-aligned.
void putRight(char* out, int w, const char* text, std::size_t len) {
    const std::size_t pad = std::size_t(w) - len;
    std::memset(out, ' ', pad);
    std::memcpy(out + pad, text, len);
}

void putF(char* out, double v, int w, int d) {
    if (d < 0) d = 0;
    if (!std::isfinite(v) || d >= w) return putStars(out, w);
    const bool negative = v < 0.0;
    uint64_t scaled = 0;
    if (d <= 19 && roundScaled(std::fabs(v), d, scaled)) {
        // |v| x 10^d rounded: its digits, at least one before the point,
        // then the point and d decimals ("12.50", "0.05", "12.").
        const int count = std::max(decimalLength(scaled), d + 1);
        std::size_t len = std::size_t(count) + 1;
        // gfortran keeps the minus sign of a negative value that rounds to
        // zero ("-0.00"); an exact zero, also a negative zero, prints
        // unsigned.
        bool dropZero = false;
        if (negative) {
            if (len + 1 > std::size_t(w) && d > 0 && scaled < TenTo[d]) {
                dropZero = true;  // "-.50": the only way a negative value fits
                --len;
            }
            ++len;
            if (len > std::size_t(w)) return putStars(out, w);
        } else if (len >= std::size_t(w)) {
            // A non-negative number always keeps a blank in front.
            return putStars(out, w);
        }
        // Right-aligned, written from the last column back.
        char* p = lowDigitsBackwards(out + w, scaled, d);
        *--p = '.';
        if (!dropZero) p = lowDigitsBackwards(p, scaled, count - d);
        if (negative) *--p = '-';
        while (p > out) *--p = ' ';
        return;
    }
    // The general way, for values beyond the exact integer arithmetic.
    // Room for a sign, up to 309 integer digits, the point and d decimals.
    char local[512];
    std::string large;
    char* buf = local;
    std::size_t room = sizeof local;
    if (std::size_t(d) + 320 > room) {
        room = std::size_t(d) + 320;
        large.resize(room);
        buf = large.data();
    }
    // The digits of |v| one place in, so that a sign can go in front.
    char* start = buf + 1;
    char* end = std::to_chars(start, buf + room - 1, std::fabs(v), std::chars_format::fixed, d).ptr;
    if (d == 0) *end++ = '.';
    std::size_t len = std::size_t(end - start);
    if (negative) {
        if (len + 1 > std::size_t(w) && d > 0 && *start == '0') {
            ++start;  // "-.50"
            --len;
        }
        *--start = '-';
        ++len;
        if (len > std::size_t(w)) return putStars(out, w);
    } else if (len >= std::size_t(w)) {
        return putStars(out, w);
    }
    putRight(out, w, start, len);
}

void putE(char* out, double v, int w, int d) {
    if (!std::isfinite(v) || d < 1) return putStars(out, w);
    // The significant digits at hand (the mantissa goes on in zeros) and the
    // exponent of the 0.ddd form.
    char digits[48];
    std::size_t significant = 0;
    int exponent = 0;
    uint64_t scaled = 0;
    // The usual case: exactly d digits in scaled, written straight into
    // the field below.
    const bool exact = v != 0.0 && d <= 19 && significantDigits(std::fabs(v), d, scaled, exponent);
    if (!exact && v != 0.0) {
        // d significant digits, "1.23e+04" -> "123" and 0.123 x 10^5.
        char text[64];
        const int precision = d - 1 < 40 ? d - 1 : 40;
        const char* end = std::to_chars(text, text + sizeof text, std::fabs(v),
                                        std::chars_format::scientific, precision)
                              .ptr;
        const char* p = text;
        for (; p < end && *p != 'e'; ++p)
            if (*p != '.') digits[significant++] = *p;
        ++p;  // past the 'e'
        const bool negativeExponent = p < end && *p == '-';
        if (p < end && (*p == '-' || *p == '+')) ++p;
        for (; p < end; ++p) exponent = exponent * 10 + (*p - '0');
        if (negativeExponent) exponent = -exponent;
        exponent += 1;
    }
    const int absExp = exponent < 0 ? -exponent : exponent;
    if (absExp > 999) return putStars(out, w);
    char expText[4];
    if (absExp <= 99) {
        expText[0] = 'E';
        expText[1] = exponent < 0 ? '-' : '+';
        expText[2] = char('0' + absExp / 10);
        expText[3] = char('0' + absExp % 10);
    } else {
        expText[0] = exponent < 0 ? '-' : '+';
        expText[1] = char('0' + absExp / 100);
        expText[2] = char('0' + absExp / 10 % 10);
        expText[3] = char('0' + absExp % 10);
    }
    // "0." + d digits + exponent, the leading zero dropped when that lets
    // the value fit.
    const bool negative = v < 0.0;
    const std::size_t body = std::size_t(d) + 6;
    const bool dropZero = body + (negative ? 1 : 0) > std::size_t(w);
    const std::size_t len = body - (dropZero ? 1 : 0) + (negative ? 1 : 0);
    if (len > std::size_t(w)) return putStars(out, w);
    char* p = out;
    for (const char* padEnd = out + (std::size_t(w) - len); p < padEnd;) *p++ = ' ';
    if (negative) *p++ = '-';
    if (!dropZero) *p++ = '0';
    *p++ = '.';
    if (exact) {
        lowDigitsBackwards(p + d, scaled, d);
        p += d;
    } else {
        const std::size_t given = std::min(significant, std::size_t(d));
        std::memcpy(p, digits, given);
        p += given;
        std::memset(p, '0', std::size_t(d) - given);
        p += std::size_t(d) - given;
    }
    for (char c : expText) *p++ = c;
}

void putI(char* out, int64_t v, int w, int m) {
    if (m < 1) m = 1;
    const bool negative = v < 0;
    uint64_t magnitude = negative ? uint64_t(0) - uint64_t(v) : uint64_t(v);
    // At least m digits, leading zeros filling up.
    const int count = std::max(decimalLength(magnitude), m);
    if (count + (negative ? 1 : 0) > w) return putStars(out, w);
    char* p = lowDigitsBackwards(out + w, magnitude, count);
    if (negative) *--p = '-';
    while (p > out) *--p = ' ';
}

}  // namespace

std::string formatF(double v, int w, int d) {
    if (w <= 0) return {};
    std::string s(std::size_t(w), ' ');
    putF(s.data(), v, w, d);
    return s;
}

std::string formatE(double v, int w, int d) {
    if (w <= 0) return {};
    std::string s(std::size_t(w), ' ');
    putE(s.data(), v, w, d);
    return s;
}

std::string formatI(int64_t v, int w, int m) {
    if (w <= 0) return {};
    std::string s(std::size_t(w), ' ');
    putI(s.data(), v, w, m);
    return s;
}

std::string integerText(int64_t v) { return decimal(v); }

// ------------------------------------------------------------------- Record

Record::Record(const Record& other) { *this = other; }

Record& Record::operator=(const Record& other) {
    if (this == &other) return *this;
    long_.reset();
    size_ = 0;
    const std::string_view text = other.view();
    if (!text.empty()) std::memcpy(extend(text.size()), text.data(), text.size());
    return *this;
}

char* Record::extendLong(std::size_t n) {
    if (!long_) long_ = std::make_unique<std::string>(short_, size_);
    long_->resize(size_ + n);
    char* p = long_->data() + size_;
    size_ += n;
    return p;
}

Record& Record::x(int n) {
    if (n > 0) std::memset(extend(std::size_t(n)), ' ', std::size_t(n));
    return *this;
}

Record& Record::f(double v, int w, int d) {
    if (w > 0) putF(extend(std::size_t(w)), v, w, d);
    return *this;
}

Record& Record::e(double v, int w, int d) {
    if (w > 0) putE(extend(std::size_t(w)), v, w, d);
    return *this;
}

Record& Record::i(int64_t v, int w, int m) {
    if (w > 0) putI(extend(std::size_t(w)), v, w, m);
    return *this;
}

Record& Record::a(std::string_view s) {
    if (!s.empty()) std::memcpy(extend(s.size()), s.data(), s.size());
    return *this;
}

Record& Record::a(std::string_view s, int w) {
    if (w <= 0) return *this;
    const std::size_t n = std::size_t(w);
    char* p = extend(n);
    if (s.size() >= n) {
        std::memcpy(p, s.data(), n);
    } else {
        std::memset(p, ' ', n - s.size());
        if (!s.empty()) std::memcpy(p + (n - s.size()), s.data(), s.size());
    }
    return *this;
}

// --------------------------------------------------------------- OutputFile

OutputFile::~OutputFile() {
    if (!fp_) return;
    if (pendingSize_ > 0) std::fwrite(pending_, 1, pendingSize_, fp_);
    std::fclose(fp_);
}

void OutputFile::open(const std::string& path) {
    close();
    fp_ = std::fopen(path.c_str(), "wb");
    if (!fp_) {
        const int err = errno;
        throw FileError(path, 0, 0, "cannot be opened for writing (" + systemReason(err) + ")");
    }
    // The blocks are gathered here: each goes to the file in one write.
    std::setvbuf(fp_, nullptr, _IONBF, 0);
    path_ = path;
    pendingSize_ = 0;
    blockSize_ = FirstBlockSize;
}

void OutputFile::flush() {
    if (pendingSize_ == 0) return;
    const bool written = std::fwrite(pending_, 1, pendingSize_, fp_) == pendingSize_;
    const int err = errno;
    pendingSize_ = 0;
    blockSize_ = BlockSize;
    if (!written) throw FileError(path_, 0, 0, "write failed (" + systemReason(err) + ")");
}

void OutputFile::close() {
    if (!fp_) return;
    std::FILE* fp = fp_;
    fp_ = nullptr;
    bool written = pendingSize_ == 0 || std::fwrite(pending_, 1, pendingSize_, fp) == pendingSize_;
    int err = errno;
    pendingSize_ = 0;
    if (std::fclose(fp) != 0 && written) {
        err = errno;
        written = false;
    }
    if (!written)
        throw FileError(path_, 0, 0, "write failed on closing (" + systemReason(err) + ")");
}

bool OutputFile::isOpen() const { return fp_ != nullptr; }

void OutputFile::put(const char* data, std::size_t size) {
    while (size > 0) {
        if (pendingSize_ == sizeof pending_) flush();
        const std::size_t n = std::min(size, sizeof pending_ - pendingSize_);
        std::memcpy(pending_ + pendingSize_, data, n);
        pendingSize_ += n;
        data += n;
        size -= n;
    }
}

void OutputFile::write(const Record& r) { write(r.view()); }

void OutputFile::write(std::string_view line) {
    if (!fp_) throw FileError(path_, 0, 0, "write to a file that is not open");
    put(line.data(), line.size());
    put("\n", 1);
    if (pendingSize_ >= blockSize_) flush();
}

void OutputFile::empty(int n) {
    for (int k = 0; k < n; ++k) write(std::string_view());
}

void OutputFile::writeIntegers(std::initializer_list<int64_t> values) {
    Record line;
    for (int64_t v : values) {
        // Right-aligned in 12 columns; a wider value still gets a blank in
        // front, so that it never runs into the value before it.
        const std::string s = decimal(v);
        line.x(s.size() < 12 ? int(12 - s.size()) : 1).a(s);
    }
    write(line);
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

// VelString: string routines, condition checks, integer helpers, number text and the owning object
// list.
#include "VelString.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

// ---------------------------------------------------------------------------
// String routines
// ---------------------------------------------------------------------------

char CharAt(const std::string& text, int position) {
    // Tested before the subtraction below, since position 0 would otherwise wrap to a huge
    // unsigned index.
    if (position < 1 || position > static_cast<int>(text.size())) return '\0';
    return text[static_cast<size_t>(position - 1)];
}

// For a text of length 3, position 4 already gives an empty string, so a caller can step one past
// the last character without a test of its own.
std::string CopyFrom(const std::string& text, int position) {
    if (position < 1) position = 1;
    if (position > static_cast<int>(text.size())) return std::string();
    return text.substr(static_cast<size_t>(position - 1));
}

// Shared search behind the three public position functions, with 0 for absent. The empty sub needs
// its own test because find would report it at offset 0, which would come out as position 1.
static int Pos(const std::string& sub, const std::string& text) {
    if (sub.empty()) return 0;
    const size_t at = text.find(sub);
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

// The result counts from start, not from the beginning of text: looking for "b" in "abab" from 3
// searches "ab" and gives 2, although that "b" is at position 4. Add start - 1 to get the position
// in the whole text.
int PosFrom(const std::string& sub, const std::string& text, int start) {
    return Pos(sub, CopyFrom(text, start));
}

int PosOrDefault(const std::string& sub, const std::string& text, int defaultValue) {
    const int at = Pos(sub, text);
    return at == 0 ? defaultValue : at;
}

// The result minus 1 is the length of the part before sub, found or not: "abc" without a match
// gives 4, so all 3 characters count as before it.
int PosOrEnd(const std::string& sub, const std::string& text) {
    return PosOrDefault(sub, text, static_cast<int>(text.size()) + 1);
}

std::string ReplaceAll(const std::string& text, const std::string& oldText,
                       const std::string& newText) {
    // find matches an empty string without moving forward, so the loop below would never end.
    if (oldText.empty()) return text;
    std::string result;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(oldText, from);
        if (at == std::string::npos) break;
        result.append(text, from, at - from);
        result += newText;
        // Continues behind the match in the source text, so matches cannot overlap: replacing "aa"
        // by "b" in "aaa" gives "ba".
        from = at + oldText.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

bool IsWholeNumber(long double value) {
    if (!std::isfinite(value)) return false;
    // The bounds are compared in extended precision, so a true result means the value converts to
    // a 32-bit int without loss.
    if (value < -2147483648.0L || value > 2147483647.0L) return false;
    return Frac(value) == 0.0L;
}

std::string LowerCase(const std::string& text) {
    std::string result = text;
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return result;
}

// ---------------------------------------------------------------------------
// Numeric routines
// ---------------------------------------------------------------------------

int Max(int a, int b) { return a > b ? a : b; }
int Min(int a, int b) { return a < b ? a : b; }
int IfThen(bool flag, int a, int b) { return flag ? a : b; }

int MinOf(std::span<const int> values) {
    // Must come first: the fold starts from values[0], which an empty span does not have.
    Require(!values.empty(), "MinOf of an empty array");
    int result = values[0];
    for (size_t i = 1; i < values.size(); ++i) result = Min(result, values[i]);
    return result;
}

bool InRangeInt(int x, int lo, int hi) { return lo <= x && x <= hi; }

std::int64_t Round(long double value) {
    // -2^63 .. 2^63 (exclusive) is the 64-bit range; both ends are exact in extended precision.
    constexpr long double limit = 9223372036854775808.0L;
    // NaN compares false with both limits, so only the isfinite test stops it from reaching the
    // cast at the end.
    if (!std::isfinite(value) || value >= limit || value < -limit)
        throw EInvalidOp("Invalid floating point operation");
    // floor rounds down for negative values too, so rest lies in 0 .. 1 for either sign and one
    // rule serves both. 2.5 gives whole 2, even, and stays 2; 3.5 gives 3, odd, and becomes 4;
    // -2.5 gives -3, odd, and becomes -2.
    long double whole = std::floor(value);
    const long double rest = value - whole;  // exact for extended values
    if (rest > 0.5L || (rest == 0.5L && std::fmod(whole, 2.0L) != 0.0L)) whole += 1.0L;
    // Rounding up can reach the limit even though value was below it: 9223372036854775807.5 has an
    // odd whole part and goes up to 2^63, which no longer fits.
    if (whole >= limit) throw EInvalidOp("Invalid floating point operation");
    return static_cast<std::int64_t>(whole);
}

// An infinite value gives NaN, being infinity minus infinity; IsWholeNumber therefore rules it out
// beforehand.
long double Frac(long double value) { return value - std::trunc(value); }

// ---------------------------------------------------------------------------
// Number text
// ---------------------------------------------------------------------------

namespace {
// Shared by the number formatters, and the default for reading when no separator is passed; a
// change takes effect from the next call on.
char g_decimalSeparator = '.';

// Decimal digits of a finite nonzero |value| rounded to `precision`
// significant digits, and the exponent such that value = 0.d1d2... x 10^exponent
// (so `exponent` is the number of digits before the decimal point).
struct DecimalDigits {
    std::string digits;  // exactly `precision` digits, first one nonzero
    int exponent = 0;
};

// Takes the digits from scientific notation and drops the point: 12.5 with precision 3 is written
// "1.25e+01" and gives digits "125", exponent 2. Callers pass a magnitude without sign and a
// precision already clamped to 1 .. 18, which keeps the text well inside the buffer.
DecimalDigits ToDigits(long double magnitude, int precision) {
    char buffer[128];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                 std::chars_format::scientific, precision - 1);
    const std::string text(buffer, r.ptr);
    const size_t e = text.find('e');
    DecimalDigits d;
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.') d.digits += text[i];
    // One is added because scientific notation has one digit before the point, while this exponent
    // counts from 0.d1d2. A carry is already included: 9.99 at two digits arrives as "1.0e+01" and
    // gives "10" with exponent 2.
    d.exponent = std::atoi(text.c_str() + e + 1) + 1;
    return d;
}

// minDigits only pads and never cuts: -7 with two digits gives "E-07", while 120 keeps all three.
std::string ExponentText(int exponent, int minDigits, bool alwaysSign) {
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    while (static_cast<int>(digits.size()) < minDigits) digits.insert(digits.begin(), '0');
    std::string sign = exponent < 0 ? "-" : (alwaysSign ? "+" : "");
    return "E" + sign + digits;
}

std::string NonFiniteText(long double value) {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
}  // namespace

char DecimalSeparator() { return g_decimalSeparator; }
void SetDecimalSeparator(char separator) { g_decimalSeparator = separator; }

std::string FormatGeneral(long double value, int precision, int exponentDigits) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    if (value == 0.0L) return "0";
    precision = Clamp(precision, 1, 18);
    exponentDigits = Clamp(exponentDigits, 0, 4);
    DecimalDigits d = ToDigits(std::fabs(value), precision);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    std::string result = value < 0 ? "-" : "";
    const int n = static_cast<int>(d.digits.size());
    // The lower bound -4 corresponds to 0.00001, whose digits are "1" with exponent -4. The next
    // power down, 0.000001, has -5 and goes to scientific notation.
    if (d.exponent <= precision && d.exponent >= -4) {
        if (d.exponent <= 0) {
            result += '0';
            result += g_decimalSeparator;
            // Zeros between the separator and the first digit: 0.00125 has digits "125" and
            // exponent -2, so two zeros are put in.
            result.append(static_cast<size_t>(-d.exponent), '0');
            result += d.digits;
        } else if (d.exponent >= n) {
            result += d.digits;
            // Puts back integer zeros that were stripped above: 1200 is held as "12" with exponent
            // 4 and needs two of them.
            result.append(static_cast<size_t>(d.exponent - n), '0');
        } else {
            // The separator falls inside the digits: "125" with exponent 2 becomes 12.5.
            result += d.digits.substr(0, static_cast<size_t>(d.exponent));
            result += g_decimalSeparator;
            result += d.digits.substr(static_cast<size_t>(d.exponent));
        }
        return result;
    }
    result += d.digits[0];
    if (n > 1) {
        result += g_decimalSeparator;
        result += d.digits.substr(1);
    }
    // Back to one digit before the separator, hence exponent - 1: 1.5E+12 is held with exponent
    // 13.
    return result + ExponentText(d.exponent - 1, exponentDigits, true);
}

std::string FormatExponent(long double value, int precision, int exponentDigits) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    precision = Clamp(precision, 1, 18);
    exponentDigits = Clamp(exponentDigits, 0, 4);
    DecimalDigits d;
    if (value == 0.0L) {
        d.digits.assign(static_cast<size_t>(precision), '0');
        // Exponent 1 becomes 0 in the last line, so zero with precision 3 and two exponent digits
        // reads "0.00E+00".
        d.exponent = 1;
    } else {
        d = ToDigits(std::fabs(value), precision);
    }
    std::string result = value < 0 ? "-" : "";
    result += d.digits[0];
    if (precision > 1) {
        result += g_decimalSeparator;
        result += d.digits.substr(1);
    }
    return result + ExponentText(d.exponent - 1, exponentDigits, true);
}

std::string FormatFixed(long double value, int decimals) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    decimals = Clamp(decimals, 0, 18);
    // Fixed notation writes out every integer digit, and the largest extended values have nearly
    // 5000 of them.
    char buffer[6000];
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, r.ptr);
    // A value that rounds to zero is written without a minus sign.
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
        text.erase(0, 1);
    // Done last because to_chars writes '.' whatever the setting, and the zero test above looks
    // for that character.
    if (g_decimalSeparator != '.') {
        const size_t dot = text.find('.');
        if (dot != std::string::npos) text[dot] = g_decimalSeparator;
    }
    return text;
}

// Copies the accepted characters into plain, in the form strtold expects, and assigns value only
// after every check has passed.
bool TryTextToFloat(const std::string& text, long double& value, char separator) {
    // Check the notation first, so that the conversion below can only see
    // sign, digits, one point and an exponent.
    size_t i = 0;
    const size_t n = text.size();
    std::string plain;
    plain.reserve(n);
    if (i < n && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    // Counts digits on both sides of the separator, so ".5" and "5." pass while a lone "." or sign
    // fails.
    size_t mantissaDigits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        plain += text[i++];
        ++mantissaDigits;
    }
    if (i < n && text[i] == separator) {
        // The conversion runs in the C locale, which knows only '.', so the caller's separator is
        // translated here.
        plain += '.';
        ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            plain += text[i++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        size_t exponentDigits = 0;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            plain += text[i++];
            ++exponentDigits;
        }
        // An exponent letter needs at least one digit: "1e" and "1e+" are refused.
        if (exponentDigits == 0) return false;
    }
    // Anything left over, such as a trailing blank or a second separator, makes the whole text
    // invalid.
    if (i != n) return false;

    // Created on the first call that gets this far and kept for the rest of the process; it makes
    // the conversion independent of the current locale.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    errno = 0;
    char* end = nullptr;
    const long double result = strtold_l(plain.c_str(), &end, cLocale);
    if (end != plain.c_str() + plain.size()) return false;
    if (!std::isfinite(result)) return false;  // beyond extended precision
    value = result;                            // underflow gives 0 or a tiny value
    return true;
}

bool TryTextToFloat(const std::string& text, long double& value) {
    return TryTextToFloat(text, value, g_decimalSeparator);
}

// ---------------------------------------------------------------------------
// Format
// ---------------------------------------------------------------------------

std::string FormatArgs(const std::string& format, const std::vector<FormatArg>& args) {
    // Always throws, so the code after a call may rely on the tested condition, for instance when
    // it indexes format or uses the argument.
    auto fail = [&format]() -> void {
        throw EConvertError("Format '" + format + "' invalid or incompatible with argument");
    };
    std::string result;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%') {
            result += c;
            continue;
        }
        ++i;
        if (i >= format.size()) fail();
        if (format[i] == '%') {
            result += '%';
            continue;
        }
        bool left = false;
        if (format[i] == '-') {
            left = true;
            ++i;
        }
        int width = 0;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9')
            width = width * 10 + (format[i++] - '0');
        // -1 means no precision was given, which the conversions tell apart from 0; a point
        // without digits, as in "%.f", counts as 0.
        int precision = -1;
        if (i < format.size() && format[i] == '.') {
            ++i;
            precision = 0;
            while (i < format.size() && format[i] >= '0' && format[i] <= '9')
                precision = precision * 10 + (format[i++] - '0');
        }
        // Covers both a specification that ends before its letter and one with no argument left.
        // "%%" was handled earlier and uses up no argument.
        if (i >= format.size() || next >= args.size()) fail();
        // Setting this bit lower-cases an ASCII letter, so %D works like %d.
        const char type = static_cast<char>(format[i] | 0x20);
        const FormatArg& arg = args[next++];
        std::string piece;
        switch (type) {
            case 'd':
            case 'u': {
                if (const auto* v = std::get_if<long long>(&arg))
                    piece = std::to_string(*v);
                else if (const auto* u = std::get_if<unsigned long long>(&arg))
                    piece = std::to_string(*u);
                else
                    fail();
                // precision is the minimum number of digits
                const bool negative = !piece.empty() && piece[0] == '-';
                // The sign is set aside so that the zeros go between it and the digits: -5 with
                // "%.3d" gives "-005".
                std::string digits = negative ? piece.substr(1) : piece;
                while (static_cast<int>(digits.size()) < precision)
                    digits.insert(digits.begin(), '0');
                piece = (negative ? "-" : "") + digits;
                break;
            }
            case 'x': {
                unsigned long long value = 0;
                if (const auto* v = std::get_if<long long>(&arg))
                    value = static_cast<unsigned long long>(*v);
                else if (const auto* u = std::get_if<unsigned long long>(&arg))
                    value = *u;
                else
                    fail();
                char buffer[32];
                const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
                piece.assign(buffer, r.ptr);
                for (char& ch : piece)
                    if (ch >= 'a' && ch <= 'f') ch = static_cast<char>(ch - 'a' + 'A');
                while (static_cast<int>(piece.size()) < precision) piece.insert(piece.begin(), '0');
                break;
            }
            case 's': {
                const auto* s = std::get_if<std::string>(&arg);
                if (!s) fail();
                // For text the precision is a maximum length in bytes; a shorter string is taken
                // whole.
                piece = precision >= 0 ? s->substr(0, static_cast<size_t>(precision)) : *s;
                break;
            }
            case 'f':
            case 'e':
            case 'g': {
                // Integer arguments are accepted for the floating formats and widened here; a
                // string is refused.
                long double value = 0;
                if (const auto* f = std::get_if<long double>(&arg))
                    value = *f;
                else if (const auto* v = std::get_if<long long>(&arg))
                    value = static_cast<long double>(*v);
                else if (const auto* u = std::get_if<unsigned long long>(&arg))
                    value = static_cast<long double>(*u);
                else
                    fail();
                // For f the precision counts decimals, but for e and g it counts significant
                // digits, unlike C's %e: 12.5 with "%.3e" gives "1.25E+001".
                if (type == 'f')
                    piece = FormatFixed(value, precision < 0 ? 2 : precision);
                else if (type == 'e')
                    piece = FormatExponent(value, precision < 0 ? 15 : precision, 3);
                else
                    piece = FormatGeneral(value, precision < 0 ? 15 : precision, 0);
                break;
            }
            default:
                fail();
        }
        // Width is only a minimum: "%5s" puts three blanks before "ab", "%-5s" puts them after it,
        // and a longer piece is never cut.
        if (static_cast<int>(piece.size()) < width) {
            const std::string pad(static_cast<size_t>(width) - piece.size(), ' ');
            piece = left ? piece + pad : pad + piece;
        }
        result += piece;
    }
    return result;
}

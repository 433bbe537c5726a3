// VelString: string routines, condition checks, integer helpers, number text and the owning object
// list.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// ---------------------------------------------------------------------------
// Exceptions
// ---------------------------------------------------------------------------

// Base of every error that carries a message meant for the user. The window
// that runs an operation catches it and shows Message() in a message box.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// Raised by Require/RaiseIf when no other class is named.
class EAssertionFailed : public Exception {
public:
    using Exception::Exception;
};

// Index outside a list (TObjectList).
class EListError : public Exception {
public:
    using Exception::Exception;
};

// Bad format text or argument of Format.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A floating value that cannot become an integer (Round out of range, NaN).
class EInvalidOp : public Exception {
public:
    using Exception::Exception;
};

// ---------------------------------------------------------------------------
// Plain base object for lists that own objects of mixed classes.
// ---------------------------------------------------------------------------
class TObject {
public:
    virtual ~TObject() = default;
};

// ---------------------------------------------------------------------------
// String routines (positions are 1-based, as the texts they work on are shown
// to users; a string of length n has positions 1 .. n).
// ---------------------------------------------------------------------------

// Character at a position; '\0' when the position is below 1 or past the end.
char CharAt(const std::string& text, int position);
// Rest of the text from the position on (whole text below 1, empty past the end).
std::string CopyFrom(const std::string& text, int position);
// Position of sub in CopyFrom(text, start), 1 = found at start; 0 when absent.
int PosFrom(const std::string& sub, const std::string& text, int start);
// Position of sub in text, or defaultValue when absent (an empty sub is absent).
int PosOrDefault(const std::string& sub, const std::string& text, int defaultValue);
// Position of sub in text, or length of text + 1 when absent.
int PosOrEnd(const std::string& sub, const std::string& text);
// Every occurrence of oldText replaced by newText, left to right; inserted text
// is not searched again. An empty oldText leaves the text unchanged.
std::string ReplaceAll(const std::string& text, const std::string& oldText,
                       const std::string& newText);
// True when the value lies in -2147483648 .. 2147483647 with no fractional part.
bool IsWholeNumber(long double value);
// Lower-case copy (ASCII letters only).
std::string LowerCase(const std::string& text);

// ---------------------------------------------------------------------------
// Numeric routines
// ---------------------------------------------------------------------------
int Max(int a, int b);
int Min(int a, int b);
int IfThen(bool flag, int a, int b);
// Smallest element, folding Min from the first one; an empty array raises EAssertionFailed.
int MinOf(std::span<const int> values);
bool InRangeInt(int x, int lo, int hi);
// Nearest integer, halves to the even neighbour; NaN or beyond 64 bits raises EInvalidOp.
std::int64_t Round(long double value);
// Fractional part with the sign of the value (Frac(-2.5) = -0.5).
long double Frac(long double value);

// ---------------------------------------------------------------------------
// Number text. Every number is written and read with the program's decimal
// separator, which is "." unless set otherwise; the process locale plays no
// part. The program keeps it at "." while files are exchanged.
// ---------------------------------------------------------------------------
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// General format: the shortest of fixed and scientific notation with at most
// `precision` significant digits (1 .. 18); trailing zeros and an unneeded
// separator are dropped. Fixed when the integer part has at most `precision`
// digits and the magnitude is at least 0.00001; otherwise d.dddE+x with at
// least `exponentDigits` exponent digits (0 = as few as needed): 1E-6, 1.5E+12.
// Infinity and NaN give "INF", "-INF" and "NAN".
std::string FormatGeneral(long double value, int precision, int exponentDigits = 0);
// Exponent format: d.ddd (precision significant digits, zeros kept), "E", sign,
// at least `exponentDigits` exponent digits: FormatExponent(12.5, 3, 2) = "1.25E+01".
std::string FormatExponent(long double value, int precision, int exponentDigits);
// Fixed format with `decimals` digits after the separator.
std::string FormatFixed(long double value, int decimals);

// Reads a decimal number: optional sign, digits with an optional fraction
// (".5" and "5." included), optional exponent E/e with optional sign; nothing
// else (no blanks, no "inf"/"nan", no hexadecimal forms). `separator` is the
// decimal separator to accept. Values too large for extended precision fail;
// values too small become 0. Returns false (value untouched) on failure.
bool TryTextToFloat(const std::string& text, long double& value, char separator);
// Same with the program's decimal separator.
bool TryTextToFloat(const std::string& text, long double& value);

// ---------------------------------------------------------------------------
// Format: printf-like text building with %d %u %x %s %f %e %g %% and optional
// [-][width][.precision]; floats use the program's decimal separator.
// A wrong argument kind or count raises EConvertError.
// ---------------------------------------------------------------------------
using FormatArg = std::variant<long long, unsigned long long, long double, std::string>;
std::string FormatArgs(const std::string& format, const std::vector<FormatArg>& args);

namespace velstring_detail {
template <class A>
FormatArg ToFormatArg(const A& a) {
    if constexpr (std::is_same_v<A, bool>)
        return static_cast<long long>(a);
    else if constexpr (std::is_integral_v<A> && std::is_signed_v<A>)
        return static_cast<long long>(a);
    else if constexpr (std::is_integral_v<A>)
        return static_cast<unsigned long long>(a);
    else if constexpr (std::is_floating_point_v<A>)
        return static_cast<long double>(a);
    else
        return std::string(a);
}
}  // namespace velstring_detail

template <class... A>
std::string Format(const std::string& format, const A&... args) {
    return FormatArgs(format, std::vector<FormatArg>{velstring_detail::ToFormatArg(args)...});
}

// ---------------------------------------------------------------------------
// Condition checks: raise a new E (default EAssertionFailed) with the message.
// E must be constructible from a std::string.
//   Require<EAssignError>(x > 0, "...");   RaiseIf(p == nullptr, "...");
// ---------------------------------------------------------------------------
template <class E = EAssertionFailed>
void Require(bool condition, const std::string& message) {
    if (!condition) throw E(message);
}

template <class E = EAssertionFailed, class... A>
void RequireFmt(bool condition, const std::string& format, const A&... args) {
    if (!condition) throw E(Format(format, args...));
}

template <class E = EAssertionFailed>
void RaiseIf(bool flag, const std::string& message) {
    if (flag) throw E(message);
}

template <class E = EAssertionFailed, class... A>
void RaiseIfFmt(bool flag, const std::string& format, const A&... args) {
    if (flag) throw E(Format(format, args...));
}

// ---------------------------------------------------------------------------
// TObjectList: a list of object pointers that frees the objects it drops
// while OwnsObjects is true (the default). Index errors raise EListError.
// ---------------------------------------------------------------------------
template <class T = TObject>
class TObjectList {
public:
    TObjectList() = default;
    explicit TObjectList(bool ownsObjects) : OwnsObjects(ownsObjects) {}
    TObjectList(const TObjectList&) = delete;
    TObjectList& operator=(const TObjectList&) = delete;
    ~TObjectList() { Clear(); }

    bool OwnsObjects = true;

    int Add(T* object) {
        items_.push_back(object);
        return static_cast<int>(items_.size()) - 1;
    }
    void Insert(int index, T* object) {
        if (index < 0 || index > Count()) RaiseIndex(index);
        items_.insert(items_.begin() + index, object);
    }
    int Count() const { return static_cast<int>(items_.size()); }
    T* Items(int index) const {
        Check(index);
        return items_[static_cast<size_t>(index)];
    }
    T* operator[](int index) const { return Items(index); }
    int IndexOf(const T* object) const {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == object) return static_cast<int>(i);
        return -1;
    }
    void Delete(int index) {
        Check(index);
        T* old = items_[static_cast<size_t>(index)];
        items_.erase(items_.begin() + index);
        if (OwnsObjects) delete old;
    }
    // Takes an object out without freeing it (whatever OwnsObjects says).
    T* Extract(int index) {
        Check(index);
        T* old = items_[static_cast<size_t>(index)];
        items_.erase(items_.begin() + index);
        return old;
    }
    void SetItem(int index, T* object) {
        Check(index);
        T* old = items_[static_cast<size_t>(index)];
        items_[static_cast<size_t>(index)] = object;
        if (OwnsObjects && old != object) delete old;
    }
    void Clear() {
        if (OwnsObjects)
            while (!items_.empty()) {
                T* last = items_.back();
                items_.pop_back();
                delete last;
            }
        items_.clear();
    }
    typename std::vector<T*>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<T*>::const_iterator end() const { return items_.end(); }

private:
    void Check(int index) const {
        if (index < 0 || index >= Count()) RaiseIndex(index);
    }
    [[noreturn]] static void RaiseIndex(int index) {
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    }
    std::vector<T*> items_;
};

// Frees every object of a plain list from last to first, then the list; a
// missing list is ignored. The pointer is cleared.
template <class T>
void FreeListAndItems(std::vector<T*>*& list) {
    if (!list) return;
    while (!list->empty()) {
        T* last = list->back();
        list->pop_back();
        delete last;
    }
    delete list;
    list = nullptr;
}

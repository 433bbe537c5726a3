// NumericLocale: the process's numeric locale, switched to "C" for an engine run and restored
// afterwards.
#pragma once

#include <string>
#include <vector>

namespace tarvo {

// The numeric category of the process locale (LC_NUMERIC), which decides
// the decimal separator of the C library's number conversions.
class TNumericLocale {
public:
    virtual ~TNumericLocale() = default;
    virtual std::string Current() const = 0;
    // False when the system does not know the locale (nothing changes then).
    virtual bool Set(const std::string& name) = 0;
};

class TProcessNumericLocale : public TNumericLocale {
public:
    std::string Current() const override;
    bool Set(const std::string& name) override;
};

// Records every switch, for tests.
class TRecordingNumericLocale : public TNumericLocale {
public:
    std::string current = "C";
    std::vector<std::string> sets;
    std::string Current() const override { return current; }
    bool Set(const std::string& name) override {
        sets.push_back(name);
        current = name;
        return true;
    }
};

// Sets the numeric locale for as long as it lives and puts the remembered
// one back when it ends, whatever way the scope is left.
class TScopedNumericLocale {
public:
    explicit TScopedNumericLocale(TNumericLocale& locale, const std::string& during = "C");
    ~TScopedNumericLocale();
    TScopedNumericLocale(const TScopedNumericLocale&) = delete;
    TScopedNumericLocale& operator=(const TScopedNumericLocale&) = delete;

private:
    TNumericLocale& locale_;
    std::string remembered_;
};

// The program reads and writes its files with "." as the decimal separator
// whatever the user's locale: called once after the application object,
// which takes the user's locale, is made.
void UseDotDecimalSeparator();

}  // namespace tarvo

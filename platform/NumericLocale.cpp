// NumericLocale: LC_NUMERIC of the process.
#include "NumericLocale.h"

#include <clocale>

namespace tarvo {

std::string TProcessNumericLocale::Current() const {
    // A null name only queries. The returned string belongs to the C library and a later setlocale
    // may overwrite it, hence the copy.
    const char* name = std::setlocale(LC_NUMERIC, nullptr);
    return name ? name : "C";
}

bool TProcessNumericLocale::Set(const std::string& name) {
    return std::setlocale(LC_NUMERIC, name.c_str()) != nullptr;
}

// The old name is read in the initializer list, before Set replaces it.
TScopedNumericLocale::TScopedNumericLocale(TNumericLocale& locale, const std::string& during)
    : locale_(locale), remembered_(locale.Current()) {
    locale_.Set(during);
}

TScopedNumericLocale::~TScopedNumericLocale() { locale_.Set(remembered_); }

void UseDotDecimalSeparator() { std::setlocale(LC_NUMERIC, "C"); }

}  // namespace tarvo

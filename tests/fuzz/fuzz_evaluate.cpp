// Fuzz target of the formula evaluator: any bytes as an entry. The result is
// a finite number or an EAssignError, nothing else.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Evaluate.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Entries are typed into a cell: a few thousand characters are plenty,
    // and longer ones only slow the run (the evaluator works on the text).
    if (size > 4096) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const long double value = Evaluate(text);
        FUZZ_CHECK(std::isfinite(value));
    } catch (const EAssignError& e) {
        FUZZ_CHECK(e.Message().rfind(EvaluateMessageHead, 0) == 0);
    }
    try {
        const long double value = EvaluateTerm(text);
        FUZZ_CHECK(std::isfinite(value));
    } catch (const EAssignError& e) {
        FUZZ_CHECK(e.Message().rfind(EvaluateMessageHead, 0) == 0);
    }
    return 0;
}

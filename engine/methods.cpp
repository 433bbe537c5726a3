#include "methods.h"

#include "api.h"
#include "cptmethods.h"
#include "fhwa.h"
#include "general.h"
#include "lambda.h"
#include "usace.h"

#include <cstddef>

namespace tarvo::engine {

namespace {

constexpr const format::MethodFacts* facts(MethodIndex index) {
    return format::methodOfIndex(index);
}

// clang-format off
constexpr std::array<MethodRow, MethodCount> rows{{
    //  index         routine  pass              cone   clayCone capSand annulus inner  userPlug final
    {MethodFHWA,    FHWA,    RunPass::First,  false, false,   false,  false,  true,  false, FinalRow::None,
     facts(MethodFHWA)},
    {MethodUSACE,   USACE,   RunPass::First,  false, false,   true,   false,  true,  false, FinalRow::None,
     facts(MethodUSACE)},
    {MethodLambda,  LAMBDA,  RunPass::First,  false, false,   false,  false,  false, false, FinalRow::ThreeMethods,
     facts(MethodLambda)},
    {MethodAPI,     API2A,   RunPass::Second, false, false,   false,  false,  true,  true,  FinalRow::Regular,
     facts(MethodAPI)},
    {MethodNGI,     NGI,     RunPass::Second, true,  false,   true,   true,   true,  true,  FinalRow::Regular,
     facts(MethodNGI)},
    {MethodICPMTD,  ICPMTD,  RunPass::Second, true,  true,    true,   true,   true,  true,  FinalRow::Regular,
     facts(MethodICPMTD)},
    {MethodFugro,   FUGRO,   RunPass::Second, true,  true,    true,   true,   true,  true,  FinalRow::Regular,
     facts(MethodFugro)},
    {MethodUWA,     UWA,     RunPass::Second, true,  true,    true,   true,   true,  true,  FinalRow::Regular,
     facts(MethodUWA)},
    {MethodGeneral, GENMTH,  RunPass::Once,   false, false,   false,  true,   false, true,  FinalRow::Regular,
     facts(MethodGeneral)},
}};
// clang-format on

static_assert(MethodCount == format::MethodCount,
              "the engine's per-method tables hold every method the program knows");

// Every row is complete, sits at its own index and names the shared facts
// of that index.
constexpr bool rowsInIndexOrder() {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MethodRow& r = rows[i];
        if (r.Index != static_cast<int>(i) + 1 || r.Routine == nullptr || r.Facts == nullptr ||
            r.Facts->Index != r.Index)
            return false;
    }
    return true;
}
static_assert(rowsInIndexOrder(), "one row per method index 1..MethodCount, in index order");

// The driver writes the tables in run order (the Once method, then the
// first pass, then the second, each by index); the program names the plot
// blocks in the order of the shared table, so the two must agree.
constexpr bool runOrderIsFileOrder() {
    std::size_t n = 0;
    for (RunPass pass : {RunPass::Once, RunPass::First, RunPass::Second})
        for (const MethodRow& r : rows)
            if (r.Pass == pass && format::Methods[n++].Index != r.Index) return false;
    return n == format::Methods.size();
}
static_assert(runOrderIsFileOrder(), "the shared method table lists the methods in run order");

}  // namespace

const std::array<MethodRow, MethodCount> methodRows = rows;

const MethodRow* methodRowOfIndex(int index) {
    return index >= 1 && index <= MethodCount ? &methodRows[static_cast<std::size_t>(index - 1)]
                                              : nullptr;
}

const MethodRow* methodRowOfEntry(int entry) {
    const format::MethodFacts* f = format::methodOfEntry(entry);
    return f ? methodRowOfIndex(f->Index) : nullptr;
}

int methodIndexOfEntry(int entry) {
    const format::MethodFacts* f = format::methodOfEntry(entry);
    return f ? f->Index : 0;
}

int entryOfMethodIndex(int index) {
    const format::MethodFacts* f = format::methodOfIndex(index);
    return f ? f->Entry : 0;
}

}  // namespace tarvo::engine

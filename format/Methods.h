// The capacity methods as both the engine and the program know them: their
// codes in the project file, the order the engine computes them in, and the
// names the report and the plots give them. Header-only; plain C++.
#pragma once

#include <array>
#include <cstddef>

namespace tarvo::format {

inline constexpr int MethodCount = 9;

// Method code: the numbering of the project file's method flags (flag entry
// 1..9) and of its load-transfer method.
enum MethodEntry : int {
    EntryFHWA = 1,
    EntryUSACE = 2,
    EntryLambda = 3,
    EntryAPI = 4,
    EntryGeneral = 5,
    EntryNGI = 6,
    EntryICPMTD = 7,
    EntryFugro = 8,
    EntryUWA = 9,
};

// Method index: the order the engine computes the methods in, and the
// numbering of its per-method tables.
enum MethodIndex : int {
    MethodFHWA = 1,
    MethodUSACE = 2,
    MethodLambda = 3,
    MethodAPI = 4,
    MethodNGI = 5,
    MethodICPMTD = 6,
    MethodFugro = 7,
    MethodUWA = 8,
    MethodGeneral = 9,
};

// Box of a method's capacity table in the report: the title line, the
// blanks in front of the box and the stars of its top and bottom lines.
struct TableTitle {
    int Indent;
    int Stars;
    const char* Title;
};

struct MethodFacts {
    MethodEntry Entry;
    MethodIndex Index;
    // Line of the report's echo that names the method (after 10 blanks).
    const char* ReportName;
    TableTitle Table;
    // Name of the method's line in the result plots.
    const char* Legend;
};

// One row per method, in the order of the method tables in the report and
// of the capacity blocks in the plot data file.
inline constexpr std::array<MethodFacts, MethodCount> Methods{{
    {EntryGeneral,
     MethodGeneral,
     "- Load-transfer Units specified by User",
     {29, 18, "* GENERAL METHOD *"},
     "User Spec."},
    {EntryFHWA,
     MethodFHWA,
     "- FHWA (Federal Highway Administration)",
     {28, 22, "*  FED. HWY. METHOD  *"},
     "FHWA"},
    {EntryUSACE,
     MethodUSACE,
     "- USACE (U.S. Army Corps of Engineers)",
     {28, 22, "* ARMY CORPS METHOD  *"},
     "USACE"},
    {EntryLambda, MethodLambda, "- Revised Lambda", {28, 22, "*  LAMBDA 2 METHOD   *"}, "Lambda"},
    {EntryAPI,
     MethodAPI,
     "- API RP 2A (American Petroleum Institute)",
     {28, 22, "*  API RP-2A (1994)  *"},
     "API"},
    {EntryNGI,
     MethodNGI,
     "- NGI (Norwegian Geotechnical Institute)",
     {10, 52, "*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *"},
     "NGI"},
    {EntryICPMTD,
     MethodICPMTD,
     "- ICP/MTD (Imperial College of London)",
     {20, 35, "*  IMPERIAL COLLEGE (MTD) METHOD  *"},
     "MTD"},
    {EntryFugro,
     MethodFugro,
     "- FUGRO (Offshore Driven Piles in Sand)",
     {20, 35, "*    FUGRO 2004 (FUGRO) METHOD    *"},
     "FUGRO"},
    {EntryUWA,
     MethodUWA,
     "- UWA (University of Western Australia)",
     {13, 45, "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *"},
     "UWA"},
}};

// The method with flag entry / load-transfer code `entry`; nullptr outside.
constexpr const MethodFacts* methodOfEntry(int entry) {
    for (const MethodFacts& m : Methods)
        if (m.Entry == entry) return &m;
    return nullptr;
}

// The method with method index `index`; nullptr outside.
constexpr const MethodFacts* methodOfIndex(int index) {
    for (const MethodFacts& m : Methods)
        if (m.Index == index) return &m;
    return nullptr;
}

// Under tension loading the side friction of FHWA, USACE, Revised Lambda and
// API RP-2A, and the user's unit side friction and end bearing of the General
// method, are multiplied by the project's tension reduction factor, in either
// unit system. The CPT-based methods do not take it.
constexpr bool takesTensionFactor(int entry) {
    return entry == EntryFHWA || entry == EntryUSACE || entry == EntryLambda || entry == EntryAPI ||
           entry == EntryGeneral;
}

namespace detail {
// Each code and each index from 1 to MethodCount names exactly one row.
constexpr bool numberedOnce() {
    for (int n = 1; n <= MethodCount; ++n) {
        int entries = 0, indexes = 0;
        for (const MethodFacts& m : Methods) {
            if (m.Entry == n) ++entries;
            if (m.Index == n) ++indexes;
        }
        if (entries != 1 || indexes != 1) return false;
    }
    return true;
}
}  // namespace detail

static_assert(detail::numberedOnce(),
              "every method code and method index 1..MethodCount belongs to exactly one row");

}  // namespace tarvo::format

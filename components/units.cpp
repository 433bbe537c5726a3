// units: units codes of float columns, their conversion factors between English and SI, and their
// labels.
#include "units.h"

#include <cmath>
#include <limits>

#include "VelString.h"

namespace {
// Unit slots: how many English units make one SI unit.
enum Slot { F0 = 0, F1, F2, L0, L1, L2, F4, F5, L3, F6, SlotCount };

const long double SlotFactor[SlotCount] = {
    224.8089237L,    // F0  lbs / kN
    0.2248089237L,   // F1  kips / kN
    0.1124044745L,   // F2  tons / kN
    39.37007874L,    // L0  in / m
    0.03937007874L,  // L1  in / mm
    3.280839895L,    // L2  ft / m
    5.7101483L,      // F4  lb-sec2/in / Mg
    1.0L,            // F5  sec
    1.0L,            // L3  rad
    68.364249L,      // F6  slug / Mg
};

// English labels of the ten slots, then the SI labels.
const char* const SlotLabel[2 * SlotCount] = {
    "lbs", "kips", "tons", "in", "in", "ft", "lb-sec2/in", "sec", "rad", "slug",
    "kN",  "kN",   "kN",   "m",  "mm", "m",  "Mg",         "sec", "rad", "Mg",
};

long double IntPower(long double base, int power) {
    long double result = 1.0L;
    for (int i = 0; i < power; ++i) result *= base;
    return result;
}

// A power digit; anything else (a malformed code) counts as 1.
int PowerDigit(const std::string& text, size_t index) {
    if (index < text.size() && text[index] >= '0' && text[index] <= '9') return text[index] - '0';
    return 1;
}

bool IsForceSlotDigit(char c) {
    return c == '0' || c == '1' || c == '2' || c == '4' || c == '5' || c == '6';
}
}  // namespace

long double UnitCodeFactor(const std::string& term) {
    std::string t = term;
    long double forceFactor = 1.0L, lengthFactor = 1.0L;
    int forcePower = 0, lengthPower = 0;

    if (!t.empty() && t[0] == 'F') {
        if (t.size() < 2 || !IsForceSlotDigit(t[1])) t.insert(1, "0");
        switch (t[1]) {
            case '0':
                forceFactor = SlotFactor[F0];
                break;
            case '1':
                forceFactor = SlotFactor[F1];
                break;
            case '4':
                forceFactor = SlotFactor[F4];
                break;
            case '5':
                forceFactor = SlotFactor[F5];
                break;
            case '6':
                forceFactor = SlotFactor[F6];
                break;
            default:
                forceFactor = SlotFactor[F2];
                break;
        }
        // The force part is followed by one separator character, dropped with it.
        if (t.size() > 2 && t[2] == '^') {
            forcePower = PowerDigit(t, 3);
            t.erase(0, t.size() < 5 ? t.size() : 5);
        } else {
            forcePower = 1;
            t.erase(0, t.size() < 3 ? t.size() : 3);
        }
    }

    if (!t.empty() && t[0] == 'L') {
        if (t.size() < 2 || t[1] < '0' || t[1] > '3') t.insert(1, "0");
        switch (t[1]) {
            case '0':
                lengthFactor = SlotFactor[L0];
                break;
            case '1':
                lengthFactor = SlotFactor[L1];
                break;
            case '3':
                lengthFactor = SlotFactor[L3];
                break;
            default:
                lengthFactor = SlotFactor[L2];
                break;
        }
        lengthPower = t.size() >= 3 ? PowerDigit(t, 3) : 1;
    }

    return IntPower(forceFactor, forcePower) * IntPower(lengthFactor, lengthPower);
}

long double UnitFactor(int fromSystem, int toSystem, const std::string& code) {
    int direction = 0;
    if (fromSystem == UnitsEnglish && toSystem == UnitsSI) direction = -1;
    if (fromSystem == UnitsSI && toSystem == UnitsEnglish) direction = 1;
    if (direction == 0) return 1.0L;

    const size_t slash = code.find('/');
    const long double numerator = UnitCodeFactor(code.substr(0, slash));
    const long double denominator =
        slash == std::string::npos ? 1.0L : UnitCodeFactor(code.substr(slash + 1));
    return direction > 0 ? numerator / denominator : denominator / numerator;
}

void TUnitsSwitchMemo::Begin(int from, int to) {
    Back = from == To && to == From;
    From = from;
    To = to;
    Previous.swap(Current);
    Current.clear();
}

long double TUnitsSwitchMemo::Convert(const std::string& code, long double value,
                                      long double factor) {
    long double result = value * factor;
    if (Back) {
        // The value the last switch made this one from is a true conversion of it: the factor
        // turned that value into this one.
        const auto made = Previous.find({code, value});
        if (made != Previous.end()) result = made->second;
    }
    if (std::isfinite(result) && std::isfinite(value)) Current[{code, result}] = value;
    return result;
}

std::string UnitsLabel(const std::string& code, int unitSystem) {
    if (unitSystem != UnitsEnglish && unitSystem != UnitsSI) return code;
    // Longer codes first, so that "F" and "L" only meet the bare codes.
    static const struct {
        const char* code;
        Slot slot;
    } order[] = {
        {"F2", F2}, {"F1", F1}, {"F4", F4}, {"F5", F5}, {"F6", F6},
        {"F", F0},  {"L3", L3}, {"L2", L2}, {"L1", L1}, {"L", L0},
    };
    std::string label = code;
    for (const auto& entry : order)
        label = ReplaceAll(label, entry.code, SlotLabel[(unitSystem - 1) * SlotCount + entry.slot]);
    return label;
}

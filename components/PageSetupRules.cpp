// PageSetupRules: the page setup dialog's options, flag word, margins and minimum margins, without
// the dialog.
#include "PageSetupRules.h"

#include <algorithm>

// Turns page setup options into a flag word and keeps margins and minimum margins consistent.
// SetOptions settles the two exclusive pairs against the options held before, stores the result
// and rebuilds the word through PageSetupFlagBit. Margins and minimums limit each other in their
// setters, and Accept sends the confirmed margins through those same setters.
uint32_t PageSetupFlagBit(TPageSetupFlags flag) {
    switch (flag) {
        case TPageSetupFlags::poDefaultMinMargins:
            return 0;
        case TPageSetupFlags::poDisableMargins:
            return 16;
        case TPageSetupFlags::poMargins:
            return 2;
        case TPageSetupFlags::poMinMargins:
            return 1;
        case TPageSetupFlags::poDisableOrientation:
            return 256;
        case TPageSetupFlags::poDisablePaper:
            return 512;
        case TPageSetupFlags::poDisablePrinter:
            return 32;
        case TPageSetupFlags::poHundredthsOfMillimeters:
            return 8;
        case TPageSetupFlags::poThousandthsOfInches:
            return 4;
    }
    return 0;
}

TPageSetupRules::TPageSetupRules()
    : FOptions{TPageSetupFlags::poDefaultMinMargins, TPageSetupFlags::poHundredthsOfMillimeters} {}

void TPageSetupRules::SetOptions(const TPageOptions& value) {
    using F = TPageSetupFlags;
    TPageOptions v = value;
    // An option counts as added only against the options still held, so FOptions must keep its old
    // value until both pairs are settled. Starting from the defaults, a value that adds
    // poThousandthsOfInches loses poHundredthsOfMillimeters and the word becomes 4. If both of a
    // pair are new, the one tested first wins.
    auto added = [&](F f) { return v.Has(f) && !FOptions.Has(f); };
    // Each pair excludes the other; the option just added wins.
    if (added(F::poDefaultMinMargins))
        v.Exclude(F::poMinMargins);
    else if (added(F::poMinMargins))
        v.Exclude(F::poDefaultMinMargins);
    if (added(F::poHundredthsOfMillimeters))
        v.Exclude(F::poThousandthsOfInches);
    else if (added(F::poThousandthsOfInches))
        v.Exclude(F::poHundredthsOfMillimeters);
    FOptions = v;
    FFlags = 0;
    // The bound relies on poThousandthsOfInches being declared last; an option declared after it
    // would not reach the word.
    for (int i = 0; i <= static_cast<int>(F::poThousandthsOfInches); ++i)
        if (FOptions.Has(static_cast<F>(i))) FFlags |= PageSetupFlagBit(static_cast<F>(i));
}

void TPageSetupRules::SetMarginLeft(int32_t v) { FMarginLeft = std::max(v, FMinMarginLeft); }
void TPageSetupRules::SetMarginTop(int32_t v) { FMarginTop = std::max(v, FMinMarginTop); }
void TPageSetupRules::SetMarginRight(int32_t v) { FMarginRight = std::max(v, FMinMarginRight); }
void TPageSetupRules::SetMarginBottom(int32_t v) { FMarginBottom = std::max(v, FMinMarginBottom); }
// The minimum is cut to the present margin, the margin is not raised: with a margin of 0, a
// minimum of 500 is stored as 0. Set the margin first.
void TPageSetupRules::SetMinMarginLeft(int32_t v) { FMinMarginLeft = std::min(v, FMarginLeft); }
void TPageSetupRules::SetMinMarginTop(int32_t v) { FMinMarginTop = std::min(v, FMarginTop); }
void TPageSetupRules::SetMinMarginRight(int32_t v) { FMinMarginRight = std::min(v, FMarginRight); }
void TPageSetupRules::SetMinMarginBottom(int32_t v) {
    FMinMarginBottom = std::min(v, FMarginBottom);
}

void TPageSetupRules::Accept(int32_t paperLength, int32_t paperWidth, int32_t left, int32_t top,
                             int32_t right, int32_t bottom, bool landscape) {
    FPaperLength = paperLength;
    FPaperWidth = paperWidth;
    FLandscape = landscape;
    SetMarginLeft(left);
    SetMarginTop(top);
    SetMarginRight(right);
    SetMarginBottom(bottom);
}

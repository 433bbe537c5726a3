// The page setup dialog's rules: options and their flag word, margins held above their minimums.
#include <gtest/gtest.h>

#include "PageSetupRules.h"

namespace {

using F = TPageSetupFlags;

// The flag word is worked out when options are assigned, not when the dialog is made, so even
// assigning unchanged options moves it from 0 to 8.
TEST(PageSetupRules, NewDialogHasDefaultOptionsButAnEmptyFlagWord) {
    TPageSetupRules d;
    EXPECT_EQ(d.Options(), (TPageOptions{F::poDefaultMinMargins, F::poHundredthsOfMillimeters}));
    EXPECT_EQ(d.FlagWord(), 0u);
    // Assigning the same options derives the word: only hundredths of mm has a flag.
    d.SetOptions(d.Options());
    EXPECT_EQ(d.FlagWord(), 8u);
}

// Each case starts from a fresh dialog. An option counts as new when the options before the
// assignment lack it, and a new option removes its opposite: with hundredths already set, adding
// thousandths leaves thousandths alone and the word 4. When both of a pair are new, hundredths or
// the default minimums stay.
TEST(PageSetupRules, NewlyAddedOptionsPushOutTheirOpposites) {
    const struct {
        TPageOptions before, assigned, after;
        uint32_t word;
    } cases[] = {
        // Both measures given to a dialog that had neither: hundredths win.
        {{},
         {F::poHundredthsOfMillimeters, F::poThousandthsOfInches},
         {F::poHundredthsOfMillimeters},
         8},
        {{F::poHundredthsOfMillimeters},
         {F::poHundredthsOfMillimeters, F::poThousandthsOfInches},
         {F::poThousandthsOfInches},
         4},
        {{F::poDefaultMinMargins}, {F::poDefaultMinMargins, F::poMinMargins}, {F::poMinMargins}, 1},
        {{F::poMinMargins}, {F::poDefaultMinMargins, F::poMinMargins}, {F::poDefaultMinMargins}, 0},
        {{}, {F::poDefaultMinMargins, F::poMinMargins}, {F::poDefaultMinMargins}, 0},
        {{},
         {F::poDisableMargins, F::poMargins, F::poDisableOrientation, F::poDisablePaper,
          F::poDisablePrinter},
         {F::poDisableMargins, F::poMargins, F::poDisableOrientation, F::poDisablePaper,
          F::poDisablePrinter},
         16 | 2 | 256 | 512 | 32},
    };
    int n = 0;
    for (const auto& c : cases) {
        TPageSetupRules d;
        d.SetOptions(c.before);
        // The order matters: this call is judged against the options the first one left.
        d.SetOptions(c.assigned);
        EXPECT_EQ(d.Options(), c.after) << n;
        EXPECT_EQ(d.FlagWord(), c.word) << n;
        ++n;
    }
}

TEST(PageSetupRules, MarginsStayAtOrAboveTheirMinimums) {
    TPageSetupRules d;
    d.SetMarginLeft(1000);
    d.SetMinMarginLeft(250);
    EXPECT_EQ(d.MinMarginLeft(), 250);
    d.SetMarginLeft(100);
    EXPECT_EQ(d.MarginLeft(), 250);
    // The limit works both ways. The margin was raised from 100 to its minimum of 250, so a
    // minimum of 500 is now above the margin and is held at 250.
    d.SetMinMarginLeft(500);
    EXPECT_EQ(d.MinMarginLeft(), 250);
    // The same rule on every side.
    d.SetMarginTop(1000);
    d.SetMarginRight(1000);
    d.SetMarginBottom(1000);
    d.SetMinMarginTop(300);
    // Above the right margin of 1000, so the minimum becomes 1000.
    d.SetMinMarginRight(2000);
    d.SetMinMarginBottom(400);
    EXPECT_EQ(d.MinMarginRight(), 1000);
    d.SetMarginTop(0);
    d.SetMarginBottom(450);
    EXPECT_EQ(d.MarginTop(), 300);
    EXPECT_EQ(d.MarginBottom(), 450);
}

TEST(PageSetupRules, OkTakesPaperAndClampedMargins) {
    TPageSetupRules d;
    // Margins go first because a minimum is held at or below the current margin.
    for (auto set : {&TPageSetupRules::SetMarginLeft, &TPageSetupRules::SetMarginTop,
                     &TPageSetupRules::SetMarginRight, &TPageSetupRules::SetMarginBottom})
        (d.*set)(1000);
    d.SetMinMarginLeft(250);
    EXPECT_FALSE(d.Landscape());
    // The arguments are paper length and width, then left, top, right and bottom margins, then
    // landscape. Only the left margin, 100, is below its minimum and becomes 250.
    d.Accept(8500, 11000, 100, 750, 1250, 500, true);
    EXPECT_EQ(d.PaperLength(), 8500);
    EXPECT_EQ(d.PaperWidth(), 11000);
    EXPECT_TRUE(d.Landscape());
    EXPECT_EQ(d.MarginLeft(), 250);
    EXPECT_EQ(d.MarginTop(), 750);
    EXPECT_EQ(d.MarginRight(), 1250);
    EXPECT_EQ(d.MarginBottom(), 500);
}

}  // namespace

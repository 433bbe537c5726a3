// The page setup dialog's Execute with the dialog itself replaced: OK, Cancel and a missing
// printer.
#include <gtest/gtest.h>

#include "Messages.h"
#include "PageSet.h"
#include "VelString.h"

namespace {

TPageSetupDialog PlotWindowDialog() {
    // As the plot window sets it up: thousandths of an inch, one inch each side.
    TPageSetupDialog d;
    d.SetOptions({TPageSetupFlags::poDefaultMinMargins, TPageSetupFlags::poThousandthsOfInches});
    d.SetMarginLeft(1000);
    d.SetMarginTop(1000);
    d.SetMarginRight(1000);
    d.SetMarginBottom(1000);
    d.HasPrinter = [] { return true; };
    return d;
}

TEST(PageSetupDialog, OkTakesPaperAndMarginsThroughTheRules) {
    TPageSetupDialog d = PlotWindowDialog();
    d.SetMinMarginTop(500);
    TPageSetupRequest seen;
    d.Runner = [&](QWidget*, TPageSetupRequest& r) {
        seen = r;
        r.PaperLength = 11000;
        r.PaperWidth = 8500;
        r.MarginLeft = 750;
        r.MarginTop = 250;  // below its minimum
        r.MarginRight = 1250;
        r.MarginBottom = 1000;
        return true;
    };
    EXPECT_TRUE(d.Execute());
    EXPECT_TRUE(seen.ThousandthsOfInches);
    EXPECT_EQ(seen.MarginLeft, 1000);
    EXPECT_EQ(seen.MinMarginTop, 500);
    EXPECT_EQ(d.PaperLength(), 11000);
    EXPECT_EQ(d.PaperWidth(), 8500);
    EXPECT_EQ(d.MarginLeft(), 750);
    EXPECT_EQ(d.MarginTop(), 500);
    EXPECT_EQ(d.MarginRight(), 1250);
}

TEST(PageSetupDialog, CancelChangesNothing) {
    TPageSetupDialog d = PlotWindowDialog();
    d.Runner = [](QWidget*, TPageSetupRequest& r) {
        r.MarginLeft = 1;
        r.PaperLength = 5;
        return false;
    };
    EXPECT_FALSE(d.Execute());
    EXPECT_EQ(d.MarginLeft(), 1000);
    EXPECT_EQ(d.PaperLength(), 0);
}

TEST(PageSetupDialog, FailuresAreShownAndAnswerFalse) {
    TRecordingMessages messages;
    TPageSetupDialog d = PlotWindowDialog();
    d.MessageSink = &messages;
    bool ran = false;
    d.Runner = [&](QWidget*, TPageSetupRequest&) {
        ran = true;
        return true;
    };
    d.HasPrinter = [] { return false; };
    EXPECT_FALSE(d.Execute());
    EXPECT_FALSE(ran);
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].kind, TRecordingMessages::Kind::Plain);
    EXPECT_EQ(messages.last(),
              "Error in TPageSetupDialog.Execute\rError in GetPrinter\rPrinter not Assigned");

    // A dialog that cannot run.
    messages.clear();
    d.HasPrinter = [] { return true; };
    d.Runner = [](QWidget*, TPageSetupRequest&) -> bool { throw Exception("no dialog"); };
    EXPECT_FALSE(d.Execute());
    EXPECT_EQ(messages.last(), "Error in TPageSetupDialog.Execute\rno dialog");
    EXPECT_EQ(d.MarginLeft(), 1000);
}

TEST(PageSetupDialog, MeasureFollowsTheFlagWord) {
    TPageSetupDialog d;
    d.HasPrinter = [] { return true; };
    bool inches = true;
    d.Runner = [&](QWidget*, TPageSetupRequest& r) {
        inches = r.ThousandthsOfInches;
        return false;
    };
    // A new dialog has no measure in its flag word: thousandths of an inch,
    // the measure the plot window keeps its margins in, in every locale.
    inches = false;
    d.Execute();
    EXPECT_TRUE(inches);
    d.SetOptions({TPageSetupFlags::poHundredthsOfMillimeters});
    d.Execute();
    EXPECT_FALSE(inches);
    d.SetOptions({TPageSetupFlags::poThousandthsOfInches});
    d.Execute();
    EXPECT_TRUE(inches);
}

}  // namespace

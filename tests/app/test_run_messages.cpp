// Tests of Run Analysis's messages without windows: the stop text at the end of a report, whether a
// run wrote its report, the stop message and the save error.
#include <gtest/gtest.h>

#include "RunMessages.h"
#include "test_app_support.h"

using namespace mainlogic;
using namespace apptest;

namespace {

const std::string kTen(10, ' ');

// The head of a report as the engine writes it, lines ended with CR LF.
std::string ReportHead() {
    return JoinLines({"1", kTen + "* INPUT INFORMATION *", "", "", kTen + "PILE LENGTH  80.00 FT.",
                      "", kTen + "UNITS: ENGLISH"});
}

}  // namespace

TEST(ReportStopLines, CaseTable) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> reason;
    } cases[] = {
        {"one stop",
         ReportHead() +
             JoinLines({"", "", kTen + "FIRST LINE OF THE REASON ", kTen + "AND ITS SECOND"}),
         {"FIRST LINE OF THE REASON", "AND ITS SECOND"}},
        // A value in a fixed field may put more blanks in front of a line.
        {"value line of a stop",
         ReportHead() + JoinLines({"", "", kTen + "THE ANGLE SHOULD BE SMALLER THAN",
                                   kTen + "     0.573 DEGREES."}),
         {"THE ANGLE SHOULD BE SMALLER THAN", "0.573 DEGREES."}},
        // The last block after two empty lines is not the engine's stop: lines
        // indented by one blank (as the segment limit writes them), or one
        // line of the block short of the 10 blanks.
        {"block indented by one blank",
         ReportHead() + JoinLines({"", "", " YOUR NUMBERS OF SEGMENT", " IS LARGER"}),
         {}},
        {"one line of the block indented by nine blanks",
         ReportHead() + JoinLines({"", "", kTen + "FIRST LINE", std::string(9, ' ') + "SECOND"}),
         {}},
        {"block not indented", ReportHead() + JoinLines({"", "", "TEXT AT THE MARGIN"}), {}},
        // A stop after a stop (an output file failing at the end): the last one.
        {"two stops",
         ReportHead() + JoinLines({"", "", kTen + "FIRST STOP", "", "", kTen + "SECOND STOP"}),
         {"SECOND STOP"}},
        {"more empty lines before", JoinLines({"", "", "", kTen + "REASON"}), {"REASON"}},
        {"empty lines after",
         ReportHead() + JoinLines({"", "", kTen + "REASON", "", ""}),
         {"REASON"}},
        {"LF line ends", "HEAD\n\n\n          REASON\n", {"REASON"}},
        {"no line end at the end", "HEAD\r\n\r\n\r\n          REASON", {"REASON"}},
        // Not a stop: one empty line only, or nothing at all.
        {"one empty line", JoinLines({"HEAD", "", kTen + "TEXT"}), {}},
        {"report without two empty lines", ReportHead(), {}},
        {"no empty line", JoinLines({kTen + "TEXT"}), {}},
        {"empty", "", {}},
        {"only empty lines", JoinLines({"", "", ""}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReportStopLines(c.text), c.reason);
    }
}

TEST(RunStoppedText, ReasonOnlyFromTheEnginesStopBlock) {
    const std::string report = "/p/pile.tv6o";
    const std::string stopped =
        "Computations stopped on bad input. Please, check output file for the reason.";
    const struct {
        const char* what;
        bool written;
        std::string text;
        std::string message;
    } cases[] = {
        {"stop block", true, ReportHead() + JoinLines({"", "", kTen + "A", kTen + "B"}),
         stopped + "\n\nA\nB\n\nOutput file: /p/pile.tv6o"},
        // Anything else at the end of the report is not shown as the reason.
        {"last block indented by one blank", true,
         ReportHead() + JoinLines({"", "", " YOUR NUMBERS OF SEGMENT", " IS LARGER"}),
         stopped + "\nOutput file: /p/pile.tv6o"},
        {"no two empty lines", true, ReportHead(), stopped + "\nOutput file: /p/pile.tv6o"},
        {"empty report", true, "", stopped + "\nOutput file: /p/pile.tv6o"},
        {"no report written", false, "",
         "Computations stopped before the output file could be written.\n"
         "Output file: /p/pile.tv6o"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RunStoppedText(report, c.written, c.text), c.message);
    }
}

// A report left from an earlier run does not count as the run's own.
TEST(RunStoppedMessage, OnlyAReportTheRunWrote) {
    ScratchDir dir;
    const std::string report = (dir / "pile.tv6o").string();
    const std::string stop = ReportHead() + JoinLines({"", "", kTen + "OLD REASON"});
    WriteBytes(report, stop);
    const TFileStamp before = FileStamp(report);
    EXPECT_TRUE(before.Exists);
    EXPECT_FALSE(WrittenSince(report, before));
    EXPECT_EQ(RunStoppedMessage(report, before),
              "Computations stopped before the output file could be written.\n"
              "Output file: " +
                  report);

    WriteBytes(report, ReportHead() + JoinLines({"", "", kTen + "NEW REASON"}));
    EXPECT_TRUE(WrittenSince(report, before));
    EXPECT_NE(RunStoppedMessage(report, before).find("\n\nNEW REASON\n\n"), std::string::npos);

    // No report before the run, and none after it.
    const std::string missing = (dir / "none.tv6o").string();
    EXPECT_FALSE(FileStamp(missing).Exists);
    EXPECT_FALSE(WrittenSince(missing, FileStamp(missing)));
    // One written where none was.
    const TFileStamp none = FileStamp(missing);
    WriteBytes(missing, stop);
    EXPECT_TRUE(WrittenSince(missing, none));
}

TEST(SaveErrorText, NamesTheFileAndTheReason) {
    EXPECT_EQ(SaveErrorText("Cannot write the file /ro/p.tv6d.tmp: Permission denied"),
              "An error occured during saving\n"
              "Cannot write the file /ro/p.tv6d.tmp: Permission denied");
    EXPECT_EQ(SaveErrorText(""), "An error occured during saving");
}

// Tests of Run Analysis's messages without windows: the engine's stop record at the end of a
// report, whether a run wrote its report, the stop message (also after real runs of the engine
// through the engine runner) and the save error.
#include <gtest/gtest.h>

#include <functional>

#include "RunMessages.h"
#include "test_app_support.h"

using namespace mainlogic;
using namespace apptest;

namespace {

const std::string kTen(10, ' ');
const std::string kStopped =
    "Computations stopped on bad input. Please, check output file for the reason.";

// The head of a report as the engine writes it, lines ended with CR LF.
std::string ReportHead() {
    return JoinLines({"1", kTen + "* INPUT INFORMATION *", "", "", kTen + "PILE LENGTH  80.00 FT.",
                      "", kTen + "UNITS: ENGLISH"});
}

// Stop records as the engine writes them, each line after its indent.
const std::vector<std::string> kSoilStop = {
    kTen + "COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE   59.00 FT.",
    kTen + "IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER      64.00 FT."};
const std::vector<std::string> kSegmentStop = {
    " YOUR NUMBERS OF SEGMENT  750 IS LARGER THAN",
    " DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF ",
    " SEGMENT OR CONSULT VELMAR, INC. FOR CHANGING THE DEFAULT VALUE"};
const std::vector<std::string> kSegmentReason = {
    "YOUR NUMBERS OF SEGMENT  750 IS LARGER THAN",
    "DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF ",
    "SEGMENT OR CONSULT VELMAR, INC. FOR CHANGING THE DEFAULT VALUE"};

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The report head, two empty lines and the lines.
std::string EndingWith(const std::vector<std::string>& lines) {
    return ReportHead() + JoinLines(Join({"", ""}, lines));
}

}  // namespace

TEST(ReportStopLines, CaseTable) {
    const std::string inputError = kTen + "COMPUTATION DOES NOT PROCEED BECAUSE OF AN INPUT ERROR:";
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> reason;
    } cases[] = {
        {"soil depth stop",
         EndingWith(kSoilStop),
         {"COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE   59.00 FT.",
          "IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER      64.00 FT."}},
        // The segment limit is written after one blank; its trailing blank stays.
        {"segment limit", EndingWith(kSegmentStop), kSegmentReason},
        // A value in a fixed field puts more blanks in front of a line.
        {"value first on a line",
         EndingWith(
             {kTen + "COMPUTATION DOES NOT PROCEED BECAUSE THE TAPER ANGLE GIVES A NEGATIVE",
              kTen + "DIAMETER AT THE TIP OF THE PILE. THE TAPER ANGLE SHOULD BE SMALLER THAN",
              kTen + "     0.573 DEGREES."}),
         {"COMPUTATION DOES NOT PROCEED BECAUSE THE TAPER ANGLE GIVES A NEGATIVE",
          "DIAMETER AT THE TIP OF THE PILE. THE TAPER ANGLE SHOULD BE SMALLER THAN",
          "0.573 DEGREES."}},
        {"one line per path too long",
         EndingWith(
             {kTen + "THE PATH OF THE PROJECT FILE HAS 290 CHARACTERS; AT MOST 255 ARE ALLOWED.",
              kTen + "THE PATH OF THE CPT FILE HAS 288 CHARACTERS; AT MOST 255 ARE ALLOWED."}),
         {"THE PATH OF THE PROJECT FILE HAS 290 CHARACTERS; AT MOST 255 ARE ALLOWED.",
          "THE PATH OF THE CPT FILE HAS 288 CHARACTERS; AT MOST 255 ARE ALLOWED."}},
        // An output file failing at the end after a stop: the last one.
        {"two stops",
         EndingWith({inputError, kTen + "FIRST", "", "",
                     kTen + "THE RESULTS ARE INCOMPLETE BECAUSE AN OUTPUT FILE CANNOT BE WRITTEN:",
                     kTen + "SECOND"}),
         {"THE RESULTS ARE INCOMPLETE BECAUSE AN OUTPUT FILE CANNOT BE WRITTEN:", "SECOND"}},
        {"more empty lines before",
         JoinLines({"", "", "", inputError, kTen + "REASON"}),
         {"COMPUTATION DOES NOT PROCEED BECAUSE OF AN INPUT ERROR:", "REASON"}},
        {"empty lines after",
         EndingWith({inputError, kTen + "REASON", "", ""}),
         {"COMPUTATION DOES NOT PROCEED BECAUSE OF AN INPUT ERROR:", "REASON"}},
        {"LF line ends",
         "HEAD\n\n\n" + inputError + "\n          REASON\n",
         {"COMPUTATION DOES NOT PROCEED BECAUSE OF AN INPUT ERROR:", "REASON"}},
        {"no line end at the end",
         "HEAD\r\n\r\n\r\n" + inputError + "\r\n          REASON",
         {"COMPUTATION DOES NOT PROCEED BECAUSE OF AN INPUT ERROR:", "REASON"}},
        // Not a stop: an ordinary block after two empty lines and 10 blanks, however it looks.
        {"ordinary block after 10 blanks",
         EndingWith({kTen + "FIRST LINE OF THE REASON", kTen + "AND ITS SECOND"}),
         {}},
        {"ordinary line after 10 blanks", EndingWith({kTen + "COMPUTATION RESULT"}), {}},
        // A stop record that is not whole, not at the end or not as written.
        {"first line of a three-line stop",
         EndingWith(
             {kTen + "COMPUTATION DOES NOT PROCEED BECAUSE THE PILE SECTION IS NOT POSSIBLE:"}),
         {}},
        {"stop followed by more", EndingWith(Join(kSoilStop, {"", kTen + "MORE"})), {}},
        {"one empty line before", JoinLines({"HEAD", "", inputError, kTen + "REASON"}), {}},
        {"segment limit after 10 blanks",
         EndingWith({kTen + kSegmentReason[0], kTen + kSegmentReason[1], kTen + kSegmentReason[2]}),
         {}},
        {"stop after one blank", EndingWith({" " + inputError.substr(10), " REASON"}), {}},
        {"fixed text changed",
         EndingWith(
             {kTen + "COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE   59.00 FT.",
              kTen + "IS LESS THAN THE PILE EMBEDDED LENGTH      64.00 FT."}),
         {}},
        // The entry point's last word goes to the console only.
        {"console-only stop",
         ReportHead() + JoinLines({"COMPUTATION STOPPED: std::bad_alloc"}),
         {}},
        {"report without two empty lines", ReportHead(), {}},
        {"empty", "", {}},
        {"only empty lines", JoinLines({"", "", ""}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReportStopLines(c.text), c.reason);
    }
}

TEST(RunStoppedText, ReasonOnlyFromTheEnginesStopRecord) {
    const std::string report = "/p/pile.tv6o";
    const struct {
        const char* what;
        bool written;
        std::string text;
        std::string message;
    } cases[] = {
        {"soil depth stop", true, EndingWith(kSoilStop),
         kStopped +
             "\n\nCOMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE   59.00 FT."
             "\nIS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER      64.00 FT."
             "\n\nOutput file: /p/pile.tv6o"},
        {"segment limit", true, EndingWith(kSegmentStop),
         kStopped + "\n\n" + kSegmentReason[0] + "\n" + kSegmentReason[1] + "\n" +
             kSegmentReason[2] + "\n\nOutput file: /p/pile.tv6o"},
        // Anything else at the end of the report is not shown as the reason.
        {"ordinary block after 10 blanks", true,
         EndingWith({kTen + "SOME TEXT", kTen + "MORE TEXT"}),
         kStopped + "\nOutput file: /p/pile.tv6o"},
        {"no two empty lines", true, ReportHead(), kStopped + "\nOutput file: /p/pile.tv6o"},
        {"empty report", true, "", kStopped + "\nOutput file: /p/pile.tv6o"},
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
    const std::string inputError = kTen + "COMPUTATION DOES NOT PROCEED BECAUSE OF AN INPUT ERROR:";
    const std::string stop = EndingWith({inputError, kTen + "OLD REASON"});
    WriteBytes(report, stop);
    const TFileStamp before = FileStamp(report);
    EXPECT_TRUE(before.Exists);
    EXPECT_FALSE(WrittenSince(report, before));
    EXPECT_EQ(RunStoppedMessage(report, before),
              "Computations stopped before the output file could be written.\n"
              "Output file: " +
                  report);

    WriteBytes(report, EndingWith({inputError, kTen + "NEW REASON"}));
    EXPECT_TRUE(WrittenSince(report, before));
    EXPECT_NE(RunStoppedMessage(report, before).find("\nNEW REASON\n\n"), std::string::npos);

    // No report before the run, and none after it.
    const std::string missing = (dir / "none.tv6o").string();
    EXPECT_FALSE(FileStamp(missing).Exists);
    EXPECT_FALSE(WrittenSince(missing, FileStamp(missing)));
    // One written where none was.
    const TFileStamp none = FileStamp(missing);
    WriteBytes(missing, stop);
    EXPECT_TRUE(WrittenSince(missing, none));
}

#ifdef TARVO_RUN_PATH

namespace {

// The lines of a project file: an English open pipe, 24 / 22.5 in and 60 ft, in clay over sand
// down to 75 ft, API RP-2A.
std::vector<std::string> BaseProject() {
    return {"TEST PILE",
            "ENGINEER",
            "J-1",
            "1 1 4 0 ",
            "0 0 24 22.5 29000000 60 0",
            "0 0",
            "0 1 1 0 4 1 0",
            "0 0 0 1 0 0 0 0 0 ",
            "75 0",
            "0.0 2 0.0 115 0.0 0.0 ",
            "0 0 600 300 3 25 20000 0 0 1 1 ",
            "35 2 0.0 115 0.0 0.0 ",
            "0 0 1400 700 1.5 20 36000 0 0 1 1 ",
            "35 1 0.8 62 34 40 ",
            "0 0 0.0 25 0.0 0.0 0 0 0 1 1 ",
            "75 1 0.8 62 36 40 ",
            "0 0 0.0 30 0.0 0.0 0 0 0 1 1 ",
            "0",
            "0 1",
            "1 0",
            "2 0",
            "0 0",
            "0 0",
            "0 0"};
}

}  // namespace

// Every stop a run of the engine through the engine runner can end with (Run Analysis runs it
// the same way): the message shows the stop's lines as the report holds them, without the blanks
// in front. The project files are written by hand where the program would refuse the input.
TEST(RunStoppedMessage, EveryStopARunCanEndWithShowsItsLines) {
    using Edit = std::function<void(std::vector<std::string>&, const fs::path& project)>;
    // Sets project file lines, by their number.
    auto set = [](std::vector<std::pair<int, std::string>> changes) -> Edit {
        return [changes](std::vector<std::string>& lines, const fs::path&) {
            for (const auto& [number, text] : changes) lines[number - 1] = text;
        };
    };
    const struct {
        const char* what;
        Edit edit;
        std::vector<std::string> reason;  // "<dir>" stands for the project's folder
        // The project's path has this length when it is not 0: its extension makes it longer
        // than the paths of the report and the plot data file, which the engine takes.
        std::size_t projectPathLength = 0;
    } cases[] = {
        {"deepest soil",
         set({{9, "59 0"}}),
         {"COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE   59.00 FT.",
          "IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER      64.00 FT."}},
        {"pile section",
         set({{5, "0 0 0 22.5 29000000 60 0"}}),
         {"COMPUTATION DOES NOT PROCEED BECAUSE THE PILE SECTION IS NOT POSSIBLE:",
          "OD =      0.00 ID =     22.50 EID =      0.00 IN.",
          "THE OUTSIDE DIAMETER MUST BE GREATER THAN ZERO AND THAN EACH INSIDE DIAMETER."}},
        // The label "M. " keeps its blank.
        {"layer order in SI",
         set({{4, "2 1 4 0 "}, {12, "35 2 0.0 18 0.0 0.0 "}, {14, "10 1 0.8 10 34 40 "}}),
         {"COMPUTATION DOES NOT PROCEED BECAUSE THE SOIL LAYERS ARE NOT IN ORDER OF DEPTH:",
          "POINT   3 AT     10.00 M.  LIES ABOVE POINT   2 AT     35.00 M. ",
          "EACH LAYER MUST END AT OR BELOW ITS TOP AND THE LAYER ABOVE IT."}},
        {"taper angle",
         set({{5, "0 0 12 0 29000000 50 0"}, {7, "0 1 7 1 1 1 0"}, {8, "1 0 0 0 0 0 0 0 0 "}}),
         {"COMPUTATION DOES NOT PROCEED BECAUSE THE TAPER ANGLE GIVES A NEGATIVE",
          "DIAMETER AT THE TIP OF THE PILE. THE TAPER ANGLE SHOULD BE SMALLER THAN",
          "0.573 DEGREES."}},
        {"segment limit", set({{7, "0 0.1 1 0 4 1 0"}}), kSegmentReason},
        {"result not finite",
         set({{5, "0 0 4.9e-324 0 29000000 60 0"}, {8, "0 0 0 0 0 0 1 0 0 "}}),
         {"COMPUTATION DOES NOT PROCEED BECAUSE A RESULT IS NOT A FINITE NUMBER:",
          "TOTAL SKIN FRICTION OF ICP/MTD (Imperial College of London)",
          "AT THE DEPTH 36.00 FT. PLEASE CHECK THE INPUT DATA."}},
        {"input error",
         set({{5, "0 0 24 abc 29000000 60 0"}}),
         {"COMPUTATION DOES NOT PROCEED BECAUSE OF AN INPUT ERROR:",
          "Error reading file <dir>/p.tv6d: line 5, item 4: 'abc' is not a number"}},
        {"plot data file cannot be opened",
         [](std::vector<std::string>&, const fs::path& project) {
             fs::create_directories(fs::path(project).replace_extension(".tv6p"));
         },
         {"COMPUTATION DOES NOT PROCEED BECAUSE AN OUTPUT FILE CANNOT BE WRITTEN:",
          "Error with file <dir>/p.tv6p: cannot be opened for writing (Is a directory)"}},
        // One clay layer and two printed rows: the plot data fit the first block of the
        // writer, so a full device shows only when the file is closed.
        {"plot data file fails on closing",
         [](std::vector<std::string>& lines, const fs::path& project) {
             lines[3] = "1 500 2 0 ";
             lines[11] = "75 2 0.0 115 0.0 0.0 ";                  // the clay's bottom point
             lines.erase(lines.begin() + 13, lines.begin() + 17);  // no sand
             fs::create_symlink("/dev/full", fs::path(project).replace_extension(".tv6p"));
         },
         {"THE RESULTS ARE INCOMPLETE BECAUSE AN OUTPUT FILE CANNOT BE WRITTEN:",
          "Error with file <dir>/p.tv6p: write failed on closing (No space left on device)"}},
        {"path too long",
         set({}),
         {"THE PATH OF THE PROJECT FILE HAS 300 CHARACTERS; AT MOST 255 ARE ALLOWED."},
         300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        fs::path project = dir / "p.tv6d";
        if (c.projectPathLength) {
            const fs::path folder = dir / std::string(150, 'd');
            fs::create_directories(folder);
            project = folder / "p.tv6d";
            project += std::string(c.projectPathLength - project.string().size(), 'x');
        }
        std::vector<std::string> lines = BaseProject();
        c.edit(lines, project);
        WriteBytes(project, JoinLines(lines));
        WriteBytes(project.parent_path() / "p.cpt", JoinLines({" 1 0"}));
        const std::string report = (project.parent_path() / "p.tv6o").string();
        const TFileStamp before = FileStamp(report);
        ASSERT_EQ(RunEngine(project), 1) << ReadBytes(project.string() + ".log");
        std::string expected = kStopped + "\n";
        for (std::string line : c.reason) {
            if (const auto at = line.find("<dir>"); at != std::string::npos)
                line.replace(at, 5, dir.Path.string());
            expected += "\n" + line;
        }
        expected += "\n\nOutput file: " + report;
        EXPECT_EQ(RunStoppedMessage(report, before), expected);
    }
}

#endif

TEST(SaveErrorText, NamesTheFileAndTheReason) {
    EXPECT_EQ(SaveErrorText("Cannot write the file /ro/p.tv6d.tmp: Permission denied"),
              "An error occured during saving\n"
              "Cannot write the file /ro/p.tv6d.tmp: Permission denied");
    EXPECT_EQ(SaveErrorText(""), "An error occured during saving");
}

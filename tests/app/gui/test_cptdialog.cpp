// Tests of the CPT data dialog: its controls, reading a CPT file into the project and the CPT data
// plot in the three views, failed reads, the editor and browse buttons, storing and a units switch.
#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "CPTOptions.h"
#include "DataEdit.h"
#include "gui_test_support.h"

using Kind = TRecordingMessages::Kind;

namespace {

// Drives the CPT dialog through its named controls and checks what reaches the project data, the
// plot and its window, and the recorded messages. Open has to come first in a test: it makes the
// main window, writes the sample cone file and sets the dialog pointer that Child, Enter and Click
// rely on. SetUpReading then fills in the file name and counts, and a click on one of the three
// view buttons reads the file. The tests follow the same sample rows through that path, so
// changing the sample changes their expected numbers.
class CPTDialog : public MainFormFixture {
protected:
    TDlgInputMotion* dialog = nullptr;
    fs::path cone;

    TMainForm& Open() {
        TMainForm& f = Make();
        cone = work / "cone.txt";
        // Columns are depth, qc and fs. The first data row, 10.0 and 25.5, is the one traced
        // through the views and the units switch below.
        WriteText(cone,
                  "Site B, cone 4\r\ndepth qc fs\r\nft ksf ksf\r\n10.0 25.5 0.3\r\n"
                  "12.0 30.0 0.4\r\n");
        f.DataMenuClick();
        QAction* item = f.findChild<QAction*>("Conedata1");
        EXPECT_TRUE(item && item->isEnabled());
        if (item) item->trigger();
        dialog = qobject_cast<TDlgInputMotion*>(f.Dialog(TDialogKind::CPTData));
        // A fatal assertion cannot be used in a function that returns a value, so a failure is
        // only recorded here and Open still returns.
        EXPECT_NE(dialog, nullptr);
        return f;
    }
    template <class T>
    T* Child(const char* name) {
        T* w = dialog->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Enter(const char* edit, const char* text) { Child<QLineEdit>(edit)->setText(text); }
    // The file above: 3 header lines, 2 data lines, 3 columns.
    void SetUpReading() {
        Enter("EdtWord", cone.c_str());
        Enter("DataEdit4", "3");
        Enter("DataEdit1", "2");
        Enter("DataEdit5", "3");
    }
    void Click(const char* button) { Child<QPushButton>(button)->click(); }
};

}  // namespace

TEST_F(CPTDialog, StartsFromTheProjectValues) {
    TMainForm& f = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Data of Cone Penetration Test");
    EXPECT_EQ(Child<QLineEdit>("EdtWord")->text(), "");
    // The editor button depends on a file name: disabled while the edit is empty, enabled once
    // "x.txt" is entered further down.
    EXPECT_FALSE(Child<QPushButton>("Button1")->isEnabled());
    // A new project holds 0 data lines and columns; the edits show their minimum.
    EXPECT_EQ(Child<QLineEdit>("DataEdit1")->text(), "2");
    EXPECT_EQ(Child<QLineEdit>("DataEdit5")->text(), "2");
    EXPECT_EQ(Child<QLineEdit>("DataEdit4")->text(), "0");
    EXPECT_EQ(Child<QLineEdit>("DataEdit6")->text(), "1");
    for (const char* b : {"BtnBrowse", "Image1", "SpeedButton1", "SpeedButton2", "Button2"})
        EXPECT_NE(dialog->findChild<QPushButton*>(b), nullptr) << b;
    Enter("EdtWord", "x.txt");
    EXPECT_TRUE(Child<QPushButton>("Button1")->isEnabled());
    EXPECT_FALSE(f.IsModified());  // text set by the program, not typed
}

TEST_F(CPTDialog, QcReadingFillsTheProjectAndThePlot) {
    TMainForm& f = Open();
    SetUpReading();
    Click("Image1");
    // Checked first, with the last message printed on failure, so that a failed read explains the
    // mismatches that would follow.
    EXPECT_TRUE(msgs.entries.empty()) << msgs.last();
    const TGraphPlot& plot = f.ResultPlots().MotionInput;
    EXPECT_EQ(plot.Caption, "CPT Profile");
    EXPECT_EQ(plot.XCaption, "Qc, ksf");
    EXPECT_EQ(plot.YCaption, "Depth, ft");
    ASSERT_EQ(plot.GetNumLines(), 1);
    EXPECT_EQ(plot.GetLine(0)->GetName(), "CPT Data");
    ASSERT_EQ(plot.GetNumPoints(), 2);
    // X holds qc and Y the depth. 25.5 is exact in binary, so plain equality is enough.
    EXPECT_EQ(plot.GetPoint(0, 0).X, 25.5L);
    EXPECT_EQ(plot.GetPoint(0, 0).Y, 10);
    EXPECT_TRUE(plot.WindowExists);
    EXPECT_EQ(f.Data().CPTCount, 2);
    ASSERT_EQ(f.Data().CPTRows.size(), 2u);
    EXPECT_EQ(f.Data().CPTRows[1].Qc, 30);
    EXPECT_TRUE(f.IsModified());
}

TEST_F(CPTDialog, SPTAndSuAreViewsTheSideFileKeepsQc) {
    TMainForm& f = Open();
    SetUpReading();
    Click("SpeedButton1");
    // A reference to the main window's own plot, so the checks after the second click see the new
    // view through it.
    const TGraphPlot& plot = f.ResultPlots().MotionInput;
    EXPECT_EQ(plot.Caption, "Converted SPT from CPT Data");
    // 25.5 x 47.875 = 1220.8125, and divided by 280 this is 4.3600446, within half a unit of the
    // sixth decimal. The factor 47.880259 of the units test would give 4.360524 and fail.
    EXPECT_NEAR(static_cast<double>(plot.GetPoint(0, 0).X), 4.360045, 5e-7);  // 25.5 x 47.875 / 280
    EXPECT_TRUE(plot.WindowExists);
    Click("SpeedButton2");
    EXPECT_EQ(plot.Caption, "Converted Undrained Shear Strength Su from CPT Data");
    EXPECT_EQ(plot.XCaption, "Undrained Shear Strength Su, k/ft^2");
    EXPECT_NEAR(static_cast<double>(plot.GetPoint(0, 0).X), 1.7, 1e-15);  // 25.5 / 15
    // Both conversions have run by now, yet the stored row still holds the qc that was read;
    // saving depends on that.
    EXPECT_EQ(f.Data().CPTRows[0].Qc, 25.5L);

    f.Data().FileName = (work / "with-cone.tv6d").string();
    f.Data().SaveToFile();
    // The side file takes the project's stem and holds depth and qc only: 1.00E+01 is 10 ft and
    // 2.55E+01 is 25.5 ksf, with no fs column and no converted value.
    EXPECT_EQ(ReadText(work / "with-cone.cpt"),
              " 1 2\r\n  1.00E+01  2.55E+01\r\n  1.20E+01  3.00E+01\r\n");
}

// The open plot window follows a change of view: its caption and range are those of the new view,
// not of the view it was first made for.
TEST_F(CPTDialog, OpenPlotWindowFollowsTheView) {
    TMainForm& f = Open();
    SetUpReading();
    Click("Image1");
    const TGraphPlot& plot = f.ResultPlots().MotionInput;
    auto title = [&] {
        // The window interface is not a QWidget, hence the cross-cast. It is repeated at each
        // call, so a replaced window is followed, and a missing one gives an empty title that
        // fails the comparison instead of crashing.
        QWidget* window = dynamic_cast<QWidget*>(plot.PlotWindow);
        return window ? window->windowTitle() : QString();
    };
    EXPECT_EQ(title(), "CPT Profile");
    Click("SpeedButton1");
    EXPECT_EQ(title(), "Converted SPT from CPT Data");
    Click("SpeedButton2");
    EXPECT_EQ(title(), "Converted Undrained Shear Strength Su from CPT Data");
    // Three views were clicked, so a count of two shows that the plot window was reused and not
    // opened again.
    EXPECT_EQ(f.findChildren<QMdiSubWindow*>().size(), 1 + 1);  // the dialog and one plot
}

TEST_F(CPTDialog, FailedReadKeepsThePreviousData) {
    TMainForm& f = Open();
    SetUpReading();
    Click("Image1");
    ASSERT_EQ(f.Data().CPTCount, 2);
    Enter("DataEdit1", "5");  // the file has two data lines
    Click("SpeedButton2");
    ASSERT_EQ(msgs.entries.size(), 1u);
    EXPECT_EQ(msgs.entries[0].kind, Kind::Info);
    EXPECT_EQ(msgs.last(), "There was an error reading the input CPT file.");
    const TGraphPlot& plot = f.ResultPlots().MotionInput;
    // The Su button was clicked, but the caption is still that of the Qc view: a failed read
    // changes neither the view nor the rows.
    EXPECT_EQ(plot.Caption, "CPT Profile");
    EXPECT_EQ(plot.GetNumPoints(), 2);
    EXPECT_EQ(f.Data().CPTCount, 2);
    EXPECT_EQ(f.Data().CPTRows[0].Qc, 25.5L);
    // A word that is not a number says the same.
    msgs.clear();
    Enter("DataEdit1", "2");
    // With one header line skipped, reading starts at "depth qc fs", where a number is expected.
    Enter("DataEdit4", "1");
    Click("Image1");
    EXPECT_EQ(msgs.last(), "There was an error reading the input CPT file.");
    EXPECT_EQ(f.Data().CPTCount, 2);
}

TEST_F(CPTDialog, MissingFileIsNamed) {
    TMainForm& f = Open();
    const std::string missing = (work / "none.txt").string();
    Enter("EdtWord", missing.c_str());
    for (const char* b : {"Image1", "SpeedButton1", "SpeedButton2"}) {
        // Cleared for each button, so that last() cannot be satisfied by the message of the button
        // before.
        msgs.clear();
        Click(b);
        EXPECT_EQ(msgs.last(), "File " + missing + " does not exists");
    }
    EXPECT_EQ(f.Data().CPTCount, 0);
}

TEST_F(CPTDialog, MoreRowsThanTheEngineHoldsAreRefused) {
    Open();
    Enter("DataEdit1", "1001");
    // Setting the text does not leave the field, so the check is called directly. 1001 is the
    // first whole number above the limit of 1000.
    EXPECT_FALSE(dialog->findChild<TDataEdit*>("DataEdit1")->Validate());
    EXPECT_EQ(msgs.last(), "Entry must be less than or equal to 1000");
}

TEST_F(CPTDialog, EditFileAndBrowse) {
    TMainForm& f = Open();
    Enter("EdtWord", cone.c_str());
    Click("Button1");
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].program, f.WordProcessor);
    EXPECT_EQ(launcher.calls[0].arguments, std::vector<std::string>{cone.string()});
    // Makes the fake launcher report failure. The check after the click uses rfind at position 0,
    // which matches a prefix only, so more text may follow the command.
    launcher.succeed = false;
    Click("Button1");
    // The message names the command tried as well.
    EXPECT_EQ(msgs.last().rfind("An error occurred in running the Word Processor\n"
                                "Command tried: " +
                                    f.WordProcessor + " \"" + cone.string() + "\"",
                                0),
              0u)
        << msgs.last();

    const fs::path other = work / "other.acc";
    // One answer is queued for two browse clicks; the second click finds none left, which acts as
    // a cancel.
    dialogs.answers.push_back(Choice(other));
    Click("BtnBrowse");
    ASSERT_EQ(dialogs.opens.size(), 1u);
    EXPECT_EQ(dialogs.opens[0].filter, "CPT recors(.txt)|*.txt;*.acc|All Files (*.*)|*.*");
    // Browsing starts from the name then in the edit, not from the one it returns.
    EXPECT_EQ(dialogs.opens[0].initialPath, cone.string());
    EXPECT_EQ(Child<QLineEdit>("EdtWord")->text().toStdString(), other.string());
    Click("BtnBrowse");  // cancelled: the name stays
    EXPECT_EQ(Child<QLineEdit>("EdtWord")->text().toStdString(), other.string());
}

TEST_F(CPTDialog, CommitStoresTheReadingSettings) {
    TMainForm& f = Open();
    SetUpReading();
    // No view button was clicked: the reading settings are stored on their own, without reading
    // the file.
    f.CommitActiveChild();
    EXPECT_EQ(f.Data().CPTInputFile, cone.string());
    EXPECT_EQ(f.Data().CPTHeaderLines, 3);
    EXPECT_EQ(f.Data().CPTDataLines, 2);
    EXPECT_EQ(f.Data().CPTColumns, 3);
    // Closing stores too, and a new dialog shows what was stored.
    Enter("DataEdit5", "4");
    Click("Button2");
    // Closing may finish only when events are processed, so the test waits before looking at the
    // stored value.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.DialogOpen(TDialogKind::CPTData); }));
    EXPECT_EQ(f.Data().CPTColumns, 4);
    f.ShowDialog(TDialogKind::CPTData);
    // The pointer set by Open belonged to the closed dialog, so it is fetched anew before Child
    // uses it.
    dialog = qobject_cast<TDlgInputMotion*>(f.Dialog(TDialogKind::CPTData));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Child<QLineEdit>("DataEdit5")->text(), "4");
    EXPECT_EQ(Child<QLineEdit>("EdtWord")->text().toStdString(), cone.string());
    EXPECT_TRUE(Child<QPushButton>("Button1")->isEnabled());
}

TEST_F(CPTDialog, UnitsSwitchConvertsTheCPTData) {
    TMainForm& f = Open();
    SetUpReading();
    Click("Image1");
    // System 2 is SI. No view button is clicked afterwards, so the checks below show that rows,
    // captions and plotted points are converted by the switch itself.
    f.UnitsClick(2);
    // 10 ft = 3.048 m; 25.5 ksf x 47.880259 kPa/ksf = 1220.947 kPa.
    ASSERT_EQ(f.Data().CPTRows.size(), 2u);
    EXPECT_NEAR(static_cast<double>(f.Data().CPTRows[0].Depth), 3.048, 1e-9);
    EXPECT_NEAR(static_cast<double>(f.Data().CPTRows[0].Qc), 1220.9466, 1e-3);
    const TGraphPlot& plot = f.ResultPlots().MotionInput;
    EXPECT_EQ(plot.XCaption, "Qc, kPa");
    EXPECT_EQ(plot.YCaption, "Depth, m");
    EXPECT_NEAR(static_cast<double>(plot.GetPoint(0, 0).X), 1220.9466, 1e-3);
    EXPECT_TRUE(plot.WindowExists);
}

// The numeric entry fields: check order and messages, formula entry, keys, limits, units labels.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <optional>

#include "DataEdit.h"
#include "Evaluate.h"
#include "Messages.h"

namespace {

class DataEditTest : public ::testing::Test {
protected:
    TRecordingMessages Msgs;
    void SetUp() override { SetMessages(&Msgs); }
    void TearDown() override { SetMessages(nullptr); }

    // A shown, active window with two edits, the first one focused.
    struct TWindow {
        std::unique_ptr<QWidget> Form = std::make_unique<QWidget>();
        TDataEdit* First = nullptr;
        TDataEdit* Second = nullptr;
    };
    TWindow ActiveWindow() {
        TWindow w;
        auto* layout = new QVBoxLayout(w.Form.get());
        w.First = new TDataEdit(w.Form.get());
        w.Second = new TDataEdit(w.Form.get());
        layout->addWidget(w.First);
        layout->addWidget(w.Second);
        w.Form->show();
        w.Form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.Form.get()));
        w.First->setFocus();
        return w;
    }

    // Checks the entry in a new field of that range: the result, the message
    // (nullptr: none) and the text the field shows afterwards.
    void ExpectCheck(const char* entry, bool integerOnly, long double minVal, long double maxVal,
                     bool valid, const char* message, const char* shown) {
        SCOPED_TRACE(entry);
        Msgs.clear();
        TDataEdit edit;
        edit.SetMinVal(minVal);
        edit.SetMaxVal(maxVal);
        edit.SetIntegerOnly(integerOnly);
        edit.setText(entry);
        EXPECT_EQ(edit.Validate(), valid);
        EXPECT_EQ(edit.IsValid(), valid);
        if (message) {
            ASSERT_EQ(Msgs.entries.size(), 1u);
            EXPECT_EQ(Msgs.entries[0].kind, TRecordingMessages::Kind::Info);
            EXPECT_EQ(Msgs.last(), message);
        } else {
            EXPECT_TRUE(Msgs.entries.empty()) << Msgs.last();
        }
        EXPECT_EQ(edit.text().toStdString(), shown);
    }
};

}  // namespace

TEST_F(DataEditTest, NewEditShowsZeroAndTakesAnyNumber) {
    TDataEdit edit;
    EXPECT_EQ(edit.text(), "0");
    EXPECT_EQ(edit.MinVal(), -LDBL_MAX);
    EXPECT_EQ(edit.MaxVal(), LDBL_MAX);
    edit.setText("-1e300");
    EXPECT_TRUE(edit.Validate());
    EXPECT_TRUE(Msgs.entries.empty());
}

// The checks in their order: evaluation, integer, minimum, maximum. A failed
// range check puts the limit in the box.
TEST_F(DataEditTest, ChecksRunInOrderWithTheirMessages) {
    struct Case {
        const char* entry;
        bool integerOnly;
        long double minVal, maxVal;
        bool valid;
        const char* message;  // nullptr: none
        const char* shown;    // the text after the check
    } cases[] = {
        {"2*3", false, -10, 10, true, nullptr, "6"},
        {"(1+2)^2/4", false, -10, 10, true, nullptr, "2.25"},
        {"-1", false, 0, 10, false, "Entry must be greater than or equal to 0", "0"},
        {"11", false, 0, 10, false, "Entry must be less than or equal to 10", "10"},
        {"0", false, 0.001L, 10, false, "Entry must be greater than or equal to 0.001", "0.001"},
        {"10", false, 0, 10, true, nullptr, "10"},
        {"2.5", true, 0, 10, false, "Entry must be an integer.", "2.5"},
        // the integer check comes before the range check
        {"20.5", true, 0, 10, false, "Entry must be an integer.", "20.5"},
        {"abc", true, 0, 10, false, "Entry must be a valid integer.", "abc"},
        {"7", true, 0, 10, true, nullptr, "7"},
    };
    for (const Case& c : cases)
        ExpectCheck(c.entry, c.integerOnly, c.minVal, c.maxVal, c.valid, c.message, c.shown);
}

TEST_F(DataEditTest, AFormulaThatCannotBeEvaluatedShowsTheEvaluatorsMessage) {
    TDataEdit edit;
    edit.setText("2*");
    EXPECT_FALSE(edit.Validate());
    ASSERT_EQ(Msgs.entries.size(), 1u);
    EXPECT_EQ(Msgs.last().rfind("Entry could not be evaluated:\r", 0), 0u) << Msgs.last();
    EXPECT_EQ(edit.text(), "2*");  // the entry stays for the user to put right
    EXPECT_THROW(edit.Number(), EAssignError);
}

// Leaving the field and the dialog's own check of it come together: the same
// failure of the same entry is shown once, a new entry is checked afresh.
TEST_F(DataEditTest, TheSameFailureOfTheSameEntryIsShownOnce) {
    TDataEdit edit;
    edit.setText("1+");
    EXPECT_FALSE(edit.Validate());
    EXPECT_FALSE(edit.Validate());
    EXPECT_EQ(Msgs.entries.size(), 1u);
    edit.setText("1+*");
    EXPECT_FALSE(edit.Validate());
    EXPECT_EQ(Msgs.entries.size(), 2u);
    edit.setText("3");
    EXPECT_TRUE(edit.Validate());
    EXPECT_TRUE(edit.IsValid());
}

TEST_F(DataEditTest, HexEditShowsFourDigitsAtLeast) {
    TDataEdit edit;
    edit.SetHex(true);
    EXPECT_EQ(edit.text(), "$0000");
    edit.setText("$1a");
    EXPECT_TRUE(edit.Validate());
    EXPECT_EQ(edit.text(), "$001A");
    edit.SetNumber(70000);
    EXPECT_EQ(edit.text(), "$11170");
}

TEST_F(DataEditTest, NumberWriteClampsToTheRange) {
    TDataEdit edit;
    edit.SetMinVal(1);
    EXPECT_EQ(edit.text(), "1");  // the old value 0 lay below the new minimum
    edit.SetMaxVal(5);
    edit.SetNumber(12.5L);
    EXPECT_EQ(edit.text(), "5");
    edit.SetNumber(0.1L);
    EXPECT_EQ(edit.text(), "1");
    // A minimum above the maximum stops at the maximum, and the other way round.
    edit.SetMinVal(9);
    EXPECT_EQ(edit.MinVal(), 5);
    edit.SetMaxVal(-3);
    EXPECT_EQ(edit.MaxVal(), 5);
}

TEST_F(DataEditTest, IntegerOnlyLimitsTheExtendedRangeAndClampsTheValue) {
    TDataEdit edit;
    edit.setText("1e12");
    edit.SetIntegerOnly(true);
    EXPECT_EQ(edit.MinVal(), -2147483648.0L);
    EXPECT_EQ(edit.MaxVal(), 2147483647.0L);
    EXPECT_EQ(edit.text(), "2147483647");
}

TEST_F(DataEditTest, LeavingAnInvalidEntryShowsTheMessageAndTakesTheFocusBack) {
    TWindow w = ActiveWindow();
    ASSERT_TRUE(w.First->hasFocus());
    w.First->SetMinVal(0);
    w.First->selectAll();
    QTest::keyClicks(w.First, "-4");
    QTest::keyClick(w.First, Qt::Key_Tab);
    ASSERT_EQ(Msgs.entries.size(), 1u);
    EXPECT_EQ(Msgs.last(), "Entry must be greater than or equal to 0");
    EXPECT_EQ(w.First->text(), "0");
    EXPECT_TRUE(w.First->hasFocus());

    // A valid entry lets the focus go and is shown evaluated.
    Msgs.clear();
    w.First->selectAll();
    QTest::keyClicks(w.First, "3+4");
    QTest::keyClick(w.First, Qt::Key_Tab);
    EXPECT_TRUE(Msgs.entries.empty());
    EXPECT_EQ(w.First->text(), "7");
    EXPECT_TRUE(w.Second->hasFocus());
}

// The project file keeps ten digits and the engine reads doubles: a finite
// extended value beyond that (1e400) is refused like any value out of range,
// whatever range the field was given.
TEST_F(DataEditTest, ValuesTheProjectFileCannotHoldAreRefused) {
    struct Case {
        const char* entry;
        long double minVal, maxVal;
        bool valid;
        const char* message;  // nullptr: none
        const char* shown;
    } cases[] = {
        {"1e400", -LDBL_MAX, LDBL_MAX, false,
         "Entry must be less than or equal to 1.797693134E+308", "1.797693134E+308"},
        {"-1e400", -LDBL_MAX, LDBL_MAX, false,
         "Entry must be greater than or equal to -1.797693134E+308", "-1.797693134E+308"},
        {"1.8e308", 0, LDBL_MAX, false, "Entry must be less than or equal to 1.797693134E+308",
         "1.797693134E+308"},
        {"1e400", 0, 10, false, "Entry must be less than or equal to 10", "10"},
        {"1.797693134e308", -LDBL_MAX, LDBL_MAX, true, nullptr, "1.797693134E+308"},
        {"-1e300", -LDBL_MAX, LDBL_MAX, true, nullptr, "-1E+300"},
        {"1e-400", -LDBL_MAX, LDBL_MAX, true, nullptr, "1E-400"},  // read as 0 by the engine
    };
    for (const Case& c : cases)
        ExpectCheck(c.entry, false, c.minVal, c.maxVal, c.valid, c.message, c.shown);

    // The combo box alike, with its own number format.
    Msgs.clear();
    TDataCombo combo;
    combo.SetMaxVal(LDBL_MAX);
    combo.SetMinVal(-LDBL_MAX);
    combo.setEditText("2e4000");
    EXPECT_FALSE(combo.Validate());
    EXPECT_EQ(Msgs.last(), "Entry must be less than or equal to 1.7976931E+308");

    // Leaving the field by the keyboard: the message, and the focus comes back.
    Msgs.clear();
    TWindow w = ActiveWindow();
    w.First->selectAll();
    QTest::keyClicks(w.First, "1e400");
    QTest::keyClick(w.First, Qt::Key_Tab);
    ASSERT_EQ(Msgs.entries.size(), 1u);
    EXPECT_EQ(Msgs.last(), "Entry must be less than or equal to 1.797693134E+308");
    EXPECT_TRUE(w.First->hasFocus());
}

// A narrow field shows the leading digits of a long value (609.6000024 must
// not read as 9.6000024), whether set by code, left or checked by Enter.
TEST_F(DataEditTest, AValueWiderThanTheFieldShowsItsBeginning) {
    TWindow w = ActiveWindow();
    w.First->setFixedWidth(60);
    w.Second->setFixedWidth(60);
    w.Second->SetNumber(609.6000024L);
    EXPECT_EQ(w.Second->text(), "609.6000024");
    EXPECT_EQ(w.Second->cursorPosition(), 0);

    w.First->selectAll();
    QTest::keyClicks(w.First, "123456789.123456789");
    QTest::keyClick(w.First, Qt::Key_Tab);
    ASSERT_TRUE(w.Second->hasFocus());
    EXPECT_EQ(w.First->cursorPosition(), 0);

    // Typed just as the field shows it, the text stays and still shows its beginning once left.
    w.First->setFocus(Qt::MouseFocusReason);
    w.First->selectAll();
    QTest::keyClicks(w.First, "1234567.891");
    QTest::keyClick(w.First, Qt::Key_Tab);
    ASSERT_TRUE(w.Second->hasFocus());
    EXPECT_EQ(w.First->text(), "1234567.891");
    EXPECT_EQ(w.First->cursorPosition(), 0);

    QTest::keyClick(w.Second, Qt::Key_Return);
    EXPECT_EQ(w.Second->selectedText(), w.Second->text());
    EXPECT_EQ(w.Second->cursorPosition(), 0);
    EXPECT_TRUE(Msgs.entries.empty());

    TDataCombo combo;
    combo.SetMaxVal(1e9);
    combo.SetNumber(123456.789L);
    EXPECT_EQ(combo.lineEdit()->cursorPosition(), 0);
}

// A field shows at most the ten digits the project file keeps, but hands back the value it was
// given, whole, until its text changes: leaving it, Enter and Validate keep it; a value typed
// is taken as typed, whatever it shows.
TEST_F(DataEditTest, AValueShowsTenDigitsAndComesBackWhole) {
    const long double exact = 24 * 25.4000000001016L;  // 609.6000000024384
    TWindow w = ActiveWindow();
    w.First->SetNumber(exact);
    EXPECT_EQ(w.First->text(), "609.6");
    EXPECT_EQ(w.First->Number(), exact);
    w.First->selectAll();
    QTest::keyClick(w.First, Qt::Key_Tab);  // left untouched
    QTest::keyClick(w.First, Qt::Key_Return);
    EXPECT_TRUE(w.First->Validate());
    EXPECT_EQ(w.First->text(), "609.6");
    EXPECT_EQ(w.First->Number(), exact);

    const struct {
        const char* typed;
        long double value;
        const char* shown;
    } cases[] = {
        {"609.6", 609.6L, "609.6"},  // the text it showed, typed again: now the typed value
        {"1/3", Evaluate("1/3"), "0.3333333333"},
        {"123456.7890123", 123456.7890123L, "123456.789"},
        {"2*3", 6, "6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        w.Second->setFocus();
        w.First->setFocus();
        w.First->selectAll();
        QTest::keyClicks(w.First, c.typed);
        QTest::keyClick(w.First, Qt::Key_Tab);
        EXPECT_EQ(w.First->text().toStdString(), c.shown);
        EXPECT_EQ(w.First->Number(), c.value);
    }
    EXPECT_TRUE(Msgs.entries.empty()) << Msgs.last();

    // A value below the minimum shows the limit, and holds it.
    TDataEdit limited;
    limited.SetMinVal(0.001L);
    limited.SetNumber(1.0L / 7);
    EXPECT_EQ(limited.text(), "0.1428571429");
    EXPECT_EQ(limited.Number(), 1.0L / 7);
    limited.SetNumber(-1);
    EXPECT_EQ(limited.Number(), 0.001L);
}

TEST_F(DataEditTest, EnterChecksAndSelectsAnOperatorAppendsToASelectedValue) {
    TWindow w = ActiveWindow();
    w.First->selectAll();
    QTest::keyClicks(w.First, "6");
    QTest::keyClick(w.First, Qt::Key_Return);
    EXPECT_EQ(w.First->text(), "6");
    EXPECT_EQ(w.First->selectedText(), "6");
    // The whole value is selected: "*" goes after it instead of replacing it.
    QTest::keyClicks(w.First, "*2");
    EXPECT_EQ(w.First->text(), "6*2");
    QTest::keyClick(w.First, Qt::Key_Enter);
    EXPECT_EQ(w.First->text(), "12");
    EXPECT_TRUE(w.First->hasFocus());
    // A digit still replaces the selection.
    QTest::keyClicks(w.First, "5");
    EXPECT_EQ(w.First->text(), "5");
    EXPECT_TRUE(Msgs.entries.empty());
}

TEST_F(DataEditTest, UnitsLabelsOfBothControls) {
    struct Case {
        const char* code;
        int units;
        const char* edit;
        const char* combo;
    } cases[] = {
        {"F1/L2^2", 2, "kN/m^2", "kN1/m2^2"},
        {"F1/L2^2", 1, "kips/ft^2", "lbs1/in2^2"},
        {"F/L", 1, "lbs/in", "lbs/in"},
        {"F/L", 2, "kN/m", "kN/m"},
        {"L1", 2, "mm", "m1"},
        {"L2", 1, "ft", "in2"},
        {"F/L\u00B2", 1, "lbs/in\u00B2", "lbs/in\u00B2"},
        {"F4", 1, "lb-sec2/in", "lbs4"},
        {"F6/L3", 2, "Mg/rad", "kN6/m3"},
        {"F/L2^3", 3, "F/L2^3", "F/L2^3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataEditUnitsLabel(c.code, c.units), c.edit) << c.code << " " << c.units;
        EXPECT_EQ(DataComboUnitsLabel(c.code, c.units), c.combo) << c.code << " " << c.units;
    }
}

TEST_F(DataEditTest, LabelShowsCaptionAndUnitsOfTheCurrentSystem) {
    QWidget form;
    auto* label = new QLabel(&form);
    auto* edit = new TDataEdit(&form);
    edit->SetCaption("&Outer Diameter, OD");
    edit->SetUnitsString("L1");
    edit->SetEditLabel(label);
    EXPECT_EQ(label->buddy(), edit);
    EXPECT_EQ(label->text(), "&Outer Diameter, OD (in)");
    edit->SetUnits(2);
    EXPECT_EQ(label->text(), "&Outer Diameter, OD (mm)");
    edit->SetUnits(1);
    EXPECT_EQ(label->text(), "&Outer Diameter, OD (in)");
    edit->setEnabled(false);
    EXPECT_FALSE(label->isEnabled());
    edit->setEnabled(true);
    EXPECT_TRUE(label->isEnabled());
    // A caption without a units code stands alone.
    edit->SetUnitsString("");
    edit->SetCaption("&Angle of taper for a tapered pile  (degrees)");
    EXPECT_EQ(label->text(), "&Angle of taper for a tapered pile  (degrees)");
}

TEST_F(DataEditTest, UnitSystemIsKeptWithinOneToThree) {
    TDataEdit edit;
    EXPECT_EQ(edit.Units(), 1);
    const std::pair<int, int> cases[] = {{0, 1}, {-5, 1}, {2, 2}, {3, 3}, {7, 3}};
    for (auto [given, kept] : cases) {
        edit.SetUnits(given);
        EXPECT_EQ(edit.Units(), kept) << given;
    }
}

TEST_F(DataEditTest, ComboItemStandsForItsValue) {
    TDataCombo combo;
    EXPECT_EQ(combo.MinVal(), 0);
    EXPECT_EQ(combo.MaxVal(), 0);
    combo.SetMaxVal(100);
    combo.addItems({"Loose", "Dense"});
    combo.Values = {"10", "30"};
    combo.setCurrentIndex(0);
    EXPECT_TRUE(combo.Validate());
    EXPECT_EQ(combo.currentText(), "10");
    EXPECT_EQ(combo.Number(), 10);
    combo.setEditText("150");
    EXPECT_FALSE(combo.Validate());
    EXPECT_EQ(Msgs.last(), "Entry must be less than or equal to 100");
    EXPECT_EQ(combo.currentText(), "100");
    // A passing entry keeps its own text.
    combo.setEditText("2*4");
    EXPECT_TRUE(combo.Validate());
    EXPECT_EQ(combo.currentText(), "2*4");
}

TEST_F(DataEditTest, ComboLimitsInGeneralFormatAndTruncatesIntegers) {
    TDataCombo combo;
    combo.SetMaxVal(1000);
    combo.SetMinVal(0.123456789L);
    EXPECT_EQ(combo.currentText(), "0.12345679");
    combo.setEditText("0");
    EXPECT_FALSE(combo.Validate());
    EXPECT_EQ(Msgs.last(), "Entry must be greater than or equal to 0.12345679");
    combo.SetIntegerOnly(true);
    combo.setEditText("2.5");
    EXPECT_FALSE(combo.Validate());
    EXPECT_EQ(Msgs.last(), "Entry must be an integer.");
    combo.SetNumber(7.9L);
    EXPECT_EQ(combo.currentText(), "7");
}

TEST_F(DataEditTest, ComboKeysAreUpperCasedAndFiltered) {
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* combo = new TDataCombo(&form);
    layout->addWidget(combo);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, "1a.5e+2x");
    EXPECT_EQ(combo->currentText(), "1.5E2");
    QTest::keyClick(combo, Qt::Key_Backspace);
    QTest::keyClicks(combo, "-3");
    EXPECT_EQ(combo->currentText(), "1.5E-3");
}

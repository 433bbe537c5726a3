// DataEdit: TDataEdit and TDataCombo, the numeric entry fields of the dialogs: formula entry, the
// integer and range checks on leaving, and the units label.
#pragma once

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <string>

#include "FieldFocus.h"

// The texts the checks show; "... equal to " is followed by the limit.
inline constexpr const char* kEntryValidIntegerText = "Entry must be a valid integer.";
inline constexpr const char* kEntryIntegerText = "Entry must be an integer.";
inline constexpr const char* kEntryMinimumText = "Entry must be greater than or equal to ";
inline constexpr const char* kEntryMaximumText = "Entry must be less than or equal to ";

// The units label of an edit: the first of F6, F5, F4, F2, F1 found is
// replaced at every occurrence (none found: every F by the label of F), then
// the first of L2, L1, L3 (none: every L). Unit system 3 leaves the code as it is.
// DataEditUnitsLabel("F1/L2^2", 2) = "kN/m^2".
std::string DataEditUnitsLabel(const std::string& code, int units);
// The reduced rule of the combo: every F is "lbs" | "kN", every L "in" | "m".
std::string DataComboUnitsLabel(const std::string& code, int units);

// What both controls share: the limits, the integer flag, the label, the
// unit system and the checks. The failures of a check are shown through the
// program's message sink (Messages()), after which the control takes the focus back.
class TDataEntry {
public:
    virtual ~TDataEntry() = default;

    bool IntegerOnly() const { return FIntegerOnly; }
    // Setting it applies the integer limits to the range at once.
    void SetIntegerOnly(bool flag);
    long double MinVal() const { return FMinVal; }
    long double MaxVal() const { return FMaxVal; }
    // A minimum is kept at most the maximum (and the other way round); with
    // IntegerOnly both stay within -2147483648 .. 2147483647. A value on
    // screen outside the new range becomes the new limit.
    void SetMinVal(long double value);
    void SetMaxVal(long double value);

    // The value of the text; raises EAssignError when it cannot be evaluated. While the text is
    // the one a value was last shown with, that value itself, whole: the text shows at most the
    // digits the project file keeps, the value is never rounded by showing it.
    virtual long double Number() const = 0;
    // Shows the value clamped to the range.
    void SetNumber(long double value);

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);
    QLabel* EditLabel() const { return FLabel; }
    // The label shows the caption and units and moves the focus here.
    void SetEditLabel(QLabel* label);
    const std::string& UnitsString() const { return FUnitsString; }
    void SetUnitsString(const std::string& code);
    int Units() const { return FUnits; }
    // 1 English, 2 SI, 3 none; 0 or less is taken as 1, more than 3 as 3.
    void SetUnits(int units);
    // The label's text: Caption, then " (" units ")" when there is a units code.
    std::string LabelText() const;

    // Runs the exit checks (the failure, if any, is shown) and says whether
    // the entry passed them.
    bool Validate() { return DoExit(); }
    // False from a failed check until the next passed check or value set by code.
    bool IsValid() const { return FValid; }

    // Runs after an entry passed the checks, on leaving and in Validate: the
    // place for a dialog's own rule about the value.
    std::function<void()> OnExit;

protected:
    explicit TDataEntry(QWidget* self, long double minVal, long double maxVal)
        : Self(self), FMinVal(minVal), FMaxVal(maxVal) {}
    virtual std::string FormatValue(long double value) const = 0;
    virtual std::string CurrentText() const = 0;
    virtual std::string UnitsLabelFor(const std::string& code, int units) const = 0;
    virtual void ShowText(long double value) = 0;
    // Success of the checks: the edit rewrites its text, the combo keeps it.
    virtual void CheckPassed(long double value) = 0;
    virtual bool RefocusAllowed() const { return true; }
    // After a refused entry: the whole text selected, so that typing replaces it.
    virtual void SelectWholeText() = 0;
    // Puts the text of a value into the control's edit line. A value wider
    // than the field shows its leading digits, not its tail. In the field
    // that has the focus the same text again (a check on saving, the dialog
    // loaded anew) leaves the caret and selection where the user has them; a
    // new text stays selected if the old one was, and after what the user
    // typed the caret stays at the end.
    void PutText(QLineEdit* line, const QString& shown);
    // The value just shown, kept whole for Number while the text stays as shown.
    void RememberShown(long double value);
    bool ShownUnchanged(long double& value) const;
    void ForgetShown() { FHasShown = false; }
    bool DoExit();
    // The focus left: checks unless the focus went to a menu, another
    // program or a message box, or the control is going away.
    bool ExitWanted(Qt::FocusReason reason) const;
    void RefreshLabel();

private:
    void Fail(const std::string& message);
    long double CurrentOr(long double fallback) const;

    QWidget* Self;
    bool FIntegerOnly = false;
    long double FMinVal;
    long double FMaxVal;
    std::string FCaption;
    QPointer<QLabel> FLabel;
    std::string FUnitsString;
    int FUnits = 1;
    bool FValid = true;
    bool InCheck = false;
    std::string LastFailure;
    std::string LastFailedEntry;
    std::string FShownText;
    long double FShownValue = 0;
    bool FHasShown = false;
    QElapsedTimer FailureClock;
};

// An edit box for one number.
class TDataEdit : public TFieldLineEdit, public TDataEntry {
    Q_OBJECT
public:
    // A new edit shows "0" and accepts the whole extended range.
    explicit TDataEdit(QWidget* parent = nullptr);

    bool Hex() const { return FHex; }
    // Shows the value as "$" and at least four hexadecimal digits.
    void SetHex(bool flag);

    long double Number() const override;

protected:
    std::string FormatValue(long double value) const override;
    std::string CurrentText() const override;
    std::string UnitsLabelFor(const std::string& code, int units) const override {
        return DataEditUnitsLabel(code, units);
    }
    void ShowText(long double value) override;
    void CheckPassed(long double value) override;
    bool RefocusAllowed() const override { return isVisible(); }
    void SelectWholeText() override { TFieldLineEdit::SelectWholeText(); }
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool FHex = false;
};

// A combo box whose items may stand for numbers: Values holds the number
// text of each item, in item order. Made by code its range is 0 .. 0, so a
// user of it sets MinVal and MaxVal.
class TDataCombo : public QComboBox, public TDataEntry {
    Q_OBJECT
public:
    explicit TDataCombo(QWidget* parent = nullptr);

    QStringList Values;

    // Text equal to an item is first replaced by that item's Values entry.
    long double Number() const override;

protected:
    std::string FormatValue(long double value) const override;
    std::string CurrentText() const override;
    std::string UnitsLabelFor(const std::string& code, int units) const override {
        return DataComboUnitsLabel(code, units);
    }
    void ShowText(long double value) override;
    void CheckPassed(long double) override {}
    void SelectWholeText() override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TFieldFocus Focus;
};

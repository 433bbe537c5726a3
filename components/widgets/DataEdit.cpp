// DataEdit: TDataEdit and TDataCombo, the numeric entry fields of the dialogs.
#include "DataEdit.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "Evaluate.h"
#include "Messages.h"
#include "SavedDigits.h"
#include "VelString.h"
#include "units.h"

namespace {

constexpr long double kIntMin = -2147483648.0L;
constexpr long double kIntMax = 2147483647.0L;
// Within this time a failure is not reported twice for the same entry.
constexpr qint64 kRepeatMs = 1000;

struct TLabelPair {
    const char* Code;
    const char* English;
    const char* SI;
};

const char* LabelOf(const TLabelPair& p, int units) { return units == 2 ? p.SI : p.English; }

// Replaces the first code of `order` found in the text at every occurrence;
// when none is found, every bare letter takes the label of `bare`.
std::string ReplaceFirstFound(std::string text, const TLabelPair* order, int count,
                              const TLabelPair& bare, int units) {
    for (int i = 0; i < count; ++i)
        if (text.find(order[i].Code) != std::string::npos)
            return ReplaceAll(text, order[i].Code, LabelOf(order[i], units));
    return ReplaceAll(text, bare.Code, LabelOf(bare, units));
}

bool Integral(long double v) { return std::isfinite(v) && std::floor(v) == v; }

// The focus reasons that do not mean the user left the field: a menu or the
// combo's list opened, or the whole window lost the focus (another program,
// a message box).
bool LeavesField(Qt::FocusReason reason) {
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

}  // namespace

std::string DataEditUnitsLabel(const std::string& code, int units) {
    if (units != 1 && units != 2) return code;
    static const TLabelPair forces[] = {{"F6", "slug", "Mg"},
                                        {"F5", "sec", "sec"},
                                        {"F4", "lb-sec2/in", "Mg"},
                                        {"F2", "tons", "kN"},
                                        {"F1", "kips", "kN"}};
    static const TLabelPair force{"F", "lbs", "kN"};
    static const TLabelPair lengths[] = {
        {"L2", "ft", "m"}, {"L1", "in", "mm"}, {"L3", "rad", "rad"}};
    static const TLabelPair length{"L", "in", "m"};
    std::string text = ReplaceFirstFound(code, forces, 5, force, units);
    return ReplaceFirstFound(text, lengths, 3, length, units);
}

std::string DataComboUnitsLabel(const std::string& code, int units) {
    if (units != 1 && units != 2) return code;
    std::string text = ReplaceAll(code, "F", units == 2 ? "kN" : "lbs");
    return ReplaceAll(text, "L", units == 2 ? "m" : "in");
}

// ---------------------------------------------------------------- shared part

void TDataEntry::SetIntegerOnly(bool flag) {
    FIntegerOnly = flag;
    if (flag) {
        SetMaxVal(FMaxVal);
        SetMinVal(FMinVal);
    }
}

long double TDataEntry::CurrentOr(long double fallback) const {
    try {
        return Number();
    } catch (const Exception&) {
        return fallback;
    }
}

void TDataEntry::SetMinVal(long double value) {
    value = std::min(value, FMaxVal);
    if (FIntegerOnly) value = std::clamp(value, kIntMin, kIntMax);
    FMinVal = value;
    if (FMinVal > CurrentOr(FMinVal)) SetNumber(FMinVal);
}

void TDataEntry::SetMaxVal(long double value) {
    value = std::max(value, FMinVal);
    if (FIntegerOnly) value = std::clamp(value, kIntMin, kIntMax);
    FMaxVal = value;
    if (FMaxVal < CurrentOr(FMaxVal)) SetNumber(FMaxVal);
}

void TDataEntry::SetNumber(long double value) { ShowText(std::clamp(value, FMinVal, FMaxVal)); }

void TDataEntry::RememberShown(long double value) {
    FShownText = CurrentText();
    FShownValue = value;
    FHasShown = true;
}

bool TDataEntry::ShownUnchanged(long double& value) const {
    if (!FHasShown || CurrentText() != FShownText) return false;
    value = FShownValue;
    return true;
}

void TDataEntry::PutText(QLineEdit* line, const QString& shown) {
    const bool focused = Self->hasFocus();
    if (shown == line->text()) {
        if (!focused) line->setCursorPosition(0);
        return;
    }
    const bool wholeSelected = line->hasSelectedText() && line->selectedText() == line->text();
    line->setText(shown);
    if (focused && wholeSelected)
        SelectWholeText();
    else
        line->setCursorPosition(focused ? static_cast<int>(shown.size()) : 0);
}

void TDataEntry::SetCaption(const std::string& caption) {
    FCaption = caption;
    RefreshLabel();
}

void TDataEntry::SetEditLabel(QLabel* label) {
    FLabel = label;
    if (label) label->setBuddy(Self);
    RefreshLabel();
}

void TDataEntry::SetUnitsString(const std::string& code) {
    FUnitsString = code;
    RefreshLabel();
}

void TDataEntry::SetUnits(int units) {
    FUnits = std::clamp(units <= 0 ? 1 : units, 1, 3);
    RefreshLabel();
}

std::string TDataEntry::LabelText() const {
    if (FUnitsString.empty()) return FCaption;
    return FCaption + " (" + UnitsLabelFor(FUnitsString, FUnits) + ")";
}

void TDataEntry::RefreshLabel() {
    if (!FLabel) return;
    FLabel->setEnabled(Self->isEnabled());
    FLabel->setText(QString::fromStdString(LabelText()));
}

bool TDataEntry::ExitWanted(Qt::FocusReason reason) const {
    return LeavesField(reason) && !InCheck && Self->isVisible();
}

bool TDataEntry::DoExit() {
    // A message box shown by a check takes the focus; that is no new exit.
    if (InCheck) return FValid;
    InCheck = true;
    bool valid = false;
    std::string failure;
    try {
        const long double v = Number();
        // Whatever the field's range: the project file keeps ten significant
        // digits and the engine reads doubles, so a larger magnitude (1e400 is
        // a fine extended value) would be saved as a number the engine refuses.
        const long double largest = LargestSavedValue(SavedValueDigits);
        const long double lowest = std::max(FMinVal, -largest);
        const long double highest = std::min(FMaxVal, largest);
        if (FIntegerOnly && !Integral(v)) {
            failure = kEntryIntegerText;
        } else if (v < lowest) {
            SetNumber(lowest);
            failure = kEntryMinimumText + FormatValue(lowest);
        } else if (!(v <= highest)) {
            SetNumber(highest);
            failure = kEntryMaximumText + FormatValue(highest);
        } else {
            CheckPassed(v);
            valid = true;
        }
    } catch (const EAssignError& e) {
        failure = FIntegerOnly ? kEntryValidIntegerText : e.Message();
    } catch (...) {
        FValid = false;
        InCheck = false;
        throw;
    }
    FValid = valid;
    if (!valid) Fail(failure);
    InCheck = false;
    if (valid && OnExit) OnExit();
    return valid;
}

void TDataEntry::Fail(const std::string& message) {
    // One attempt to leave can reach the checks more than once (the focus
    // leaves, then the dialog deactivates); the same failure of the same
    // entry is reported once.
    const std::string entry = CurrentText();
    const bool repeated = message == LastFailure && entry == LastFailedEntry &&
                          FailureClock.isValid() && FailureClock.elapsed() < kRepeatMs;
    if (!repeated) Messages().info(message);
    LastFailure = message;
    LastFailedEntry = entry;
    FailureClock.start();
    if (!RefocusAllowed()) return;
    Self->setFocus(Qt::OtherFocusReason);
    SelectWholeText();
    // Whatever moved the focus on while the message was up (a grid going to
    // its next cell on Tab once the field let go) gives it back afterwards.
    QPointer<QWidget> self = Self;
    QTimer::singleShot(0, Self, [this, self] {
        if (!self || FValid || !RefocusAllowed() || QApplication::focusWidget() == self) return;
        self->setFocus(Qt::OtherFocusReason);
        SelectWholeText();
    });
}

// ---------------------------------------------------------------- TDataEdit

TDataEdit::TDataEdit(QWidget* parent)
    : TFieldLineEdit(parent), TDataEntry(this, -LDBL_MAX, LDBL_MAX) {
    setText("0");
    // Anything the user types is taken as typed, even the text that was shown.
    connect(this, &QLineEdit::textEdited, this, [this] { ForgetShown(); });
}

void TDataEdit::SetHex(bool flag) {
    FHex = flag;
    try {
        ShowText(Number());
    } catch (const Exception&) {
    }
}

std::string TDataEdit::CurrentText() const { return text().toStdString(); }

long double TDataEdit::Number() const {
    long double value = 0;
    if (ShownUnchanged(value)) return value;
    return Evaluate(text().toStdString());
}

std::string TDataEdit::FormatValue(long double value) const {
    if (!FHex) return FormatGeneral(value, SavedValueDigits);
    const auto n = static_cast<std::uint64_t>(Round(value));
    std::string digits = QString::number(n, 16).toUpper().toStdString();
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return "$" + digits;
}

void TDataEdit::ShowText(long double value) {
    PutText(this, QString::fromStdString(FormatValue(value)));
    // The hexadecimal form shows the rounded value, and is what the field then holds.
    if (!FHex) RememberShown(value);
}

void TDataEdit::CheckPassed(long double value) { ShowText(value); }

void TDataEdit::focusOutEvent(QFocusEvent* event) {
    TFieldLineEdit::focusOutEvent(event);
    if (ExitWanted(event->reason())) DoExit();
}

void TDataEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        DoExit();
        SelectWholeText();
        event->accept();
        return;
    }
    static const QString operators = "+-/*^=%!";
    const QString typed = event->text();
    if (typed.size() == 1 && operators.contains(typed[0]) && hasSelectedText() &&
        selectedText() == text())
        end(false);  // the operator goes after the value instead of replacing it
    QLineEdit::keyPressEvent(event);
}

void TDataEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) RefreshLabel();
}

// ---------------------------------------------------------------- TDataCombo

TDataCombo::TDataCombo(QWidget* parent) : QComboBox(parent), TDataEntry(this, 0, 0) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setEditText("0");
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { ForgetShown(); });
    connect(this, &QComboBox::activated, this, [this] { ForgetShown(); });
}

long double TDataCombo::Number() const {
    // Reading the number puts the item's value in place of its name, as the
    // value is what the field then holds.
    long double value = 0;
    if (ShownUnchanged(value)) return value;
    auto* self = const_cast<TDataCombo*>(this);
    const int item = findText(currentText(), Qt::MatchExactly);
    if (item >= 0 && item < Values.size()) self->setEditText(Values[item]);
    return Evaluate(currentText().toStdString());
}

std::string TDataCombo::CurrentText() const { return currentText().toStdString(); }

std::string TDataCombo::FormatValue(long double value) const { return FormatGeneral(value, 8); }

void TDataCombo::ShowText(long double value) {
    const std::string text = IntegerOnly()
                                 ? std::to_string(static_cast<long long>(std::trunc(value)))
                                 : FormatValue(value);
    // The combo is editable from its making, so it always has its edit line.
    PutText(lineEdit(), QString::fromStdString(text));
    // The integer form shows the truncated value, and is what the field then holds.
    if (!IntegerOnly()) RememberShown(value);
}

void TDataCombo::SelectWholeText() { Focus.SelectWhole(lineEdit()); }

void TDataCombo::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    if (QLineEdit* line = lineEdit()) Focus.FocusIn(line, event->reason());
}

void TDataCombo::focusOutEvent(QFocusEvent* event) {
    if (QLineEdit* line = lineEdit()) Focus.FocusOut(line, event->reason());
    QComboBox::focusOutEvent(event);
    if (ExitWanted(event->reason())) DoExit();
}

void TDataCombo::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text().toUpper();
    const bool text = !typed.isEmpty() && typed[0].isPrint();
    if (event->key() == Qt::Key_Backspace || !text) {
        QComboBox::keyPressEvent(event);
        return;
    }
    const QChar c = typed[0];
    if (typed.size() != 1 || !(c.isDigit() || c == '-' || c == '.' || c == 'E')) {
        event->accept();  // swallowed
        return;
    }
    QKeyEvent upper(event->type(), event->key(), event->modifiers(), typed, event->isAutoRepeat(),
                    event->count());
    QComboBox::keyPressEvent(&upper);
    event->setAccepted(upper.isAccepted());
}

void TDataCombo::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) RefreshLabel();
}

// PlotDialogs: the plot window's small modal dialogs: graph title (TfrmGraphCaption), legend names
// (TfrmLineNames), active curves (TfrmActiveLines) and bitmap attributes (TdlgFormat).
#pragma once

#include <QDialog>
#include <QImage>

#include <string>
#include <vector>

#include "DataEdit.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class IMessages;

// The dialog result of a bitmap that could not be made for lack of memory.
constexpr int ModalResultAbort = 3;

// "Graph Caption": the title text and whether it stands at the top.
class TfrmGraphCaption : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGraphCaption(QWidget* owner);
    QLineEdit* edtCaption;
    QRadioButton* rbTop;
    QRadioButton* rbBottom;
    QPushButton* btnOK;
};

// "Legend": edits the names of the curves. Every row goes back into the name
// list when the dialog closes, however it closes; the caller applies them only
// after OK.
class TfrmLineNames : public QDialog {
    Q_OBJECT
public:
    TfrmLineNames(QWidget* owner, std::vector<std::string>& names, IMessages* messages = nullptr);

    QLabel* Label1;
    QListWidget* lbLines;
    QLabel* Label2;
    QLineEdit* edLine;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    // The edit's text replaces the selected row's; an empty text is refused
    // with "The line must have a name!" and the row's text comes back.
    void CommitEdit();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowRow();
    void LayOutControls();

    std::vector<std::string>& names_;
    IMessages* messages_;
    bool committing_ = false;
};

// "Active Curves": one row per curve, " yes : " or " no  : ", three blanks and
// its name. The state list is changed in place; the caller applies it only
// after OK.
class TfrmActiveLines : public QDialog {
    Q_OBJECT
public:
    TfrmActiveLines(QWidget* owner, const std::vector<std::string>& names,
                    std::vector<std::string>& states);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QListWidget* lbLines;
    QPushButton* ActivateDesactivateButton;
    QPushButton* ActivateButton;
    QPushButton* DesactivateButton;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    void ToggleRow(int row);
    // One selected row: the current row; several: every selected row.
    void ToggleSelected();
    void SetAll(bool active);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void WriteRow(int row);
    void LayOutControls();

    const std::vector<std::string>& names_;
    std::vector<std::string>& states_;
};

// "Save Attributes": the bitmap's height and width in inches and its pixels
// per inch, numeric fields checked when they are left. OK makes the bitmap of
// that size; a size the program cannot hold ends the dialog with
// ModalResultAbort and leaves the bitmap empty.
class TdlgFormat : public QDialog {
    Q_OBJECT
public:
    TdlgFormat(QWidget* owner, QImage& bitmap);

    TDataEdit* deHeight;
    TDataEdit* deWidth;
    TDataEdit* dePPI;
    QRadioButton* rbBW;
    QRadioButton* rb16;
    QRadioButton* rb256;
    QRadioButton* rbHigh;
    QRadioButton* rbTrue;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    long double PixelsPerInch() const { return ppi_; }
    // Checks the three fields (a failure is shown by its field, which takes
    // the focus, and the dialog stays open), then makes the bitmap.
    void OkClick();

private:
    QImage& bitmap_;
    long double ppi_ = 72;
};

// InputDialog: TInputDialog, what every input dialog of the project shares: loading on activation,
// checking and storing on deactivation and close, and the modified mark of user edits.
#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <string>

#include "DataEdit.h"
#include "Main.h"

class QBoxLayout;
class QGridLayout;
class QLabel;
class QMdiSubWindow;

// An input dialog holds no project data of its own: it loads its controls
// from the project when activated and stores them back when deactivated or
// closed. An invalid entry blocks leaving and closing, and nothing is stored
// then. Only the user's edits mark the project modified; loading never does.
class TInputDialog : public QWidget, public IChildForm {
    Q_OBJECT
public:
    TInputDialog(TMainForm& owner, const char* name, const char* caption);

    // Units of the numeric fields, the controls from the project, then the
    // enabled and visible states. Also what the main window calls when the
    // project changed under an open dialog (a units switch, layers changed on
    // saving): what the dialog showed is dropped.
    void FormActivate() override;
    // Checks and stores; when an entry is invalid the dialog stays the active
    // window, nothing is stored and the answer is false.
    bool FormDeactivate() override { return Commit(); }
    bool Commit();

    TMainForm& Owner() const { return FOwner; }

protected:
    virtual void LoadControls() = 0;
    virtual void StoreControls() = 0;
    // Enabled and visible states of the controls; sets no mark.
    virtual void ShowWindows() {}
    // The dialog's own rules over its values, checked once every numeric
    // field holds a number: shows what is wrong and says whether storing may go on.
    virtual bool CheckControls() { return true; }

    TProgramData& Data() const { return FOwner.Data(); }
    // The user changed a value.
    void UserEdited() { FOwner.SetModified(true); }
    // A numeric field with its label: every user edit marks the project modified.
    TDataEdit* AddEdit(QGridLayout* grid, int row, const char* name, const std::string& caption,
                       const std::string& units, const char* labelName = nullptr, int column = 0);
    // A radio button or check box whose clicks run `handler`, then ShowWindows,
    // then mark the project modified.
    template <class Button, class Handler>
    Button* AddButton(QWidget* parent, const char* name, const char* caption, Handler handler);
    // A fixed single border with system menu and minimise box: the frame can
    // neither be resized nor maximised. Called from the constructor.
    void SetFixedFrame() { FixedFrame = true; }
    // A row at the end of `layout` with the Close button at its right.
    QPushButton* AddCloseRow(QBoxLayout* layout, QWidget* parent, const char* name);
    // The Close button: closes the frame of the dialog.
    void CloseClick();

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The focused field first, then every other numeric field: all must hold
    // a number before anything is stored.
    bool CheckEntries();
    bool HasFailedEntry() const;
    void WatchFrame();
    // What was loaded was shown in another unit system than the project's now.
    bool Stale() const { return Data().Units != LoadedUnits; }
    void ApplyFixedFrame(QMdiSubWindow* frame) const;
    void FrameStateChanged(Qt::WindowStates before, Qt::WindowStates now);

    TMainForm& FOwner;
    QPointer<QMdiSubWindow> Frame;
    bool Loaded = false;
    int LoadedUnits = 0;
    bool FixedFrame = false;
    // After a refused deactivation the dialog comes back with what the user typed.
    bool KeepEntries = false;
};

template <class Button, class Handler>
Button* TInputDialog::AddButton(QWidget* parent, const char* name, const char* caption,
                                Handler handler) {
    auto* button = new Button(QString::fromUtf8(caption), parent);
    button->setObjectName(name);
    connect(button, &QAbstractButton::clicked, this, [this, handler] {
        handler();
        ShowWindows();
        UserEdited();
    });
    return button;
}

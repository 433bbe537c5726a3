// InputDialog: TInputDialog, the common behaviour of the input dialogs.
#include "InputDialog.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QEvent>
#include <QLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

TInputDialog::TInputDialog(TMainForm& owner, const char* name, const char* caption)
    : FOwner(owner) {
    setObjectName(name);
    setWindowTitle(caption);
}

void TInputDialog::FormActivate() {
    Loaded = true;
    KeepEntries = false;
    LoadedUnits = Data().Units;
    for (TDataEdit* edit : findChildren<TDataEdit*>()) edit->SetUnits(Data().Units);
    LoadControls();
    ShowWindows();
}

bool TInputDialog::CheckEntries() {
    auto* focused = qobject_cast<TDataEdit*>(focusWidget());
    if (focused && !focused->Validate()) return false;
    for (TDataEdit* edit : findChildren<TDataEdit*>()) {
        if (edit == focused) continue;
        try {
            edit->Number();
        } catch (const Exception&) {
            // Never left by the user, so never checked: check it now.
            edit->setFocus();
            if (!edit->Validate()) return false;
        }
    }
    return CheckControls();
}

bool TInputDialog::Commit() {
    if (!Loaded) return true;  // nothing on screen came from the project yet
    if (Stale()) {
        // Stored now, the numbers on screen would land in the project unconverted.
        FormActivate();
        return true;
    }
    if (!CheckEntries()) {
        // The dialog comes back so that the user can put the entry right.
        if (Frame && Frame->mdiArea()) {
            KeepEntries = true;
            QPointer<QMdiSubWindow> frame = Frame;
            QTimer::singleShot(0, this, [frame] {
                if (frame && frame->mdiArea()) frame->mdiArea()->setActiveSubWindow(frame);
            });
        }
        return false;
    }
    StoreControls();
    return true;
}

TDataEdit* TInputDialog::AddEdit(QGridLayout* grid, int row, const char* name,
                                 const std::string& caption, const std::string& units,
                                 const char* labelName, int column) {
    auto* label = new QLabel(this);
    if (labelName) label->setObjectName(labelName);
    auto* edit = new TDataEdit(this);
    edit->setObjectName(name);
    edit->SetCaption(caption);
    edit->SetUnitsString(units);
    edit->SetEditLabel(label);
    connect(edit, &QLineEdit::textEdited, this, [this] { UserEdited(); });
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

QPushButton* TInputDialog::AddCloseRow(QBoxLayout* layout, QWidget* parent, const char* name) {
    auto* button = new QPushButton("Close", parent);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, [this] { CloseClick(); });
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(button);
    layout->addLayout(row);
    return button;
}

void TInputDialog::CloseClick() {
    // The frame closes, also before the dialog was first shown.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void TInputDialog::closeEvent(QCloseEvent* event) {
    // Closing before the first activation stores nothing: nothing was loaded;
    // nor after a units switch the dialog missed: its numbers are of the other system.
    const bool store = Loaded && !Stale();
    if (store && !CheckEntries()) {
        event->ignore();
        return;
    }
    if (store) StoreControls();
    Loaded = false;  // the frame's last deactivation stores nothing more
    event->accept();
}

void TInputDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    WatchFrame();
    if (!Loaded) FormActivate();
}

bool TInputDialog::event(QEvent* event) {
    // The frame is set up when the dialog is put into it, before it is first shown.
    if (event->type() == QEvent::ParentChange && FixedFrame)
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) ApplyFixedFrame(frame);
    return QWidget::event(event);
}

void TInputDialog::ApplyFixedFrame(QMdiSubWindow* frame) const {
    frame->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The frame keeps the size of its contents.
    if (QLayout* layout = frame->layout()) layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool TInputDialog::HasFailedEntry() const {
    for (const TDataEdit* edit : findChildren<TDataEdit*>())
        if (!edit->IsValid()) return true;
    return false;
}

void TInputDialog::WatchFrame() {
    if (Frame) return;
    Frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!Frame) return;
    connect(
        Frame, &QMdiSubWindow::windowStateChanged, this,
        [this](Qt::WindowStates before, Qt::WindowStates now) { FrameStateChanged(before, now); });
}

void TInputDialog::FrameStateChanged(Qt::WindowStates before, Qt::WindowStates now) {
    const bool wasActive = before.testFlag(Qt::WindowActive);
    const bool isActive = now.testFlag(Qt::WindowActive);
    if (!wasActive && isActive) {
        // Back after a refused entry: what the user typed stays for putting right.
        if (KeepEntries || HasFailedEntry())
            KeepEntries = false;
        else
            FormActivate();
    } else if (wasActive && !isActive) {
        Commit();
    }
}

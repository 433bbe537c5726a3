// TableRowControls: the Qt combo boxes and buttons a grid table lays over its choice and
// sub-table cells in the editor window.
#include <QComboBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <memory>

#include "TableForm.h"
#include "TableFormSupport.h"

namespace tableform {
namespace {

// Per-row widgets belong to the table model, but Qt may delete them with
// their window first; they are therefore held weakly and removed late, since
// a table can drop its controls from within a widget's own signal.
void RetireWidget(QWidget* widget) {
    if (!widget) return;
    widget->disconnect();
    widget->hide();
    widget->setObjectName(QString());
    widget->deleteLater();
}

// A per-row box or button: taking the focus, by mouse or keys, makes its row
// current (Entered). When that is refused (the entry of the cell being left
// is wrong and the user is sent back to it) the click that brought the focus
// does nothing: no list drops down, no window opens.
template <class Base>
class TRowWidget : public Base {
public:
    using Base::Base;
    std::function<void()> Entered;

protected:
    void focusInEvent(QFocusEvent* event) override {
        Refused = false;
        Base::focusInEvent(event);
        if (Entered) Entered();
        Refused = !this->hasFocus();
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (Refused) {
            Refused = false;
            event->accept();
            return;
        }
        Base::mousePressEvent(event);
    }

private:
    bool Refused = false;
};
using TRowComboBox = TRowWidget<QComboBox>;
using TRowPushButton = TRowWidget<QPushButton>;

// Runs a control's focus hook; a failure is shown, never thrown through the
// event loop.
void Enter(const TRowControl& control) {
    Guarded([&] {
        if (control.OnEnter) control.OnEnter();
    });
}

class TQtRowCombo : public TRowCombo, public TQtRowWidget {
public:
    explicit TQtRowCombo(QWidget* parent) : Box(new TRowComboBox(parent)) {
        Box->setObjectName("RowCombo");
        Box->hide();
        Box->setMaxVisibleItems(DropDownCount);
        QObject::connect(Box, &QComboBox::currentIndexChanged, Box,
                         [this](int index) { Picked(index); });
        Box->Entered = [this] { Enter(*this); };
    }
    ~TQtRowCombo() override {
        if (!Box) return;
        Box->Entered = nullptr;
        RetireWidget(Box);
    }
    QWidget* Widget() const override { return Box; }
    void SetVisible(bool visible) override {
        Visible = visible;
        if (Box) Box->setVisible(visible);
    }
    void SetItems(const std::vector<std::string>& items) override {
        Items = items;
        if (!Box) return;
        Updating = true;
        Box->clear();
        for (const auto& item : items) Box->addItem(Q(item));
        Box->setMaxVisibleItems(DropDownCount);
        Updating = false;
    }
    void SetItemIndex(int index) override {
        ItemIndex = index;
        if (!Box) return;
        Updating = true;
        Box->setCurrentIndex(index);
        Updating = false;
    }

private:
    void Picked(int index) {
        if (Updating) return;
        ItemIndex = index;
        if (TTableForm* form = TTableForm::FormOf(Box)) form->UserEdited();
        Guarded([this] {
            if (OnChange) OnChange();
        });
    }
    QPointer<TRowComboBox> Box;
    bool Updating = false;
};

class TQtRowButton : public TRowButton, public TQtRowWidget {
public:
    explicit TQtRowButton(QWidget* parent) : Button(new TRowPushButton(parent)) {
        Button->setObjectName("RowButton");
        Button->hide();
        QObject::connect(Button, &QPushButton::clicked, Button, [this] { Clicked(); });
        Button->Entered = [this] { Enter(*this); };
    }
    ~TQtRowButton() override {
        if (!Button) return;
        Button->Entered = nullptr;
        RetireWidget(Button);
    }
    QWidget* Widget() const override { return Button; }
    void SetVisible(bool visible) override {
        Visible = visible;
        if (Button) Button->setVisible(visible);
    }
    void SetCaption(const std::string& caption) override {
        Caption = caption;
        if (Button) Button->setText(Q(caption));
    }

private:
    void Clicked() {
        // What the user typed in the grid is stored before another window opens.
        if (TTableForm* form = TTableForm::FormOf(Button))
            if (!form->CommitFromControl()) return;
        Guarded([this] {
            if (OnClick) OnClick();
        });
    }
    QPointer<TRowPushButton> Button;
};

}  // namespace

void InstallRowControls() {
    TRowControlFactory::MakeCombo = [](TControlParent parent) -> std::unique_ptr<TRowCombo> {
        return std::make_unique<TQtRowCombo>(static_cast<QWidget*>(parent));
    };
    TRowControlFactory::MakeButton = [](TControlParent parent) -> std::unique_ptr<TRowButton> {
        return std::make_unique<TQtRowButton>(static_cast<QWidget*>(parent));
    };
}

}  // namespace tableform

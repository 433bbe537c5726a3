// SoilLayers: TDlgSoilLayers, the "Soill Layers" dialog.
#include "SoilLayers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStyle>
#include <algorithm>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Messages.h"
#include "SoilLayerRules.h"
#include "VelString.h"
#include "soils.h"

using namespace soillayers;

namespace {

constexpr int kGridWidth = 817;
constexpr int kRowHeight = 25;
constexpr int kGridHeight = 186;

// The layer table column that each numeric grid column shows.
int TableColumn(int gridColumn) {
    switch (gridColumn) {
        case 2:
            return SoilColumn::Bottom;
        case 3:
            return SoilColumn::MaxSide;
        case 4:
            return SoilColumn::MaxEnd;
        case 5:
            return SoilColumn::SideFactor;
        default:
            return SoilColumn::EndFactor;
    }
}

}  // namespace

TDlgSoilLayers::TDlgSoilLayers(TMainForm& owner)
    : TInputDialog(owner, "DlgSoilLayers", "Soill Layers") {
    auto* top = new QVBoxLayout(this);
    auto* group = new QGroupBox("Layers Definition", this);
    group->setObjectName("GroupBoxLayer");
    auto* inner = new QVBoxLayout(group);
    LayerGrid = new QTableWidget(0, 7, group);
    LayerGrid->setObjectName("LayerGrid");
    LayerGrid->verticalHeader()->hide();
    LayerGrid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    LayerGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LayerGrid->setSelectionMode(QAbstractItemView::NoSelection);
    LayerGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The columns keep their proportions; the grid grows with the font until
    // the headers fit, but never beyond the main window's client area. Where
    // that leaves them too narrow, the header texts take a smaller font.
    QHeaderView* header = LayerGrid->horizontalHeader();
    // The header draws its text inside a margin on either side.
    const int margin =
        std::max(8, 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header));
    // The narrowest grid whose columns, as they are rounded, hold every
    // header line in a font (in both unit systems, which can change while
    // the dialog is open).
    const auto neededWidth = [margin](const QFontMetrics& metrics) {
        std::array<int, 7> longest{};
        for (int c = 0; c < 7; ++c)
            for (int units : {1, 2})
                for (int r = 0; r < 2; ++r) {
                    const QString line = QString::fromStdString(LayerGridHeader(c, r, units));
                    longest[c] = std::max(longest[c], metrics.horizontalAdvance(line) + margin);
                }
        int width = kGridWidth;
        for (;;) {
            const std::array<int, 7> widths = LayerGridWidths(width);
            bool fits = true;
            for (int c = 0; c < 7; ++c) fits = fits && widths[c] >= longest[c];
            if (fits) return width;
            ++width;
        }
    };
    int gridWidth = neededWidth(QFontMetrics(header->font()));
    if (QMdiArea* area = owner.MdiArea()) {
        const int room = std::max(kGridWidth, area->width() - 60);
        if (gridWidth > room) {
            QFont small = header->font();
            if (small.pointSizeF() <= 0) small.setPointSizeF(QFontInfo(small).pointSizeF());
            // Half points down to 6 pt, then finer steps: a wide font (a
            // monospace one standing for sans-serif) needs less than 6 pt.
            constexpr double smallest = 4.0;
            while (small.pointSizeF() > smallest &&
                   (gridWidth = neededWidth(QFontMetrics(small))) > room)
                small.setPointSizeF(std::max(
                    smallest, small.pointSizeF() - (small.pointSizeF() > 6.0 ? 0.5 : 0.25)));
            header->setFont(small);
            // The grid takes the room there is; only where even the smallest
            // font does not fit does it grow beyond it.
            gridWidth = std::max(neededWidth(QFontMetrics(small)), room);
        }
    }
    const std::array<int, 7> widths = LayerGridWidths(gridWidth);
    for (int c = 0; c < 7; ++c) LayerGrid->setColumnWidth(c, widths[c]);
    LayerGrid->setFixedWidth(gridWidth + 2 * LayerGrid->frameWidth() +
                             LayerGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // The grid scrolls by whole layers, so that no part of a row shows under
    // the header; its height (set with the header) holds whole rows.
    LayerGrid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    LayerGrid->installEventFilter(this);
    inner->addWidget(LayerGrid);

    auto* row = new QHBoxLayout;
    auto addButton = [&](const char* name, const char* caption, void (TDlgSoilLayers::*click)()) {
        auto* b = new QPushButton(caption, group);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, [this, click] { (this->*click)(); });
        row->addWidget(b);
        return b;
    };
    ButtonAdd = addButton("ButtonAdd", "Add Layer", &TDlgSoilLayers::ButtonAddClick);
    ButtonIns = addButton("ButtonIns", "Insert Layer", &TDlgSoilLayers::ButtonInsClick);
    ButtonDel = addButton("ButtonDel", "Delete Layer", &TDlgSoilLayers::ButtonDelClick);
    CheckBoxDel = new QCheckBox("Confirm Deletion", group);
    CheckBoxDel->setObjectName("CheckBoxDel");
    CheckBoxDel->setChecked(true);
    row->addWidget(CheckBoxDel);
    row->addStretch();
    inner->addLayout(row);
    top->addWidget(group);

    for (const char* text :
         {"Notes:",
          "* Bottom of last layer must be deeper than the pile tip plus two pile diameters.",
          "** If entries are left as zero, the program assumes no limits in Side/End Transfers.",
          "** Use a very small number (e.g. 0.001) for layers where load transfer should be "
          "ignored.",
          "*** Reduction factors can be specified for LRFD requirement or for other design "
          "considerations such as driving strength loss."})
        top->addWidget(new QLabel(text, this));
    AddCloseRow(top, this, "Button1");
}

void TDlgSoilLayers::SetHeaders() {
    for (int c = 0; c < 7; ++c) {
        const std::string text =
            LayerGridHeader(c, 0, Data().Units) + "\n" + LayerGridHeader(c, 1, Data().Units);
        LayerGrid->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromStdString(text)));
    }
    // As many whole rows as fit the grid's height below the two-line header,
    // and no part of another: the last layer shows whole when scrolled to.
    const int header = LayerGrid->horizontalHeader()->sizeHint().height();
    const int frame = 2 * LayerGrid->frameWidth();
    const int rows = std::max(1, (kGridHeight - header - frame + kRowHeight / 2) / kRowHeight);
    LayerGrid->setFixedHeight(header + frame + rows * kRowHeight);
}

void TDlgSoilLayers::LoadControls() {
    // Silt is offered while USACE is the only capacity method at this activation.
    SiltAllowedFlag = SiltAllowed(Data().MethodFlags);
    SetHeaders();
    const int layers = D().RowCount();
    // Loaded again over the same layers (the dialog back in front, the project
    // saved), the fields stay and only their values are refreshed, so the one
    // the user is in keeps its caret.
    if (static_cast<int>(Edits.size()) == layers && LayerGrid->rowCount() == layers)
        FillControls();
    else
        PositionControls();
    if (Current < 0 || Current >= layers) Current = layers > 0 ? 0 : -1;
    ShowButtons();
}

TDataEdit* TDlgSoilLayers::Edit(int layer, int gridColumn) const {
    if (layer < 0 || layer >= static_cast<int>(Edits.size())) return nullptr;
    if (gridColumn < FirstEditColumn || gridColumn > LastEditColumn) return nullptr;
    return Edits[layer][gridColumn - FirstEditColumn];
}

void TDlgSoilLayers::PositionControls() {
    const TGridTable& d = D();
    const int layers = d.RowCount();
    // Widgets of a removed row go with it; every row is built again from the table.
    LayerGrid->setRowCount(0);
    LayerGrid->setRowCount(layers);
    Edits.assign(layers, {});
    for (int i = 0; i < layers; ++i) {
        auto* button = new QPushButton(QString("Edit Layer %1").arg(i + 1));
        button->setObjectName(QString("EditLayer%1").arg(i + 1));
        connect(button, &QPushButton::clicked, this, [this, i] { ButtonClick(i); });
        LayerGrid->setCellWidget(i, 0, button);

        auto* combo = new QComboBox;
        combo->setObjectName(QString("SoilType%1").arg(i + 1));
        combo->installEventFilter(this);
        connect(combo, &QComboBox::activated, this,
                [this, i](int index) { ComboChange(i, index); });
        LayerGrid->setCellWidget(i, 1, combo);

        for (int c = FirstEditColumn; c <= LastEditColumn; ++c) {
            auto* edit = new TDataEdit;
            edit->setObjectName(QString("LayerEdit%1_%2").arg(i + 1).arg(c));
            edit->installEventFilter(this);
            connect(edit, &QLineEdit::textEdited, this, [this] { UserEdited(); });
            LayerGrid->setCellWidget(i, c, edit);
            Edits[i].push_back(edit);
        }
    }
    FillControls();
}

void TDlgSoilLayers::FillControls() {
    const TGridTable& d = D();
    const int units = Data().Units;
    for (int i = 0; i < d.RowCount() && i < static_cast<int>(Edits.size()); ++i) {
        const int type = d.GetInteger(SoilColumn::Type, i);
        if (auto* combo = qobject_cast<QComboBox*>(LayerGrid->cellWidget(i, 1))) {
            QStringList items;
            for (const std::string& item : SoilTypeItems(SiltAllowedFlag, type))
                items << QString::fromStdString(item);
            QStringList shown;
            for (int k = 0; k < combo->count(); ++k) shown << combo->itemText(k);
            if (shown != items) {
                combo->clear();
                combo->addItems(items);
            }
            combo->setCurrentIndex(type >= 1 && type <= combo->count() ? type - 1 : 0);
        }
        for (int c = FirstEditColumn; c <= LastEditColumn; ++c) {
            TDataEdit* edit = Edit(i, c);
            edit->SetUnits(units);
            edit->SetNumber(d.GetColumn(TableColumn(c))->GetFloat(i));
        }
    }
}

bool TDlgSoilLayers::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // The layer last touched through a field or a type box is the current one.
        for (int i = 0; i < LayerGrid->rowCount(); ++i)
            for (int c = 1; c <= LastEditColumn; ++c)
                if (LayerGrid->cellWidget(i, c) == watched) Current = i;
    } else if (watched == LayerGrid && event->type() == QEvent::KeyPress && LayerGrid->hasFocus()) {
        // The grid itself has the focus (as when the dialog opens): Enter
        // enters the field of the current cell, and a typed character enters
        // it and replaces the value (an operator still goes after it).
        // Space does nothing there: it would only empty the value.
        auto* key = static_cast<QKeyEvent*>(event);
        auto* edit = qobject_cast<TDataEdit*>(
            LayerGrid->cellWidget(LayerGrid->currentRow(), LayerGrid->currentColumn()));
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool plain =
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (plain && key->key() == Qt::Key_Space) return true;
        const bool typed = plain && !key->text().isEmpty() && key->text()[0].isPrint();
        if (edit && edit->isEnabled() && (enter || typed)) {
            // The field comes into view before anything goes into it.
            LayerGrid->scrollTo(LayerGrid->currentIndex());
            edit->setFocus(Qt::OtherFocusReason);
            if (typed) {
                QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(),
                               key->isAutoRepeat(), key->count());
                QCoreApplication::sendEvent(edit, &copy);
            }
            return true;
        }
    }
    return TInputDialog::eventFilter(watched, event);
}

void TDlgSoilLayers::StoreControls() {
    TGridTable& d = D();
    for (int i = 0; i < d.RowCount() && i < static_cast<int>(Edits.size()); ++i)
        for (int c = FirstEditColumn; c <= LastEditColumn; ++c) {
            const long double value = Edit(i, c)->Number();
            TColumn* column = d.GetColumn(TableColumn(c));
            if (column->GetFloat(i) != value) column->SetFloat(i, value);
        }
}

void TDlgSoilLayers::ShowButtons() {
    const TLayerButtons b = LayerButtons(D().RowCount());
    ButtonAdd->setEnabled(b.Add);
    ButtonIns->setEnabled(b.Insert);
    ButtonDel->setEnabled(b.Delete);
}

void TDlgSoilLayers::ButtonAddClick() {
    // What is typed in the grid goes into the table first; a bad entry stops here.
    if (!Commit()) return;
    const int row = AddLayer(D());
    if (row < 0) return;
    Current = row;
    PositionControls();
    LayerGrid->scrollToBottom();
    ShowButtons();
    UserEdited();
}

void TDlgSoilLayers::ButtonInsClick() {
    if (!Commit()) return;
    const int row = InsertLayer(D(), Current);
    if (row < 0) return;
    Current = row;
    PositionControls();
    ShowButtons();
    UserEdited();
}

void TDlgSoilLayers::ButtonDelClick() {
    if (!LayerButtons(D().RowCount()).Delete) return;
    if (!Commit()) return;
    const int row = ActingLayer(Current, D().RowCount());
    if (CheckBoxDel->isChecked() &&
        Messages().ask(DeleteQuestion(row), TMsgButtons::YesNo) != TMsgResult::Yes)
        return;
    Current = DeleteLayer(D(), row);
    PositionControls();
    ShowButtons();
    UserEdited();
}

void TDlgSoilLayers::ComboChange(int layer, int index) {
    if (layer < 0 || layer >= D().RowCount()) return;
    Current = layer;
    const int type = index + 1;
    if (type == D().GetInteger(SoilColumn::Type, layer)) return;
    if (!Commit()) {
        PositionControls();  // the box shows the stored type again
        return;
    }
    ChangeSoilType(D(), layer, type);
    UserEdited();
}

void TDlgSoilLayers::ButtonClick(int layer) {
    if (layer < 0 || layer >= D().RowCount()) return;
    if (!Commit()) return;
    Current = layer;
    TDlgSoils soils(Owner(), layer + 1, D().GetInteger(SoilColumn::Type, layer), this);
    soils.FormActivate();
    soils.exec();
}

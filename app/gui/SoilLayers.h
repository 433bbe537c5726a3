// SoilLayers: TDlgSoilLayers, the "Soill Layers" dialog: the layer grid with a soil-type box, an
// "Edit Layer" button and five numeric fields per layer, and adding, inserting and deleting layers.
#pragma once

#include <vector>

#include "InputDialog.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;

class TDlgSoilLayers : public TInputDialog {
    Q_OBJECT
public:
    explicit TDlgSoilLayers(TMainForm& owner);

    // The layer (0-based) the user last touched; Insert and Delete act on it,
    // or on the last layer when it is -1.
    int CurrentLayer() const { return Current; }
    // The grid columns that hold numbers: 2 .. 6.
    static constexpr int FirstEditColumn = 2;
    static constexpr int LastEditColumn = 6;
    // The field of a layer's grid column, or null.
    TDataEdit* Edit(int layer, int gridColumn) const;

    void ButtonAddClick();
    void ButtonInsClick();
    void ButtonDelClick();
    // The "Edit Layer" button of a layer: the modal layer properties dialog.
    void ButtonClick(int layer);
    void ComboChange(int layer, int index);

protected:
    void LoadControls() override;
    // The numbers of the grid into the layer table.
    void StoreControls() override;

private:
    // Builds the grid from the layer table, one row and its controls per layer.
    void PositionControls();
    // The values of the layer table into the controls the grid has.
    void FillControls();
    void ShowButtons();
    void SetHeaders();
    TGridTable& D() const { return Owner().Tables().D(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

    QTableWidget* LayerGrid = nullptr;
    QPushButton* ButtonAdd = nullptr;
    QPushButton* ButtonIns = nullptr;
    QPushButton* ButtonDel = nullptr;
    QCheckBox* CheckBoxDel = nullptr;
    int Current = -1;
    bool SiltAllowedFlag = false;
    std::vector<std::vector<TDataEdit*>> Edits;  // per layer, grid columns 2 .. 6
};

// soils: TDlgSoils, the modal "Data for Layer n" dialog: the property table of one soil layer on
// the tab of its soil type, values at the top and at the bottom of the layer.
#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QRadioButton;
class QTabWidget;
class TDataEdit;
class TGridTable;
class TMainForm;

class TDlgSoils : public QDialog {
    Q_OBJECT
public:
    // layer: 1-based layer number; type: its soil type code (1 sand, 2 clay, 3 silt).
    TDlgSoils(TMainForm& owner, int layer, int type, QWidget* parent = nullptr);

    // Loads the controls of the type's tab from the layer's property table.
    void FormActivate();
    // Checks every field of the tab; when all hold valid numbers, stores them
    // (blow counts rounded, halves to even) and says true. Once the user chose
    // between friction angle and blow counts or edited a field, the input not
    // chosen is cleared.
    bool FormDeactivate();

    // The edit of property column `column` at the top (row 0) or bottom (1)
    // of the tab of `type`; null when that tab has no such field.
    TDataEdit* Edit(int type, int column, int row) const;

protected:
    void done(int result) override;

private:
    QWidget* MakeTab(int type);
    void AddRow(QWidget* tab, class QGridLayout* grid, int& gridRow, int type, int column,
                const char* caption, const char* units);
    void ShowWindows();
    TGridTable* Table() const;

    TMainForm& Owner;
    int Layer;
    int Type;
    QTabWidget* PageControl1 = nullptr;
    // The user clicked a radio button or typed in a field since the loading.
    bool UserChose = false;
    // [type][column][row]
    std::array<std::array<std::array<TDataEdit*, 2>, 8>, 4> Edits{};
    QRadioButton* RadioButton1 = nullptr;  // sand: friction angle
    QRadioButton* RadioButton2 = nullptr;  // sand: blow counts
    QRadioButton* RadioButton3 = nullptr;  // silt: friction angle
    QRadioButton* RadioButton4 = nullptr;  // silt: blow counts
    QLabel* KoHeading = nullptr;
    std::array<QLabel*, 3> KoNotes{};
    QLabel* NqNote1 = nullptr;
    QLabel* NqNote2 = nullptr;
    QLabel* UserHeading = nullptr;
    QLabel* ClayUserHeading = nullptr;
    QLabel* IcpHeading = nullptr;
    std::array<QLabel*, 2> QcNotes{};  // sand, clay
    std::array<QLabel*, 5> RemoldedNotes{};
};

// pilemat: TfrmMaterial, the "Pile Material" dialog: pile type, pile end, section shape, taper
// angle, modulus and cross-section area.
#pragma once

#include "InputDialog.h"

class QLabel;
class QPushButton;
class QRadioButton;

// The area the dialog shows for "Calculate from Pile Section" (in² | m²):
// the tip area for an H-pile or a square precast pile (`fromTipArea`),
// otherwise from the stored pile type: a steel pipe (OD² - ID²) x 3.1416 / 4,
// any other OD² x 3.1416 / 4; in SI the mm² are turned into m².
long double AutoSectionArea(const TProgramData& data, bool fromTipArea);

class TfrmMaterial : public TInputDialog {
    Q_OBJECT
public:
    explicit TfrmMaterial(TMainForm& owner);

protected:
    void LoadControls() override;
    void StoreControls() override;
    void ShowWindows() override;

private:
    bool TaperedChecked() const;
    int CheckedPileType() const;
    void SectionButton1Click();

    QRadioButton* OptSteel;
    QRadioButton* OptTimber;
    QRadioButton* OptConcrete;
    QRadioButton* OptRaymond;
    QRadioButton* OptUniform;
    QRadioButton* OptHpile;
    QRadioButton* OptMonotube;
    QRadioButton* OpenEnded;
    QRadioButton* CloseEnded;
    QRadioButton* OptDrain;
    QRadioButton* OptUndrain;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    TDataEdit* deAngle;
    QLabel* lblAngle1;
    QLabel* lblAngle2;
    TDataEdit* deModulus;
    TDataEdit* DeSection;
    TDataEdit* DeAutoSection;
    QPushButton* SectionButton1;
};

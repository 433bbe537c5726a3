// CPTOptions: TDlgInputMotion, the "Data of Cone Penetration Test" dialog: the user's CPT text
// file, how to read it, and its plots as Qc, converted SPT or converted Su against depth.
#pragma once

#include <string>

#include "CPTReader.h"
#include "InputDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Loads on activation and stores on deactivation and close as every input
// dialog does; Ua is the dialog's own and survives both.
class TDlgInputMotion : public TInputDialog {
    Q_OBJECT

public:
    explicit TDlgInputMotion(TMainForm& main);

    void BtnBrowseClick();
    void EdtWordChange();
    void Button1Click();       // Edit File
    void Image1Click();        // Qc
    void SpeedButton1Click();  // converted SPT
    void SpeedButton2Click();  // converted Su
    void Button2Click();       // Close

    // Reads the named file into the project's CPT rows and the CPT data plot
    // in the given view. On any failure the rows and the plot stay as they
    // were; with showErrors the user is told why. True when the file was read.
    bool ReadMotionData(const std::string& fileName, TCPTView view, bool showErrors);

    // Ua, kept by the dialog only.
    long double Ua() const;

protected:
    // The file name and the three counts.
    void LoadControls() override;
    void StoreControls() override;
    // "Edit File" only with a file name.
    void ShowWindows() override;

private:
    void GraphicsClick(TCPTView view);
    void NumberEdited(TDataEdit* edit, long double stored);

    QLineEdit* EdtWord = nullptr;
    QPushButton* BtnBrowse = nullptr;
    QPushButton* Button1 = nullptr;
    TDataEdit* DataEdit4 = nullptr;
    TDataEdit* DataEdit1 = nullptr;
    TDataEdit* DataEdit5 = nullptr;
    TDataEdit* DataEdit6 = nullptr;
    QPushButton* Image1 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QPushButton* Button2 = nullptr;
};

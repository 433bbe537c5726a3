// About: TAboutBox, the modal "About TARVO" box.
#pragma once

#include <QDialog>

namespace tarvo {
class TDocumentOpener;
}

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(tarvo::TDocumentOpener& opener, QWidget* parent = nullptr);
};

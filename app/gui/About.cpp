// About: the product, its version and release date, and the maker's addresses.
#include "About.h"

#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "Launcher.h"
#include "Main.h"
#include "MainLogic.h"

// Builds the whole box in its constructor: labels stacked in one column, then the OK button. The
// version, mail and web texts come from mainlogic and the release date from TMainForm, so nothing
// here needs editing for a new release. A click on either link goes to opener, which is kept by
// reference and must outlive the box.
TAboutBox::TAboutBox(tarvo::TDocumentOpener& opener, QWidget* parent) : QDialog(parent) {
    setObjectName("AboutBox");
    setWindowTitle("About TARVO");
    auto* layout = new QVBoxLayout(this);
    // Returns the label so that a caller can go on to set its font, wrapping or link handling; the
    // box owns it as its parent.
    auto addLabel = [&](const char* name, const QString& text) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        layout->addWidget(label);
        return label;
    };
    QFont big = font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    addLabel("ProductName", "TARVO")->setFont(big);
    addLabel("Version", QString("Version ") + mainlogic::kVersionText + " - Offshore");
    QLabel* comments = addLabel(
        "Comments",
        "A program for analyzing the axial capacity and short-term settlement of driven piles "
        "under axial loading.");
    comments->setWordWrap(true);
    addLabel("TodayDate",
             "Today's Date: " + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    addLabel("ReleaseDate",
             "Current Release Date: " + QString::fromStdString(TMainForm::GetReleaseDateText()));
    QLabel* mail =
        addLabel("lblMail", QString("<a href=\"mailto:%1\">%1</a>").arg(mainlogic::kSupportMail));
    QLabel* web = addLabel("lblWeb", QString("<a href=\"%1\">%1</a>").arg(mainlogic::kWebSite));
    for (QLabel* link : {mail, web}) {
        // Set explicitly so that Qt reads the anchor as markup without having to detect it. QLabel
        // opens no links itself by default but emits linkActivated, which the connection below
        // relies on.
        link->setTextFormat(Qt::RichText);
        connect(link, &QLabel::linkActivated, this,
                [&opener](const QString& url) { opener.OpenUrl(url.toStdString()); });
    }
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OKButton");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

// Message boxes behind a small interface: the Qt boxes for the program, a recording fake for tests.
#include "Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

// Message texts pass through one helper that turns carriage returns into line breaks and runs a
// blocking box titled with the application's name. The four box methods differ in icon and
// buttons, and a question's pressed button is mapped back to the program's own answer type.
// Callers reach a box through a shared sink pointer, which falls back to parentless Qt boxes while
// it is null.
std::string MessageLines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // Skips the second half of a pair, so "a\r\nb" gives one break, not two.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

namespace {

int ShowBox(QWidget* parent, QMessageBox::Icon icon, const std::string& text,
            QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, QApplication::applicationName(),
                    QString::fromStdString(MessageLines(text)), buttons, parent);
    return box.exec();
}

}  // namespace

void TQtMessages::info(const std::string& text) {
    ShowBox(parent_, QMessageBox::Information, text, QMessageBox::Ok);
}

void TQtMessages::plain(const std::string& text) {
    ShowBox(parent_, QMessageBox::NoIcon, text, QMessageBox::Ok);
}

void TQtMessages::warning(const std::string& text) {
    ShowBox(parent_, QMessageBox::Warning, text, QMessageBox::Ok);
}

TMsgResult TQtMessages::ask(const std::string& text, TMsgButtons buttons) {
    QMessageBox::StandardButtons b = QMessageBox::Yes | QMessageBox::No;
    if (buttons == TMsgButtons::YesNoCancel) b |= QMessageBox::Cancel;
    // Replaces the Yes and No set above instead of adding to them.
    if (buttons == TMsgButtons::OkCancel) b = QMessageBox::Ok | QMessageBox::Cancel;
    switch (ShowBox(parent_, QMessageBox::Question, text, b)) {
        case QMessageBox::Ok:
            return TMsgResult::Ok;
        case QMessageBox::Yes:
            return TMsgResult::Yes;
        case QMessageBox::No:
            return TMsgResult::No;
        default:
            return TMsgResult::Cancel;
    }
}

namespace {
// Returns a reference to the pointer, so SetMessages can assign through it.
IMessages*& Installed() {
    static IMessages* sink = nullptr;
    return sink;
}
}  // namespace

IMessages& Messages() {
    if (!Installed()) {
        static TQtMessages boxes;
        return boxes;
    }
    return *Installed();
}

// The sink is not owned and must outlive its use; null brings the Qt boxes back.
void SetMessages(IMessages* sink) { Installed() = sink; }

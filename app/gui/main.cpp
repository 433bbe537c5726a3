// TARVOWIN: the program unit: the application object, the main window and the message loop.
#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "Main.h"
#include "Messages.h"
#include "NumericLocale.h"

namespace {

// No error that escapes a command ends the program: it is shown and the
// program goes on.
class TApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            Messages().info(e.what());
        } catch (...) {
            Messages().info("An unexpected error occurred.");
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    app.setApplicationName(mainlogic::kApplicationTitle);
    // Project files, the report and the plot data always use "." as the
    // decimal separator, whatever the user's locale.
    tarvo::UseDotDecimalSeparator();

    TQtMessages boxes;
    SetMessages(&boxes);

    QStringList arguments = app.arguments();
    arguments.removeFirst();
    TMainForm form(TMainServices{&boxes}, arguments);
    boxes.setParent(&form);
    form.show();
    const int code = app.exec();
    SetMessages(nullptr);
    return code;
}

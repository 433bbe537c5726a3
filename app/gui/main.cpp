// TARVOWIN: the program unit: the application object, the main window and the message loop.
#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <exception>

#include "ColumnTypes.h"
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
    int code = 0;
    {
        TApplication app(argc, argv);
        app.setApplicationName(mainlogic::kApplicationTitle);
        // Project files, the report and the plot data always use "." as the
        // decimal separator, whatever the user's locale.
        tarvo::UseDotDecimalSeparator();

        TQtMessages boxes;
        SetMessages(&boxes);

        QStringList arguments = app.arguments();
        arguments.removeFirst();
        {
            TMainForm form(TMainServices{&boxes}, arguments);
            boxes.setParent(&form);
            form.show();
            code = app.exec();
            boxes.setParent(nullptr);
        }  // the main window and the grid tables it owns are gone
        SetMessages(nullptr);
    }
    // The column classes registered at start go again; a class still
    // registered then is a fault of the program.
    UnregisterStandardColumnTypes();
    try {
        RequireNoColumnTypes();
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.Message().c_str());
        return code != 0 ? code : 1;
    }
    return code;
}

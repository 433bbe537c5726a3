// Runs the window tests inside one application object, headless unless told otherwise.
#include <QApplication>
#include <gtest/gtest.h>

#include "TableForm.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("TARVO");
    InstallTableForms();
    return RUN_ALL_TESTS();
}

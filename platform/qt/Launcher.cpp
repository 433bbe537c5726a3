// Launcher: QProcess and QDesktopServices behind the launcher and opener interfaces.
#include "Launcher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace tarvo {

bool TQtProcessLauncher::StartDetached(const std::string& program,
                                       const std::vector<std::string>& arguments) {
    // An empty name is refused here, before Qt is asked to start anything.
    if (program.empty()) return false;
    QStringList args;
    for (const std::string& a : arguments) args << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromStdString(program), args);
}

bool TDesktopOpener::OpenFile(const std::string& path) {
    // Building the URL from a local path keeps characters such as "#" and "?" in the file name;
    // parsed as a URL, they would start a fragment or a query.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

bool TDesktopOpener::OpenUrl(const std::string& url) {
    // Strict parsing refuses a malformed address instead of repairing it, so the caller gets
    // false.
    const QUrl u(QString::fromStdString(url), QUrl::StrictMode);
    if (!u.isValid()) return false;
    return QDesktopServices::openUrl(u);
}

}  // namespace tarvo

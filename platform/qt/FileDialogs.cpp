// FileDialogs: QFileDialog behind the file dialog interface.
#include "FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace tarvo {

std::vector<std::string> QtNameFilters(const std::string& filter) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (start <= filter.size()) {
        const auto bar = filter.find('|', start);
        parts.push_back(
            filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    std::vector<std::string> result;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string description = parts[i];
        std::string pattern = parts[i + 1];
        // Qt takes the patterns from the parentheses at the end of the text.
        const auto open = description.rfind('(');
        if (open != std::string::npos && !description.empty() && description.back() == ')')
            description.erase(open);
        if (pattern == "*.*") pattern = "*";
        for (auto& c : pattern)
            if (c == ';') c = ' ';
        result.push_back(description + "(" + pattern + ")");
    }
    return result;
}

namespace {

QStringList ToQt(const std::vector<std::string>& filters) {
    QStringList list;
    for (const auto& f : filters) list << QString::fromStdString(f);
    return list;
}

std::optional<TFileChoice> Run(QFileDialog& dialog, const QStringList& filters) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    TFileChoice choice;
    choice.path = dialog.selectedFiles().front().toStdString();
    const int index = filters.indexOf(dialog.selectedNameFilter());
    choice.filterIndex = index < 0 ? 1 : index + 1;
    return choice;
}

}  // namespace

std::optional<TFileChoice> TQtFileDialogs::Open(const TFileDialogRequest& request) {
    const QStringList filters = ToQt(QtNameFilters(request.filter));
    QFileDialog dialog(parent_, QString::fromStdString(request.title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExt));
    if (!request.initialPath.empty())
        dialog.setDirectory(QString::fromStdString(request.initialPath));
    return Run(dialog, filters);
}

std::optional<TFileChoice> TQtFileDialogs::Save(const TFileDialogRequest& request) {
    const QStringList filters = ToQt(QtNameFilters(request.filter));
    QFileDialog dialog(parent_, QString::fromStdString(request.title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExt));
    if (!request.initialPath.empty()) {
        const QFileInfo proposed(QString::fromStdString(request.initialPath));
        if (proposed.isAbsolute()) dialog.setDirectory(proposed.absolutePath());
        dialog.selectFile(proposed.fileName());
    }
    return Run(dialog, filters);
}

}  // namespace tarvo

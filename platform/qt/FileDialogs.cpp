// FileDialogs: QFileDialog behind the file dialog interface.
#include "FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <filesystem>
#include <memory>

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

std::string FolderProposal(const std::string& folder) {
    if (folder.empty()) return {};
    return (std::filesystem::path(folder) / "").string();
}

std::string NotAProgramText(const std::string& path) {
    return path + "\nis not a program: choose a file that can be run.";
}

namespace {

// The listing of a program's open dialog: folders, and while `programsOnly`
// only the files that can be run.
class TProgramFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void SetProgramsOnly(bool on) {
        programsOnly_ = on;
        invalidateFilter();
    }
    // The files keep the order of the file system model (folders first, names
    // without regard to case).
    void sort(int column, Qt::SortOrder order) override {
        if (sourceModel()) sourceModel()->sort(column, order);
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!programsOnly_ || !files) return true;
        const QModelIndex index = files->index(row, 0, parent);
        if (files->isDir(index) || files->fileName(index) == "..") return true;
        return QFileInfo(files->filePath(index)).isExecutable();
    }

private:
    bool programsOnly_ = true;
};

// The open dialog of a program: the first filter lists only the files that
// can be run, the others everything they match; whichever is in force, only
// a file that can be run is taken.
class TProgramFileDialog : public QFileDialog {
public:
    TProgramFileDialog(QWidget* parent, const QString& title) : QFileDialog(parent, title) {
        // The listing filter needs the dialog's own file view.
        setOption(QFileDialog::DontUseNativeDialog);
        filter_ = new TProgramFilter(this);
        setProxyModel(filter_);
        connect(this, &QFileDialog::filterSelected, this,
                [this](const QString& filter) { ListFor(filter); });
    }
    void ListFor(const QString& nameFilter) {
        filter_->SetProgramsOnly(!nameFilters().isEmpty() && nameFilter == nameFilters().front());
    }

protected:
    void accept() override {
        const QStringList files = selectedFiles();
        if (!files.isEmpty()) {
            const QFileInfo chosen(files.front());
            if (chosen.isFile() && !chosen.isExecutable()) {
                QMessageBox::warning(
                    this, windowTitle(),
                    QString::fromStdString(NotAProgramText(files.front().toStdString())));
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    TProgramFilter* filter_ = nullptr;
};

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
    const QString title = QString::fromStdString(request.title);
    std::unique_ptr<QFileDialog> dialog;
    if (request.executablesOnly)
        dialog = std::make_unique<TProgramFileDialog>(parent_, title);
    else
        dialog = std::make_unique<QFileDialog>(parent_, title);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters(filters);
    dialog->setDefaultSuffix(QString::fromStdString(request.defaultExt));
    if (!request.initialPath.empty()) {
        const QFileInfo initial(QString::fromStdString(request.initialPath));
        if (!initial.isDir() && initial.dir().exists()) {
            // A file's path (a program, a data file): its folder, with the file
            // selected when it is there.
            dialog->setDirectory(initial.absolutePath());
            if (initial.exists()) dialog->selectFile(initial.fileName());
        } else {
            dialog->setDirectory(QString::fromStdString(request.initialPath));
        }
    }
    if (auto* programs = dynamic_cast<TProgramFileDialog*>(dialog.get()))
        programs->ListFor(dialog->selectedNameFilter());
    return Run(*dialog, filters);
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

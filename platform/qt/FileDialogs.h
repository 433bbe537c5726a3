// FileDialogs: the open and save file dialogs behind a small interface, with a recording fake for
// tests.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace tarvo {

// What a file dialog is opened with. The filter is written as pairs of
// description and pattern separated by "|":
// "TARVO 2014(*.tv6d)|*.tv6d|All Files(*.*)|*.*".
struct TFileDialogRequest {
    std::string title;
    std::string filter;
    std::string defaultExt;  // without the dot; added when the name has no extension
    // Save: the proposed file. Open: the starting directory, or a file whose
    // directory the dialog starts in, with the file selected.
    std::string initialPath;
    // Open only: a program is asked for. Only files that can be run may be
    // chosen, and the first filter lists only those (on systems where
    // programs carry no extension of their own).
    bool executablesOnly = false;
};

struct TFileChoice {
    std::string path;
    int filterIndex = 1;  // 1-based position of the filter in force when OK was pressed
};

class TFileDialogs {
public:
    virtual ~TFileDialogs() = default;
    // An existing file, or nothing when the dialog was cancelled.
    virtual std::optional<TFileChoice> Open(const TFileDialogRequest& request) = 0;
    // A file name in an existing directory; overwriting asks first.
    virtual std::optional<TFileChoice> Save(const TFileDialogRequest& request) = 0;
};

// What a save dialog is given to start in a folder with no file proposed:
// the folder with a trailing separator; empty for no folder.
std::string FolderProposal(const std::string& folder);

// The Qt name filters of a "|"-separated filter: "TARVO 2014(*.tv6d)" and so
// on; a pattern "*.*" becomes "*", so that names without a dot are listed.
std::vector<std::string> QtNameFilters(const std::string& filter);

// The message that refuses a chosen file that cannot be run.
std::string NotAProgramText(const std::string& path);

class TQtFileDialogs : public TFileDialogs {
public:
    explicit TQtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    std::optional<TFileChoice> Open(const TFileDialogRequest& request) override;
    std::optional<TFileChoice> Save(const TFileDialogRequest& request) override;

private:
    QWidget* parent_;
};

// Records every request; answers come from a queue (cancel when it is empty).
class TRecordingFileDialogs : public TFileDialogs {
public:
    std::vector<TFileDialogRequest> opens;
    std::vector<TFileDialogRequest> saves;
    std::deque<std::optional<TFileChoice>> answers;

    std::optional<TFileChoice> Open(const TFileDialogRequest& request) override {
        opens.push_back(request);
        return Next();
    }
    std::optional<TFileChoice> Save(const TFileDialogRequest& request) override {
        saves.push_back(request);
        return Next();
    }

private:
    std::optional<TFileChoice> Next() {
        if (answers.empty()) return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

}  // namespace tarvo

// Message boxes behind a small interface: the Qt boxes for the program, a recording fake for tests.
#pragma once

#include <string>
#include <vector>

class QWidget;

// The answers of a question box.
enum class TMsgResult { Ok, Yes, No, Cancel };

// The buttons a question box offers.
enum class TMsgButtons { YesNo, YesNoCancel, OkCancel };

// Every message the windows show goes through this interface, so tests can
// record the messages and choose the answers. A "\r" in a text is shown as a
// line break.
class IMessages {
public:
    virtual ~IMessages() = default;
    // Errors and notices: an information box with an OK button.
    virtual void info(const std::string& text) = 0;
    // A plain message box (no icon) with an OK button.
    virtual void plain(const std::string& text) = 0;
    // A warning box with an OK button.
    virtual void warning(const std::string& text) = 0;
    // A question; returns the button pressed (Cancel when the box is closed).
    virtual TMsgResult ask(const std::string& text, TMsgButtons buttons) = 0;
};

// "\r" and "\r\n" become "\n", so a Qt box breaks the line there.
std::string MessageLines(const std::string& text);

// The real boxes, shown modal over `parent` (may be null) with the
// application's name as caption.
class TQtMessages : public IMessages {
public:
    explicit TQtMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void info(const std::string& text) override;
    void plain(const std::string& text) override;
    void warning(const std::string& text) override;
    TMsgResult ask(const std::string& text, TMsgButtons buttons) override;

private:
    QWidget* parent_;
};

// Records every message for tests; questions take their answers from a queue
// (Cancel when it runs dry).
class TRecordingMessages : public IMessages {
public:
    enum class Kind { Info, Plain, Warning, Ask };
    struct Entry {
        Kind kind;
        std::string text;
    };
    std::vector<Entry> entries;
    std::vector<TMsgResult> answers;

    void info(const std::string& text) override { entries.push_back({Kind::Info, text}); }
    void plain(const std::string& text) override { entries.push_back({Kind::Plain, text}); }
    void warning(const std::string& text) override { entries.push_back({Kind::Warning, text}); }
    TMsgResult ask(const std::string& text, TMsgButtons) override {
        entries.push_back({Kind::Ask, text});
        if (answers.empty()) return TMsgResult::Cancel;
        TMsgResult r = answers.front();
        answers.erase(answers.begin());
        return r;
    }
    // The text of the last message, empty if none.
    std::string last() const { return entries.empty() ? std::string() : entries.back().text; }
    void clear() { entries.clear(); }
};

// The program-wide sink the windows use when none is given to them; the
// application installs the Qt boxes, tests install a recording fake.
IMessages& Messages();
void SetMessages(IMessages* sink);

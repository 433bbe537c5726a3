// TableFormSupport: small helpers the table editor window and its per-row controls share.
#pragma once

#include <QString>
#include <Qt>

class QWidget;
#include <string>

#include "Messages.h"
#include "VelString.h"

namespace tableform {

inline QString Q(const std::string& text) { return QString::fromStdString(text); }

inline bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Runs what a user's click or choice starts; a failure is shown, never
// thrown through the event loop.
template <class F>
void Guarded(F&& action) {
    try {
        action();
    } catch (const Exception& e) {
        Messages().info(e.Message());
    } catch (const std::exception& e) {
        Messages().info(e.what());
    }
}

// The widget behind a per-row control.
class TQtRowWidget {
public:
    virtual ~TQtRowWidget() = default;
    virtual QWidget* Widget() const = 0;
};

// Makes grid tables draw their per-row combo boxes and buttons as Qt widgets.
void InstallRowControls();

}  // namespace tableform

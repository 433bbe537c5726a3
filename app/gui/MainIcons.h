// MainIcons: the pictures of the main window's tool bar buttons.
#pragma once

#include <QIcon>

class QStyle;

// What each tool bar button does, for its picture.
enum class TToolIcon {
    NewFile,
    OpenFile,
    SaveFile,
    Run,
    SoilLayers,
    ViewOutput,
    SoilProfile,
    CombinedPlot,
    TZCurves,
    LoadSettlement,
};

// The desktop theme's standard icon where one fits (the style's own when the
// theme has none), a small drawn picture otherwise; in both cases with a
// faded picture for the disabled state, so that a disabled button never
// looks like an enabled one.
QIcon ToolBarIcon(TToolIcon kind, const QStyle& style);

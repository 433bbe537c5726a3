// Helpers of the plot drawing tests: curves from point lists, saved images and pixel counts, and
// the fixture of the plot window tests.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QRect>

#include <initializer_list>
#include <string>
#include <utility>

#include "FileDialogs.h"
#include "Messages.h"
#include "PlotForm.h"
#include "PltData.h"

namespace plottest {

inline void AddCurve(TGraphPlot& plot,
                     std::initializer_list<std::pair<long double, long double>> points) {
    const int i = plot.GetNumLines();
    plot.SetNumLines(i + 1);
    if (i == 0) plot.SetNumPoints(static_cast<int>(points.size()));
    int j = 0;
    for (const auto& [x, y] : points) {
        plot.GetPoint(i, j).X = x;
        plot.GetPoint(i, j).Y = y;
        ++j;
    }
}

inline void AddLayer(TGraphPlot& plot, int pattern, long double bottom, const std::string& name) {
    const int i = plot.GetNumLayers();
    plot.SetNumLayers(i + 1);
    plot.SetNumLayerPoints(1);
    plot.GetLayerPoint(i, 0).X = pattern;
    plot.GetLayerPoint(i, 0).Y = bottom;
    plot.GetLayer(i)->Name = name;
}

// A file of that name in the build tree's image folder, where a reviewer looks.
inline QString ImagePath(const std::string& name) {
    QDir().mkpath(TARVO_PLOT_IMAGE_DIR);
    return QString(TARVO_PLOT_IMAGE_DIR) + "/" + QString::fromStdString(name);
}

// Saves the image in the build tree for a reviewer to look at.
inline void SaveImage(const QImage& image, const std::string& name) {
    const QString path = ImagePath(name + ".png");
    EXPECT_TRUE(image.save(path)) << path.toStdString();
}

inline QRgb Rgb(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

// Pixels of the region that are darker than mid grey.
inline int DarkPixels(const QImage& img, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(img.pixel(x, y)) < 128) ++n;
    return n;
}

// Pixels of the region in exactly this colour.
inline int PixelsOf(const QImage& img, const QRect& r, QRgb rgb) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (Rgb(img, x, y) == rgb) ++n;
    return n;
}

inline TPlotForm* FormOf(const TGraphPlot& plot) {
    return dynamic_cast<TPlotForm*>(plot.PlotWindow);
}

// Plot windows of their own with recorded messages and file dialogs. A
// fixture built on it points services.printing at its printing service in
// its constructor.
class PlotFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The numeric fields report through the program-wide sink.
        SetMessages(&msgs);
        services.messages = &msgs;
        services.fileDialogs = &files;
        InstallPlotWindows(nullptr, services);
    }
    void TearDown() override {
        SetPlotWindowFactory(nullptr);
        SetMessages(nullptr);
    }

    // Shows the plot's window at the given size.
    TPlotForm* Open(TGraphPlot& plot, int w = 800, int h = 600) {
        plot.Show();
        TPlotForm* form = FormOf(plot);
        form->showNormal();
        form->resize(w, h);
        QCoreApplication::processEvents();
        return form;
    }

    TRecordingMessages msgs;
    tarvo::TRecordingFileDialogs files;
    TPlotServices services;
};

}  // namespace plottest

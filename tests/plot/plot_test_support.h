// Helpers of the plot drawing tests: curves from point lists, saved images and pixel counts.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QRect>

#include <initializer_list>
#include <string>
#include <utility>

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

// Saves the image in the build tree for a reviewer to look at.
inline void SaveImage(const QImage& image, const std::string& name) {
    QDir().mkpath(TARVO_PLOT_IMAGE_DIR);
    const QString path =
        QString(TARVO_PLOT_IMAGE_DIR) + "/" + QString::fromStdString(name) + ".png";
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

}  // namespace plottest

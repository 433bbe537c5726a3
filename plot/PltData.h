// PltData: TGraphPlot, the data of one x-y plot (curves, soil-layer strip, captions, display
// settings), with its TLine curves and TFloatPoint points.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "VelString.h"

class TGraphPlot;

// One data point; a new point is (0, 0).
class TFloatPoint : public TObject {
public:
    long double X = 0;
    long double Y = 0;
};

// One curve: its points in drawing order and its legend settings. A soil-layer
// line uses the same class with one point: X the fill pattern code, Y the
// depth of the layer's bottom, Name the text written in its box.
class TLine : public TObject {
public:
    // Starts with as many (0, 0) points as the owner's first curve has, visible
    // and active, numbered after the owner's curves.
    explicit TLine(TGraphPlot* owner);
    ~TLine() override = default;
    TLine(const TLine&) = delete;
    TLine& operator=(const TLine&) = delete;

    int GetNumPoints() const { return Points.Count(); }
    // Point j (0-based); an index outside the list raises EListError.
    TFloatPoint& GetPoint(int j) const { return *Points.Items(j); }
    // Cuts or extends the point list to n points (n below 0 counts as 0); new points are (0, 0).
    void SetNumPoints(int n);
    // Name when set; else the owner's default name for this curve's position;
    // else the owner's curve-name prefix followed by Number.
    std::string GetName() const;

    TObjectList<TFloatPoint> Points;
    long double Number = 0;
    std::string Name;
    bool Visible = true;
    bool Active = true;
    TGraphPlot* Owner = nullptr;
};

// The window that shows a plot. The desktop program provides it through the
// factory below; the data side never needs to know what it is.
class IPlotWindow {
public:
    virtual ~IPlotWindow() = default;
    // Brings the window forward, restoring it to normal size when minimised.
    virtual void ShowWindow() = 0;
    // Frees the window at once without reporting back to its plot (the plot is
    // going away).
    virtual void Release() = 0;
};

// Makes the window of a plot; installed by the program at start-up.
using TPlotWindowFactory = std::function<IPlotWindow*(TGraphPlot& owner)>;
void SetPlotWindowFactory(TPlotWindowFactory factory);

// A plot's error when it has to show a window and no program installed one.
class EPlotWindowError : public Exception {
public:
    using Exception::Exception;
};

// Lets the program change a curve's legend text when its window is built:
// index is the curve's position in Curves.
using TGetCaptionEvent = std::function<void(int index, std::string& value)>;

class TGraphPlot : public TObject {
public:
    TGraphPlot();
    ~TGraphPlot() override;
    TGraphPlot(const TGraphPlot&) = delete;
    TGraphPlot& operator=(const TGraphPlot&) = delete;

    // Stored settings, with the defaults of a new plot.
    std::string CurveName = "Curve #";
    std::string Caption;
    bool ShowLegend = true;
    bool ShowLayers = false;
    bool ShowWall = false;
    bool ShowThree = false;
    bool ShowFontWidth = true;
    int WallLineCount = 0;
    int Markers = 1;
    int SizeFont = 10;
    int LegendFont = 11;
    int WidthLine = 1;
    std::string XCaption;
    std::string XUnits;
    bool XOnTop = true;
    std::string YCaption;
    std::string YUnits;
    std::string XCaption2, XUnits2, YCaption2, YUnits2;
    std::string XCaption3, XUnits3, YCaption3, YUnits3;
    TGetCaptionEvent onGetCaption;

    // Unit system of the axis labels: 1 English, 2 SI, 3 codes shown as they
    // are. Values outside 1 .. 3 are clamped.
    int GetUnits() const { return FUnits; }
    void SetUnits(int value);

    // Window state.
    bool WindowExists = false;
    bool ActiveLimit = true;
    IPlotWindow* PlotWindow = nullptr;

    TObjectList<TLine> Curves;
    TObjectList<TLine> Layers;
    TObjectList<TLine> Curves2;
    TObjectList<TLine> Curves3;
    std::vector<std::string> DefaultNames;
    std::string Title;
    bool TitleAtTop = false;
    long double LayerTopDepth = 0;

    // Curves of the first panel.
    int GetNumLines() const { return Curves.Count(); }
    TLine* GetLine(int i) const { return Curves.Items(i); }
    int GetNumPoints() const { return PointsOf(Curves); }
    TFloatPoint& GetPoint(int i, int j) const { return Curves.Items(i)->GetPoint(j); }
    void SetNumPoints(int n) { SetPointsOf(Curves, n); }
    void SetNumLines(int n) { SetLinesOf(Curves, n); }

    // Soil-layer lines.
    int GetNumLayers() const { return Layers.Count(); }
    TLine* GetLayer(int i) const { return Layers.Items(i); }
    int GetNumLayerPoints() const { return PointsOf(Layers); }
    TFloatPoint& GetLayerPoint(int i, int j) const { return Layers.Items(i)->GetPoint(j); }
    void SetNumLayerPoints(int n) { SetPointsOf(Layers, n); }
    void SetNumLayers(int n) { SetLinesOf(Layers, n); }

    // Curves of the second and third panels (read only).
    int GetNumLines2() const { return Curves2.Count(); }
    TLine* GetLine2(int i) const { return Curves2.Items(i); }
    int GetNumPoints2() const { return PointsOf(Curves2); }
    TFloatPoint& GetPoint2(int i, int j) const { return Curves2.Items(i)->GetPoint(j); }
    int GetNumLines3() const { return Curves3.Count(); }
    TLine* GetLine3(int i) const { return Curves3.Items(i); }
    int GetNumPoints3() const { return PointsOf(Curves3); }
    TFloatPoint& GetPoint3(int i, int j) const { return Curves3.Items(i)->GetPoint(j); }

    // Creates the plot window when there is none, then brings it forward.
    void Show();
    // Called by the window when it closes and frees itself.
    void WindowClosed();

private:
    static int PointsOf(const TObjectList<TLine>& list);
    static void SetPointsOf(TObjectList<TLine>& list, int n);
    void SetLinesOf(TObjectList<TLine>& list, int n);

    int FUnits = 1;
};

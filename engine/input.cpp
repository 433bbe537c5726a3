#include "input.h"

#include "report.h"

#include <cmath>

namespace tarvo::engine {

namespace {

// A line of the file-name list longer than this cannot be a path we hold,
// but is still read whole so that its length can be told.
constexpr std::size_t LongLine = 1u << 20;

std::string pathTooLong(const char* what, const std::string& path) {
    return std::string("THE PATH OF THE ") + what + " HAS " +
           fio::integerText(static_cast<int64_t>(path.size())) + " CHARACTERS; AT MOST " +
           fio::integerText(MaxPathLength) + " ARE ALLOWED.";
}

// Asks for one file name on the console; end of input stops the run.
std::string askFileName(const char* prompt) {
    consoleWrite("");
    consoleWrite("");
    consoleWrite(std::string(7, ' ') + prompt);
    consoleWrite(" ENTER >");
    std::string answer;
    if (!consoleReadLine(answer))
        throw RunStop({"THE FILE NAME LIST \"names.dat\" IS INCOMPLETE AND THE CONSOLE",
                       "GAVE NO FILE NAME (END OF INPUT). THE COMPUTATION IS STOPPED."});
    return answer;
}

// Stops the run on a count that the engine's tables cannot hold.
[[noreturn]] void countError(const fio::InputFile& f, int item, const std::string& message) {
    throw fio::FileError(f.path(), f.lineNumber(), item, message);
}

bool isType(double soilType, double code) { return std::fabs(soilType - code) < 1.0E-6; }

void readLayerPoint(EngineState& s, fio::InputFile& f, LayerPoint& p) {
    p.NoFrictionLimit = 0;
    p.NoBearingLimit = 0;
    f.read(p.PointDepth, p.SoilType, p.EarthPressureCoefficient, p.UnitWeight, p.FrictionAngle,
           p.BearingFactor);
    f.read(p.MaxSideFriction, p.MaxEndBearing, p.ShearStrength, p.RemoldedStrength, p.BlowCount,
           p.PlasticityIndex, p.ConeResistance, p.UserSideFriction, p.UserEndBearing,
           p.SideReduction, p.EndReduction);

    // Sand and silt carry their SPT blow count in the fourth place of line
    // B; the engine keeps it as the blow count, with no remolded strength.
    if (isType(p.SoilType, 1.0) || isType(p.SoilType, 3.0)) {
        p.BlowCount = p.RemoldedStrength;
        p.RemoldedStrength = 0.0;
    }

    p.PlasticityIndexAsRead = p.PlasticityIndex;
    p.ConeResistanceAsRead = p.ConeResistance;

    const double submerged = s.Units == 1 ? 75.0 : 12.0;
    if (s.WaterDepth >= NoWaterDepth && p.UnitWeight < submerged) s.WaterDepth = p.PointDepth;

    if (s.Units == 1) {  // lb/ft2 to kip/ft2
        p.MaxSideFriction /= 1000.0;
        p.MaxEndBearing /= 1000.0;
        p.ShearStrength /= 1000.0;
        p.RemoldedStrength /= 1000.0;
    }
    if (p.MaxSideFriction < 1.0E-10) {
        p.NoFrictionLimit = 1;
        p.MaxSideFriction = NoLimitValue;
    }
    if (p.MaxEndBearing < 1.0E-10) {
        p.NoBearingLimit = 1;
        p.MaxEndBearing = NoLimitValue;
    }
}

}  // namespace

std::vector<std::string> readNamesList(EngineState& s) {
    fio::InputFile f;
    f.open(NamesFile);
    s.VersionLabel = fio::padTo(f.readText(12), 12);
    for (std::string& t : s.BannerText) t = f.readText(255);

    std::string* paths[] = {&s.ProjectPath, &s.ReportPath, &s.PlotPath, &s.CPTPath};
    bool complete = true;
    for (std::string* p : paths) {
        try {
            *p = f.readText(LongLine);
        } catch (const fio::FileError&) {
            complete = false;
            break;
        }
    }
    f.close();

    if (!complete) {
        s.ProjectPath = askFileName("ENTER A FILE NAME FOR YOUR INPUT FILE.");
        s.ReportPath = askFileName("ENTER A FILE NAME FOR YOUR OUTPUT FILE.");
        s.PlotPath = askFileName("ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.");
    }

    std::vector<std::string> stop;
    const std::pair<const char*, const std::string*> named[] = {
        {"PROJECT FILE", &s.ProjectPath},
        {"REPORT FILE", &s.ReportPath},
        {"PLOT DATA FILE", &s.PlotPath},
        {"CPT FILE", &s.CPTPath},
    };
    for (const auto& [what, path] : named)
        if (path->size() > static_cast<std::size_t>(MaxPathLength))
            stop.push_back(pathTooLong(what, *path));
    return stop;
}

void readProject(EngineState& s, fio::InputFile& f) {
    s.Title = fio::padTo(f.readText(72), 255);
    s.Designer = fio::padTo(f.readText(72), 255);
    s.JobNumber = fio::padTo(f.readText(72), 255);

    f.read(s.Units, s.PrintIncrement, s.LayerPointCount, s.ClosedEnd);
    if (s.PrintIncrement < 1)
        countError(f, 2,
                   "print increment " + fio::integerText(s.PrintIncrement) + " is less than 1");
    if (s.LayerPointCount < 2)
        countError(f, 3,
                   fio::integerText(s.LayerPointCount) +
                       " layer points: at least 2 (one soil layer) are needed");
    if (s.LayerPointCount > MaxLayerPoints)
        countError(f, 3,
                   fio::integerText(s.LayerPointCount) + " layer points: at most " +
                       fio::integerText(MaxLayerPoints) + " are allowed");

    f.read(s.Perimeter, s.TipArea, s.OuterDiameter, s.InnerDiameter, s.Modulus, s.PileLength,
           s.StickupLength);
    s.TipAreaAsRead = s.TipArea;
    s.OuterDiameterAsRead = s.OuterDiameter;
    s.InnerDiameterAsRead = s.InnerDiameter;
    if (s.Units == 1) s.TipArea /= 144.0;  // in2 to ft2
    if (s.Perimeter > 1.0E-10) {
        // A non-circular section: the diameter of the circle with the same
        // perimeter stands for it, with no inside diameter.
        s.InnerDiameter = 0.0;
        s.OuterDiameter = s.Perimeter / 3.1416;
    }

    f.read(s.EnhancedEndLength, s.EnhancedEndID);
    if (s.EnhancedEndLength < 1.0E-5) {
        s.EnhancedEndID = s.InnerDiameter;
        s.EnhancedEndLength = s.PileLength - 1.0E-7;
    }

    f.read(s.ZeroFrictionLength, s.Increment, s.PileType, s.TaperAngle, s.LoadTransferMethod,
           s.UnusedWord, s.ReducedResistance);
    if (!(s.Increment > 0.0)) countError(f, 2, "computation increment must be greater than 0");

    {
        auto& m = s.MethodFlags;
        f.read(m(1), m(2), m(3), m(4), m(5), m(6), m(7), m(8), m(9));
    }
    f.read(s.DeepestSoilDepth, s.ConstantArea);

    for (int i = 1; i <= s.LayerPointCount; ++i) readLayerPoint(s, f, s.Points(i));

    f.read(s.ExtraTZFlag);
    if (s.ExtraTZFlag == 1) {
        f.read(s.TZDepthCount);
        if (s.TZDepthCount < 0 || s.TZDepthCount > MaxTZDepths)
            countError(f, 1,
                       fio::integerText(s.TZDepthCount) + " t-z print depths: from 0 to " +
                           fio::integerText(MaxTZDepths) + " are allowed");
        for (int r = 1; r <= s.TZDepthCount; ++r) f.read(s.TZDepth(r));
    }

    f.read(s.LoadingType, s.TensionFactor);
    f.read(s.ClayCondition, s.PlugCondition);

    f.read(s.AreaRowCount, s.AreaMode);
    if (s.AreaRowCount > MaxAreaRows)
        countError(f, 1,
                   fio::integerText(s.AreaRowCount) + " cross-section rows: at most " +
                       fio::integerText(MaxAreaRows) + " are allowed");
    // The rows stand in the file whenever there are two or more, whatever
    // the area mode; only mode 2 uses them.
    if (s.AreaRowCount > 1)
        for (int r = 1; r <= s.AreaRowCount; ++r) f.read(s.AreaDistance(r), s.AreaValue(r));

    f.read(s.CriticalDepthOption, s.UserCriticalDepth);
    s.CriticalDepth = s.UserCriticalDepth;
}

void readCPT(EngineState& s, fio::InputFile& f) {
    f.read(s.CPTUnitsFlag, s.CPTRowCount);
    if (s.CPTRowCount > MaxCPTRows)
        countError(f, 2,
                   fio::integerText(s.CPTRowCount) + " CPT rows: at most " +
                       fio::integerText(MaxCPTRows) + " are allowed");
    for (int r = 1; r <= s.CPTRowCount; ++r) f.read(s.CPTDepth(r), s.CPTResistance(r));
}

double requiredSoilDepth(const EngineState& s) {
    const double perUnit = s.Units == 1 ? 12.0 : 1000.0;  // in to ft, mm to m
    return (s.PileLength - s.StickupLength) + 2.0 * s.OuterDiameter / perUnit;
}

}  // namespace tarvo::engine

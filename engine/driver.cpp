#include "driver.h"

#include "general.h"
#include "lsreport.h"
#include "methods.h"
#include "profile.h"
#include "stress.h"
#include "input.h"
#include "plotfile.h"
#include "report.h"
#include "segments.h"

#include "Taper.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace tarvo::engine {

namespace {

// Layer columns interpolated into the segment table, paired with the
// segment array each fills.
struct Column {
    double LayerPoint::*point;
    SegmentArray EngineState::*segment;
};

constexpr Column interpolatedColumns[] = {
    {&LayerPoint::EarthPressureCoefficient, &EngineState::EarthPressureCoefficient},
    {&LayerPoint::UnitWeight, &EngineState::UnitWeight},
    {&LayerPoint::FrictionAngle, &EngineState::FrictionAngle},
    {&LayerPoint::BearingFactor, &EngineState::BearingFactor},
    {&LayerPoint::MaxSideFriction, &EngineState::MaxSideFriction},
    {&LayerPoint::MaxEndBearing, &EngineState::MaxEndBearing},
    {&LayerPoint::ShearStrength, &EngineState::ShearStrength},
    {&LayerPoint::RemoldedStrength, &EngineState::RemoldedStrength},
    {&LayerPoint::BlowCount, &EngineState::BlowCount},
    {&LayerPoint::PlasticityIndex, &EngineState::PlasticityIndex},
    {&LayerPoint::ConeResistance, &EngineState::ConeResistance},
    {&LayerPoint::UserSideFriction, &EngineState::UserSideFriction},
    {&LayerPoint::UserEndBearing, &EngineState::UserEndBearing},
    {&LayerPoint::SideReduction, &EngineState::SideReduction},
    {&LayerPoint::EndReduction, &EngineState::EndReduction},
};

StopLines inputErrorStop(const EngineState& s, const std::exception& e) {
    // A report or plot file that refuses its data is no input error.
    if (const auto* f = dynamic_cast<const fio::FileError*>(&e))
        if (!f->file().empty() && (f->file() == s.ReportPath || f->file() == s.PlotPath))
            return stopLines(format::Stop::OutputFileError, {{}, {e.what()}});
    return stopLines(format::Stop::InputError, {{}, {e.what()}});
}

// --- the pass steps ------------------------------------------------------------

// Each step below is one step of a pass, in run order. Method routines and
// the six capacity-profile steps (capacityProfile, which also keeps the
// method's tip force) are called here; a method's output is
// applyEndReduction(s, m) then writeMethodOutput(s, entry). Which methods a
// step runs comes from the method table (RunPass).

// Runs fn on every method of the method table that runs in `pass`, by index.
template <class Fn>
void forEachMethod(RunPass pass, Fn fn) {
    for (const MethodRow& m : methodRows)
        if (m.Pass == pass) fn(m);
}

// Step 1, both passes: the segment table, then the effective stress
// (OVBURD).
void passSegmentTable(EngineState& s) {
    buildSegmentTable(s);
    OVBURD(s);
}

// Step 2, both passes: the six capacity-profile steps (UNITEB, EBFORC,
// PLUGFR, ULTSUM, PENTAB, TIPCAP) for the first-pass methods (indexes 1, 2
// and 3) in turn, each with the method index set first.
void passEarlyMethodProfiles(EngineState& s) {
    forEachMethod(RunPass::First, [&](const MethodRow& m) { capacityProfile(s, m.Index); });
}

// Step 3, both passes.
void passCounts(EngineState& s) { countPenetrationPoints(s); }

// Step 4, first pass only.
void passPlotHeader(EngineState& s) {
    s.CurveCount = 0;
    for (int e = 1; e <= MethodCount; ++e)
        if (s.MethodFlags(e) == 1) ++s.CurveCount;
    writePlotHeader(s, s.Plot);
}

// Step 5: the General method (GENMTH, at most once a run; the six steps
// with index 9 under tension), its capacity without the end-bearing factor
// and, when flag entry 5 is set, its table and plot block.
void passGeneralMethod(EngineState& s) {
    // With its flag set the method runs even without user values, so that
    // the plot file holds every block its header counts.
    if (s.GeneralDone != 0) return;
    if (!hasUserValues(s) && s.MethodFlags(EntryGeneral) != 1) return;
    methodRows[MethodGeneral - 1].Routine(s);  // GENMTH
    if (s.LoadingType == 1) {
        // Under tension the end force is the pile's self weight.
        capacityProfile(s, MethodGeneral);
        resetPenetrationDepths(s);
    }
    applyEndReduction(s, MethodGeneral);
    writeMethodOutput(s, EntryGeneral);
}

// Step 6, first pass only: FHWA, USACE and LAMBDA, each followed by the six
// steps with its index and resetPenetrationDepths.
void passFirstMethods(EngineState& s) {
    // capacityProfile keeps FHWATip / USACETip as the method's tip force.
    forEachMethod(RunPass::First, [&](const MethodRow& m) {
        m.Routine(s);
        capacityProfile(s, m.Index);
        resetPenetrationDepths(s);
    });
}

// Step 7, both passes: the end-bearing factor on FHWA, USACE and Revised
// Lambda.
void passEndBearingFactor(EngineState& s) {
    forEachMethod(RunPass::First, [&](const MethodRow& m) { applyEndReduction(s, m.Index); });
}

// Step 8, first pass only: writeMethodOutput for FHWA, USACE and Revised
// Lambda, in this order.
void passFirstTables(EngineState& s) {
    forEachMethod(RunPass::First,
                  [&](const MethodRow& m) { writeMethodOutput(s, m.Facts->Entry); });
}

// Step 9, second pass only: API2A, NGI, ICPMTD, FUGRO and UWA in this order,
// each followed by the six steps with its index, resetPenetrationDepths,
// applyEndReduction and writeMethodOutput.
void passSecondMethods(EngineState& s) {
    forEachMethod(RunPass::Second, [&](const MethodRow& m) {
        m.Routine(s);
        capacityProfile(s, m.Index);  // keeps TipCapacity as the method's tip force
        resetPenetrationDepths(s);
        applyEndReduction(s, m.Index);
        writeMethodOutput(s, m.Facts->Entry);
    });
}

// Step 10, second pass only: the hand-over, then LSREPT, and TZREPT when
// there are t-z print depths.
void passHandOver(EngineState& s) {
    handOverLoadTransfer(s);
    LSREPT(s);
    if (s.TZDepthCount > 0) TZREPT(s);
}

void runPass(EngineState& s) {
    const bool first = s.PassNumber == 1;
    passSegmentTable(s);
    passEarlyMethodProfiles(s);
    passCounts(s);
    if (first) passPlotHeader(s);
    passGeneralMethod(s);
    if (first) passFirstMethods(s);
    passEndBearingFactor(s);
    if (first) {
        passFirstTables(s);
        return;
    }
    passSecondMethods(s);
    passHandOver(s);
}

// A tapered pile whose taper narrows it below nothing before the tip would
// give FHWA a negative perimeter (and friction) along its lower part. The
// program refuses such a project before a run by the same rule; a project
// written by hand is stopped here.
void checkTaperAngle(const EngineState& s) {
    format::TaperInput<double> pile;
    pile.units = s.Units;
    pile.pileType = s.PileType;
    pile.taperAngle = s.TaperAngle;
    pile.outerDiameter = s.OuterDiameter;
    pile.pileLength = s.PileLength;
    pile.fhwaUsed = format::UsesFHWA(s.MethodFlags(EntryFHWA), s.LoadTransferMethod);
    const std::optional<double> largest = format::TaperAngleLimit(pile);
    if (!largest) return;
    throw RunStop(stopLines(format::Stop::TaperAngle, {{}, {}, {fio::formatF(*largest, 10, 3)}}));
}

// Absurd but finite input (a unit weight of 1e308, a diameter near zero)
// can drive a method's formulas past any number. Such a value must never
// stand in a table of a run that reports success: the run stops and names
// the method, the depth and the quantity.
void checkFiniteResults(const EngineState& s, int entry) {
    const format::MethodFacts* facts = format::methodOfEntry(entry);
    if (!facts) return;
    const MethodTables& m = s.Method(facts->Index);
    const bool selfWeight = s.LoadingType == 1 && entry != EntryGeneral;
    const struct {
        const char* name;
        PointArray MethodTables::*values;
    } quantities[] = {
        {"TOTAL SKIN FRICTION", &MethodTables::TotalSkinFriction},
        {selfWeight ? "SELF WEIGHT" : "END BEARING", &MethodTables::EndBearing},
        {"ULTIMATE CAPACITY", &MethodTables::TotalCapacity},
        {"UNIT SIDE FRICTION", &MethodTables::UnitFriction},
    };
    const std::string method = std::string(facts->ReportName).substr(2);  // without "- "
    const int n = std::min(s.PenetrationPointCount, MaxPenetrationPoints);
    for (int k = 1; k <= n; ++k)
        for (const auto& q : quantities) {
            if (std::isfinite((m.*q.values)(k))) continue;
            std::string depth = fio::Record().f((k - 1) * s.Increment, 12, 2).str();
            depth.erase(0, depth.find_first_not_of(' '));
            throw RunStop(
                stopLines(format::Stop::NotFinite,
                          {{}, {q.name, method}, {depth, fio::trimRight(s.LengthLabel)}}));
        }
}

// Everything after the report head; throws RunStop or fio::FileError on bad
// input.
void runFromInput(EngineState& s, int32_t& status) {
    const std::pair<const char*, const std::string*> paths[] = {{"PROJECT FILE", &s.ProjectPath},
                                                                {"PLOT DATA FILE", &s.PlotPath},
                                                                {"CPT FILE", &s.CPTPath}};
    for (const auto& [what, path] : paths)
        if (path->empty()) throw RunStop(stopLines(format::Stop::NoPath, {{what}}));
    {
        fio::InputFile project;
        fio::InputFile cpt;
        project.open(s.ProjectPath);
        s.Plot.open(s.PlotPath);
        cpt.open(s.CPTPath);
        readProject(s, project);
        project.close();
        UNITLB(s);
        readCPT(s, cpt);
        cpt.close();
    }

    const double required = requiredSoilDepth(s);
    if (s.Points(s.LayerPointCount).PointDepth < required) consoleSoilDataTooShort(s, required);
    if (s.DeepestSoilDepth < required) {
        writeSoilTooShallow(s, s.Report, required);
        status = 1;
        return;
    }
    // A section or a layer order that cannot exist would run to negative
    // areas or a vanished layer; it stops as the soil depth does.
    for (auto* check : {impossibleSectionStop, layerOrderStop}) {
        const StopLines stop = check(s);
        if (stop.Lines.empty()) continue;
        writeStop(s.Report, stop);
        status = 1;
        return;
    }

    checkTaperAngle(s);

    consoleWrite("COMPUTATION IS PROCEEDING........");
    writeInputEcho(s, s.Report);
    // From here on the pile length is the embedded length.
    s.PileLength = s.PileLength - s.StickupLength;

    writeResultHeading(s.Report);
    s.Method(MethodUSACE).TotalCapacity = {};
    s.Method(MethodLambda).TotalCapacity = {};

    s.SegmentCount = segmentCountFor(s.DeepestSoilDepth, s.Increment);
    snapLayerPoints(s);
    if (s.SegmentCount > MaxSegments) {
        writeSegmentLimit(s, s.Report);
        status = 1;
        return;
    }

    for (s.PassNumber = 1; s.PassNumber <= 2; ++s.PassNumber) runPass(s);
    s.PassNumber = 2;
}

}  // namespace

int segmentCountFor(double deepestSoilDepth, double increment) {
    const double count = std::trunc(deepestSoilDepth / increment + 1.0E-6);
    // Far beyond the room either way; kept inside int for the message.
    if (!(count < 1.0E9)) return 1000000000;
    if (count < 0.0) return 0;
    return static_cast<int>(count);
}

void snapLayerPoints(EngineState& s) {
    const double inc = s.Increment;
    for (int i = 1; i < s.LayerPointCount; ++i) {
        double& upper = s.Points(i).PointDepth;
        double& lower = s.Points(i + 1).PointDepth;
        const double t = lower - upper;
        if (t < inc / 2.0)
            lower = upper;  // the gap closes
        else if (t < inc)
            lower = upper + inc;  // the gap widens to one increment
    }
}

void buildSegmentTable(EngineState& s) {
    const int last = s.LayerPointCount;
    int k = 2;
    for (int i = 1; i <= s.SegmentCount; ++i) {
        s.SegmentTop(i) = i == 1 ? 0.0 : s.SegmentBottom(i - 1);
        s.SegmentBottom(i) = s.SegmentTop(i) + s.Increment;
        const double top = s.SegmentTop(i);
        const double mid = top + s.Increment / 2.0;

        while (k <= last && !(s.Points(k).PointDepth - top > 1.0E-6)) ++k;

        if (k > last) {
            // At or below the last layer point: that point's values hold
            // unchanged down to the deepest segment.
            const LayerPoint& p = s.Points(last);
            s.SoilType(i) = p.SoilType;
            for (const Column& c : interpolatedColumns) (s.*c.segment)(i) = p.*c.point;
        } else if (!(s.Points(k).PointDepth > s.Points(k - 1).PointDepth)) {
            // Only a profile whose first layer starts below the ground line
            // and has no thickness gets here: the segment lies above both
            // points, and there is no slope to extrapolate along.
            const LayerPoint& p = s.Points(k - 1);
            s.SoilType(i) = p.SoilType;
            for (const Column& c : interpolatedColumns) (s.*c.segment)(i) = p.*c.point;
        } else {
            const LayerPoint& a = s.Points(k - 1);
            const LayerPoint& b = s.Points(k);
            s.SoilType(i) = a.SoilType;
            const double ratio = (mid - a.PointDepth) / (b.PointDepth - a.PointDepth);
            for (const Column& c : interpolatedColumns)
                (s.*c.segment)(i) = a.*c.point + ratio * (b.*c.point - a.*c.point);
        }

        // The user's unit values take the tension factor under tension, as
        // the other methods' friction does, in either unit system; English
        // values then go from lb/ft2 to kip/ft2.
        if (s.LoadingType == 1) {
            s.UserSideFriction(i) = s.UserSideFriction(i) * s.TensionFactor;
            s.UserEndBearing(i) = s.UserEndBearing(i) * s.TensionFactor;
        }
        if (s.Units == 1) {
            s.UserSideFriction(i) = s.UserSideFriction(i) / 1000.0;
            s.UserEndBearing(i) = s.UserEndBearing(i) / 1000.0;
        }
    }
}

void countPenetrationPoints(EngineState& s) {
    const double n = std::trunc(s.PileLength / s.Increment + 1.0E-6) + 1.0;
    if (!(n <= MaxPenetrationPoints)) {
        // Past any integer when the pile length over the increment overflows.
        const std::string count = n < 1.0E15 ? fio::integerText(static_cast<int64_t>(n))
                                             : std::string("MORE THAN 10**15");
        throw RunStop(stopLines(format::Stop::PenetrationPoints,
                                {{count, fio::integerText(MaxPenetrationPoints)}}));
    }
    // An embedded length below zero (a stick-up longer than the pile) has no
    // penetration point.
    s.PenetrationPointCount = n > 0.0 ? static_cast<int>(n) : 0;

    s.PrintedRowCount = 0;
    for (int k = 1; k <= s.PenetrationPointCount; k += s.PrintIncrement) ++s.PrintedRowCount;
    if (s.PenetrationPointCount >= 1 && !isPrintedPoint(s, s.PenetrationPointCount))
        ++s.PrintedRowCount;

    resetPenetrationDepths(s);
}

void resetPenetrationDepths(EngineState& s) {
    for (int k = 1; k <= s.PenetrationPointCount + 1; ++k)
        s.PenetrationDepth(k) = (k - 1) * s.Increment;
}

void writeMethodOutput(EngineState& s, int entry) {
    if (s.MethodFlags(entry) != 1) return;
    checkFiniteResults(s, entry);
    writeCapacityTable(s, s.Report, s.Plot, entry);
}

void applyEndReduction(EngineState& s, int methodIndex) {
    MethodTables& m = s.Method(methodIndex);
    const bool general = methodIndex == MethodGeneral;  // never factored
    for (int k = 1; k <= s.PenetrationPointCount; ++k) {
        m.EndBearing(k) =
            general ? m.TipForce(k) : m.TipForce(k) * s.EndReduction(segmentAtPoint(s, k));
        m.TotalCapacity(k) = m.TotalSkinFriction(k) + m.EndBearing(k);
    }
}

void handOverLoadTransfer(EngineState& s) {
    const int index = methodIndexOfEntry(s.LoadTransferMethod);
    if (index == 0) return;
    const MethodTables& m = s.Method(index);
    // The tip force before the end-bearing factor, for every method; the
    // General method's side friction is its total skin friction.
    for (int k = 1; k <= s.PenetrationPointCount; ++k) {
        s.LoadTransferSkin(k) =
            index == MethodGeneral ? m.TotalSkinFriction(k) : m.TransferFriction(k);
        s.LoadTransferBearing(k) = m.TipForce(k);
    }
}

void CAPMAIN(EngineState& s, int32_t& status) {
    s.WaterDepth = NoWaterDepth;
    s.TensionFactor = 1.0;

    // A stop's message goes to the console first; should the report refuse
    // it too (a full disk), the status word still tells.
    auto stop = [&](const StopLines& lines) {
        status = 1;
        try {
            writeStop(s.Report, lines);
        } catch (const std::exception&) {
        }
    };

    StopLines pathStop;
    try {
        pathStop = readNamesList(s);
    } catch (const RunStop& e) {
        stop(e.stop());
        return;
    } catch (const std::exception& e) {
        stop(inputErrorStop(s, e));
        return;
    }

    for (const std::string& l : bannerLines(s)) consoleWrite(l);

    try {
        if (s.ReportPath.size() <= static_cast<std::size_t>(MaxPathLength)) {
            s.Report.open(s.ReportPath);
            writeReportHead(s, s.Report);
            DATSTAMP(s.Report);
        }
        if (!pathStop.Lines.empty())
            stop(pathStop);
        else
            runFromInput(s, status);
    } catch (const RunStop& e) {
        stop(e.stop());
    } catch (const std::exception& e) {
        stop(inputErrorStop(s, e));
    }
    closeRunFiles(s, status);
}

void closeRunFiles(EngineState& s, int32_t& status) {
    // The last buffered records reach the disk only here: a failure now
    // leaves a cut file, so the run did not complete. The plot data file
    // goes first, so that the report can still tell.
    auto fail = [&](const std::exception& e) {
        status = 1;
        try {
            writeStop(s.Report, stopLines(format::Stop::ResultsIncomplete, {{}, {e.what()}}));
        } catch (const std::exception&) {
        }
    };
    try {
        s.Plot.close();
    } catch (const std::exception& e) {
        fail(e);
    }
    try {
        s.Report.close();
    } catch (const std::exception& e) {
        fail(e);
    }
}

}  // namespace tarvo::engine

/*
 * Brings a run's input into EngineState and checks what was read. The file names come first, from
 * the names list or from the console. Project and CPT files are then read by handing a small
 * reader object to a layout walker, which calls back for each line; readLine finds where each
 * value belongs, reads the record and checks integer ranges, and the reader applies the
 * conversions that must follow at once. Values that a conversion overwrites are copied beforehand
 * to AsRead fields. The functions at the end work on the filled state, so they need the project to
 * be read first.
 */
#include "input.h"

#include "report.h"

#include "ProjectFile.h"
#include "SideFile.h"

#include <cmath>
#include <span>

namespace tarvo::engine {

namespace {

// A line of the file-name list longer than this cannot be a path we hold,
// but is still read whole so that its length can be told.
constexpr std::size_t LongLine = 1u << 20;

std::string pathTooLong(const char* what, const std::string& path) {
    return format::StopLineText(format::stopRecord(format::Stop::PathTooLong).Line(0),
                                {what, fio::integerText(static_cast<int64_t>(path.size())),
                                 fio::integerText(MaxPathLength)});
}

// Asks for one file name on the console; end of input stops the run.
std::string askFileName(const char* prompt) {
    consoleWrite("");
    consoleWrite("");
    consoleWrite(std::string(7, ' ') + prompt);
    consoleWrite(" ENTER >");
    std::string answer;
    if (!consoleReadLine(answer)) throw RunStop(stopLines(format::Stop::NamesListEnded));
    return answer;
}

namespace fmt = tarvo::format;

// Stops the run on a value that the engine's tables cannot hold.
[[noreturn]] void countError(const fio::InputFile& f, int item, const std::string& message) {
    // The line number is that of the last line taken, so when a record runs over several lines the
    // message names the last of them, even if the value stood on an earlier one.
    throw fio::FileError(f.path(), f.lineNumber(), item, message);
}

// Place (1-based) of an item on its line, for messages.
int placeOf(const fmt::Line& line, fmt::Item item) {
    for (std::size_t i = 0; i < line.fields.size(); ++i)
        if (line.fields[i].item == item) return static_cast<int>(i) + 1;
    // 0 is FileError's mark for an error not tied to an item.
    return 0;
}

// Soil types are read as reals, so they are matched within a small tolerance and not by equality.
bool isType(double soilType, double code) { return std::fabs(soilType - code) < 1.0E-6; }

using Target = fio::InputFile::Target;

#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
// Where the engine keeps each value of the project and CPT files. Row is the
// 0-based place of a repeated line; p the layer point of a layer line.
Target targetOf(EngineState& s, const fmt::Field& field, int row, LayerPoint* p) {
    using fmt::Item;
    auto i = [](int32_t& v) { return Target{&v, nullptr}; };
    auto d = [](double& v) { return Target{nullptr, &v}; };
    // There is no default case on purpose to keep: with -Wswitch raised to an error above, a new
    // Item without a case here stops the build instead of losing its value.
    switch (field.item) {
        case Item::Title:
        case Item::Designer:
        case Item::JobNumber:
            break;  // text lines, read whole
        case Item::Units:
            return i(s.Units);
        case Item::PrintIncrement:
            return i(s.PrintIncrement);
        case Item::LayerPointCount:
            return i(s.LayerPointCount);
        case Item::ClosedEnd:
            return i(s.ClosedEnd);
        case Item::Perimeter:
            return d(s.Perimeter);
        case Item::TipArea:
            return d(s.TipArea);
        case Item::OuterDiameter:
            return d(s.OuterDiameter);
        case Item::InnerDiameter:
            return d(s.InnerDiameter);
        case Item::Modulus:
            return d(s.Modulus);
        case Item::PileLength:
            return d(s.PileLength);
        case Item::StickupLength:
            return d(s.StickupLength);
        case Item::EnhancedEndLength:
            return d(s.EnhancedEndLength);
        case Item::EnhancedEndID:
            return d(s.EnhancedEndID);
        case Item::ZeroFrictionLength:
            return d(s.ZeroFrictionLength);
        case Item::Increment:
            return d(s.Increment);
        case Item::PileType:
            return i(s.PileType);
        case Item::TaperAngle:
            return d(s.TaperAngle);
        case Item::LoadTransferMethod:
            return i(s.LoadTransferMethod);
        case Item::UnusedWord:
            return i(s.UnusedWord);
        case Item::ReducedResistance:
            return i(s.ReducedResistance);
        case Item::MethodFlag:
            // All method flags share one Item; the index held in the layout field tells them
            // apart.
            return i(s.MethodFlags(field.index));
        case Item::DeepestSoilDepth:
            return d(s.DeepestSoilDepth);
        case Item::ConstantArea:
            return d(s.ConstantArea);
        case Item::ExtraTZFlag:
            return i(s.ExtraTZFlag);
        case Item::TZDepthCount:
            return i(s.TZDepthCount);
        case Item::TZDepth:
            // Rows count from 0 and the engine's tables from 1, so row 0 fills TZDepth(1). The
            // area and CPT tables below follow the same rule.
            return d(s.TZDepth(row + 1));
        case Item::LoadingType:
            return i(s.LoadingType);
        case Item::TensionFactor:
            return d(s.TensionFactor);
        case Item::ClayCondition:
            return i(s.ClayCondition);
        case Item::PlugCondition:
            return i(s.PlugCondition);
        case Item::AreaRowCount:
            return i(s.AreaRowCount);
        case Item::AreaMode:
            return i(s.AreaMode);
        case Item::AreaDistance:
            return d(s.AreaDistance(row + 1));
        case Item::AreaValue:
            return d(s.AreaValue(row + 1));
        case Item::CriticalDepthOption:
            return i(s.CriticalDepthOption);
        case Item::UserCriticalDepth:
            return d(s.UserCriticalDepth);
        case Item::PointDepth:
            // From here to EndReduction the values go through p, so a line holding any of them
            // must be read with a layer point passed in.
            return d(p->PointDepth);
        case Item::SoilType:
            return d(p->SoilType);
        case Item::EarthPressureCoefficient:
            return d(p->EarthPressureCoefficient);
        case Item::UnitWeight:
            return d(p->UnitWeight);
        case Item::FrictionAngle:
            return d(p->FrictionAngle);
        case Item::BearingFactor:
            return d(p->BearingFactor);
        case Item::MaxSideFriction:
            return d(p->MaxSideFriction);
        case Item::MaxEndBearing:
            return d(p->MaxEndBearing);
        case Item::ShearStrength:
            return d(p->ShearStrength);
        case Item::FourthValue:
            // For sand and silt this value is really a blow count; convertLayerPoint moves it to
            // BlowCount after both layer lines are read, replacing the fifth value stored there.
            return d(p->RemoldedStrength);
        case Item::FifthValue:
            return d(p->BlowCount);
        case Item::PlasticityIndex:
            return d(p->PlasticityIndex);
        case Item::ConeResistance:
            return d(p->ConeResistance);
        case Item::UserSideFriction:
            return d(p->UserSideFriction);
        case Item::UserEndBearing:
            return d(p->UserEndBearing);
        case Item::SideReduction:
            return d(p->SideReduction);
        case Item::EndReduction:
            return d(p->EndReduction);
        case Item::CPTUnits:
            return i(s.CPTUnitsFlag);
        case Item::CPTRowCount:
            return i(s.CPTRowCount);
        case Item::CPTDepth:
            return d(s.CPTDepth(row + 1));
        case Item::CPTResistance:
            return d(s.CPTResistance(row + 1));
    }
    // Reached for the text items, with both pointers null. readRecord would write through the null
    // real pointer, so readLine must sort out text lines before it asks for targets.
    return {};
}

// A null result marks the item as a number, which is how readLine chooses between reading text and
// reading a record.
std::string* textOf(EngineState& s, fmt::Item item) {
    switch (item) {
        case fmt::Item::Title:
            return &s.Title;
        case fmt::Item::Designer:
            return &s.Designer;
        case fmt::Item::JobNumber:
            return &s.JobNumber;
        default:
            return nullptr;
    }
}
#pragma GCC diagnostic pop

// Reads one line of the layout into the engine's storage. Every integer is
// checked against the range the engine can hold before anything uses it.
void readLine(EngineState& s, fio::InputFile& f, const fmt::Line& line, int row,
              LayerPoint* p = nullptr) {
    // Only the first field is looked at, so a text item must stand alone on its line.
    if (std::string* text = textOf(s, line.fields.front().item)) {
        // The first 72 characters of the line, blank-padded.
        *text = fio::padTo(f.readText(72), 255);
        return;
    }
    // Room for 16 fields; a layout line with more would need a larger array.
    Target targets[16];
    const std::size_t n = line.fields.size();
    for (std::size_t k = 0; k < n; ++k) targets[k] = targetOf(s, line.fields[k], row, p);
    // The whole record is stored before any range is checked. A bad count is therefore already in
    // the state when countError throws, and the state must not be used after that.
    f.readRecord(std::span<const Target>(targets, n));
    for (std::size_t k = 0; k < n; ++k) {
        const fmt::Field& field = line.fields[k];
        // Reals and integers without a range pass unchecked here; limits on them, such as an
        // increment above 0, are tested by the callers.
        if (!field.integer || !field.hasRange()) continue;
        const int32_t v = *targets[k].integer;
        if (v < field.low || v > field.high)
            countError(f, static_cast<int>(k) + 1,
                       std::string(field.name) + " " + fio::integerText(v) +
                           " is outside its range " + fio::integerText(field.low) + " to " +
                           fio::integerText(field.high));
    }
}

// The read-time conversions of a layer point.
void convertLayerPoint(EngineState& s, LayerPoint& p) {
    // Sand and silt carry their SPT blow count in the fourth place of line
    // B; the engine keeps it as the blow count, with no remolded strength.
    if (isType(p.SoilType, 1.0) || isType(p.SoilType, 3.0)) {
        // This has to come before the division by 1000 below: with Units 1 a blow count of 20 left
        // in RemoldedStrength would turn into 0.02.
        p.BlowCount = p.RemoldedStrength;
        p.RemoldedStrength = 0.0;
    }

    p.PlasticityIndexAsRead = p.PlasticityIndex;
    p.ConeResistanceAsRead = p.ConeResistance;

    const double submerged = s.Units == 1 ? 75.0 : 12.0;
    // The first point with a unit weight under the limit sets the water depth. Later points leave
    // it alone, because WaterDepth is then below NoWaterDepth.
    if (s.WaterDepth >= NoWaterDepth && p.UnitWeight < submerged) s.WaterDepth = p.PointDepth;

    if (s.Units == 1) {  // lb/ft2 to kip/ft2
        p.MaxSideFriction /= 1000.0;
        p.MaxEndBearing /= 1000.0;
        p.ShearStrength /= 1000.0;
        p.RemoldedStrength /= 1000.0;
    }
    // Tested after the scaling, so that NoLimitValue itself is never divided. With Units 1 a limit
    // of 2000 becomes 2.0 and stays, while 0 or a negative value counts as no limit and sets the
    // flag.
    if (p.MaxSideFriction < 1.0E-10) {
        p.NoFrictionLimit = 1;
        p.MaxSideFriction = NoLimitValue;
    }
    if (p.MaxEndBearing < 1.0E-10) {
        p.NoBearingLimit = 1;
        p.MaxEndBearing = NoLimitValue;
    }
}

// Walks the project file's layout, reading each line and applying the
// conversions that follow it.
class ProjectReader {
public:
    ProjectReader(EngineState& s, fio::InputFile& f) : s_(s), f_(f) {}

    // The counts are taken from the state at each call, so they are right only once the line that
    // holds them has been read.
    int LayerPointCount() const { return s_.LayerPointCount; }
    int ExtraTZFlag() const { return s_.ExtraTZFlag; }
    int TZDepthCount() const { return s_.TZDepthCount; }
    int AreaRowCount() const { return s_.AreaRowCount; }

    void Line(const fmt::Line& line, int row) {
        readLine(s_, f_, line, row);
        // Lines are recognized by address, not by content. The walker must pass the layout's own
        // objects; a copy of SectionLine would be read but not converted.
        if (&line == &fmt::SectionLine) {
            // Copied before the conversions below, since impossibleSectionStop judges and prints
            // the diameters as the user gave them.
            s_.TipAreaAsRead = s_.TipArea;
            s_.OuterDiameterAsRead = s_.OuterDiameter;
            s_.InnerDiameterAsRead = s_.InnerDiameter;
            if (s_.Units == 1) s_.TipArea /= 144.0;  // in2 to ft2
            if (s_.Perimeter > 1.0E-10) {
                // A non-circular section: the diameter of the circle with the
                // same perimeter stands for it, with no inside diameter.
                s_.InnerDiameter = 0.0;
                // A perimeter of 62.832 gives a diameter of 20.0.
                s_.OuterDiameter = s_.Perimeter / 3.1416;
            }
        } else if (&line == &fmt::EndSectionLine) {
            s_.EnhancedEndLengthAsRead = s_.EnhancedEndLength;
            // Without an end section of its own, the pile's inside diameter serves for the end
            // too, over all but 1.0E-7 of the pile length. InnerDiameter and PileLength must be
            // read by now. The copy made above still tells that no end section was given.
            if (s_.EnhancedEndLength < 1.0E-5) {
                s_.EnhancedEndID = s_.InnerDiameter;
                s_.EnhancedEndLength = s_.PileLength - 1.0E-7;
            }
        } else if (&line == &fmt::PileLine) {
            // Written as a negation so that a value which is no number is refused too.
            if (!(s_.Increment > 0.0))
                countError(f_, placeOf(line, fmt::Item::Increment),
                           "computation increment must be greater than 0");
        } else if (&line == &fmt::CriticalDepthLine) {
            s_.CriticalDepth = s_.UserCriticalDepth;
        }
    }

    void LayerPoint(int point) {
        // The member function hides the type of the same name, hence the engine:: prefix. Point
        // counts from 0, Points from 1.
        engine::LayerPoint& p = s_.Points(point + 1);
        // convertLayerPoint only ever sets these flags, so they are cleared before each point is
        // read.
        p.NoFrictionLimit = 0;
        p.NoBearingLimit = 0;
        readLine(s_, f_, fmt::LayerLineA, point, &p);
        readLine(s_, f_, fmt::LayerLineB, point, &p);
        // Needs both lines: it draws on the soil type, the strengths and the limits together.
        convertLayerPoint(s_, p);
    }

private:
    EngineState& s_;
    fio::InputFile& f_;
};

// The CPT counterpart of ProjectReader. It applies no conversions, so depths and resistances stay
// in the units of the file.
class SideReader {
public:
    SideReader(EngineState& s, fio::InputFile& f) : s_(s), f_(f) {}
    int CPTRowCount() const { return s_.CPTRowCount; }
    void Line(const fmt::Line& line, int row) { readLine(s_, f_, line, row); }

private:
    EngineState& s_;
    fio::InputFile& f_;
};

}  // namespace

// Returns a stop whose Lines are empty when every path fits. A names file that cannot be opened,
// or that ends within the label or banner lines, throws FileError to the caller; only missing path
// lines lead to the console.
StopLines readNamesList(EngineState& s) {
    fio::InputFile f;
    f.open(NamesFile);
    s.VersionLabel = fio::padTo(f.readText(12), 12);
    for (std::string& t : s.BannerText) t = f.readText(255);

    // The order here is the order of the lines in the names file.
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

    // One missing line makes all three names be asked for again, even those already read. A list
    // that ends after the plot file is thus incomplete as well. The CPT path is not asked for.
    if (!complete) {
        s.ProjectPath = askFileName("ENTER A FILE NAME FOR YOUR INPUT FILE.");
        s.ReportPath = askFileName("ENTER A FILE NAME FOR YOUR OUTPUT FILE.");
        s.PlotPath = askFileName("ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.");
    }

    StopLines stop{format::Stop::PathTooLong, {}};
    const std::pair<const char*, const std::string*> named[] = {
        {"PROJECT FILE", &s.ProjectPath},
        {"REPORT FILE", &s.ReportPath},
        {"PLOT DATA FILE", &s.PlotPath},
        {"CPT FILE", &s.CPTPath},
    };
    // Each path that is too long adds its own line, so the user sees them all at once. A path of
    // exactly MaxPathLength characters is accepted.
    for (const auto& [what, path] : named)
        if (path->size() > static_cast<std::size_t>(MaxPathLength))
            stop.Lines.push_back(pathTooLong(what, *path));
    return stop;
}

// The file must be open already; opening and closing it are left to the caller.
void readProject(EngineState& s, fio::InputFile& f) {
    ProjectReader reader(s, f);
    fmt::WalkProjectFile(reader);
}

void readCPT(EngineState& s, fio::InputFile& f) {
    SideReader reader(s, f);
    fmt::WalkSideFile(reader);
}

// The length below ground plus two outside diameters. With Units 1, a 100 ft pile with 10 ft of
// stickup and a 24 in diameter needs 90 + 2 x 24 / 12 = 94 ft.
double requiredSoilDepth(const EngineState& s) {
    const double perUnit = s.Units == 1 ? 12.0 : 1000.0;  // in to ft, mm to m
    return (s.PileLength - s.StickupLength) + 2.0 * s.OuterDiameter / perUnit;
}

StopLines impossibleSectionStop(const EngineState& s) {
    // A non-circular section stands as the circle of its perimeter, with no
    // inside diameter.
    if (s.Perimeter > 1.0E-10) return {};
    const double od = s.OuterDiameterAsRead;
    const double id = s.InnerDiameterAsRead;
    // Decided on the value as read, because EndSectionLine's conversion replaces a missing length
    // with nearly the whole pile length.
    const bool endSection = !(s.EnhancedEndLengthAsRead < 1.0E-5);
    const double eid = endSection ? s.EnhancedEndID : 0.0;
    // Asked the way round that a value which is no number fails as well.
    const auto fitsInside = [od](double d) { return d >= 0.0 && d < od; };
    // An inside diameter of 0 is allowed, but one equal to the outside diameter is not, as it
    // leaves no wall: 23 in 24 passes, 24 in 24 stops the run.
    if (od > 0.0 && fitsInside(id) && (!endSection || fitsInside(eid))) return {};
    return stopLines(format::Stop::PileSection, {{},
                                                 {fio::formatF(od, 10, 2), fio::formatF(id, 10, 2),
                                                  fio::formatF(eid, 10, 2), s.DiameterLabel}});
}

// Compares each point with the next and reports the first that lies higher than the one before it.
// Depths of 0, 20 and 15 stop at i = 2, naming point 3 at 15 and then point 2 at 20. With fewer
// than two points there is nothing to compare.
StopLines layerOrderStop(const EngineState& s) {
    for (int i = 1; i < s.LayerPointCount; ++i) {
        const double upper = s.Points(i).PointDepth;
        const double lower = s.Points(i + 1).PointDepth;
        if (!(lower < upper)) continue;  // equal depths are a layer of no thickness
        return stopLines(format::Stop::LayerOrder,
                         {{},
                          {fio::formatI(i + 1, 4), fio::formatF(lower, 10, 2), s.LengthLabel,
                           fio::formatI(i, 4), fio::formatF(upper, 10, 2), s.LengthLabel}});
    }
    return {};
}

}  // namespace tarvo::engine

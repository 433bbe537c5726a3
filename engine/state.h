// The engine's run state: every block one analysis reads, builds and writes.
// One instance lives for the whole library; the entry point resets it to
// zero at the start of every call, so each call starts from the same state.
// Routines take it by reference and keep the block names used throughout
// the engine (SegmentTop, EffectiveStress, ...).
#pragma once

#include "arrays.h"
#include "fio.h"
#include "profileblock.h"
#include "lambdagenblock.h"
#include "fhwablock.h"
#include "loadsetblock.h"

#include <Methods.h>

#include <array>
#include <cassert>
#include <cstdint>
#include <string>

namespace tarvo::engine {

// Method indexes (the order the run computes the methods in, and the
// numbering of Method, PlugState and InnerFrictionStore) and method entries
// (the numbering of MethodFlags and of LoadTransferMethod).
using format::MethodEntry;
using format::MethodIndex;
using enum format::MethodEntry;
using enum format::MethodIndex;

// Method index of a flag entry / load-transfer code (1..9), 0 outside.
int methodIndexOfEntry(int entry);
// Flag entry / load-transfer code of a method index (1..9), 0 outside.
int entryOfMethodIndex(int index);

// One layer point as read from the project file (two per soil layer, top
// then bottom), with the read-time conversions applied.
struct LayerPoint {
    double PointDepth = 0.0;
    double SoilType = 0.0;  // 1 sand, 2 clay, 3 silt, held as a real
    double EarthPressureCoefficient = 0.0;
    double UnitWeight = 0.0;
    double FrictionAngle = 0.0;
    double BearingFactor = 0.0;
    double MaxSideFriction = 0.0;
    double MaxEndBearing = 0.0;
    double ShearStrength = 0.0;
    double RemoldedStrength = 0.0;  // the fourth value of line B
    double BlowCount = 0.0;         // the fifth value (yield stress ratio of clay)
    double PlasticityIndex = 0.0;
    double ConeResistance = 0.0;
    double UserSideFriction = 0.0;
    double UserEndBearing = 0.0;
    double SideReduction = 0.0;
    double EndReduction = 0.0;
    // As read, for the report's cone table.
    double PlasticityIndexAsRead = 0.0;
    double ConeResistanceAsRead = 0.0;
    int NoFrictionLimit = 0;
    int NoBearingLimit = 0;
};

// One method's results along the penetration points (index k = point k at
// depth (k - 1) x Increment). The method routines and the capacity-profile
// steps fill them; the driver factors the end bearing, writes the report
// table and plot block from them and hands the load-transfer method's
// values to the load-settlement step.
struct MethodTables {
    PointArray TotalSkinFriction;  // cumulative side friction force
    // End force as the capacity-profile steps leave it, before the
    // end-bearing reduction factor; the pile's self weight under tension.
    PointArray TipForce;
    PointArray EndBearing;  // as printed: TipForce x EndReduction (General: TipForce)
    PointArray TotalCapacity;
    PointArray TransferFriction;  // side friction handed to the load-settlement step
    PointArray UnitFriction;      // unit side friction of the plot file's last column
};

struct EngineState {
    // --- file names -------------------------------------------------------
    std::string VersionLabel;  // 12 characters, blank-padded
    std::array<std::string, 3> BannerText;
    std::string ProjectPath, ReportPath, PlotPath, CPTPath;

    // Open files of the run. The report and the plot data file stay open
    // until the driver closes them at the end of the run, also after a stop.
    fio::OutputFile Report;
    fio::OutputFile Plot;

    // --- title lines (blank-padded to 255) --------------------------------
    std::string Title, Designer, JobNumber;

    // --- project scalars --------------------------------------------------
    int Units = 0;  // 1 English, anything else SI
    int PrintIncrement = 0;
    int LayerPointCount = 0;
    int ClosedEnd = 0;
    double Perimeter = 0.0;
    double TipArea = 0.0;
    double OuterDiameter = 0.0;
    double InnerDiameter = 0.0;
    double Modulus = 0.0;
    double PileLength = 0.0;  // total length as read; embedded length after the echo
    double StickupLength = 0.0;
    double EnhancedEndLength = 0.0;
    double EnhancedEndID = 0.0;
    double ZeroFrictionLength = 0.0;
    double Increment = 0.0;
    int PileType = 0;
    double TaperAngle = 0.0;
    int LoadTransferMethod = 0;
    int UnusedWord = 0;  // line 7's sixth value; read and not used
    int ReducedResistance = 0;
    Arr1<int, MethodCount> MethodFlags;
    double DeepestSoilDepth = 0.0;
    double ConstantArea = 0.0;
    int ExtraTZFlag = 0;
    int LoadingType = 0;  // 0 compression, 1 tension
    double TensionFactor = 0.0;
    int ClayCondition = 0;  // 1 drained, 0 undrained
    int PlugCondition = 0;  // 0 computed, 1 plugged, 2 unplugged
    int AreaRowCount = 0;
    int AreaMode = 0;  // 0 from the section, 1 constant, 2 along the depth
    int CriticalDepthOption = 0;
    double UserCriticalDepth = 0.0;
    double CriticalDepth = 0.0;  // working copy of UserCriticalDepth
    double WaterDepth = 0.0;
    // Section values as the project file holds them, for the report echo
    // and the section check (the reading converts TipArea, OuterDiameter and
    // InnerDiameter, and without an end section sets EnhancedEndLength and
    // EnhancedEndID).
    double TipAreaAsRead = 0.0;
    double OuterDiameterAsRead = 0.0;
    double InnerDiameterAsRead = 0.0;
    double EnhancedEndLengthAsRead = 0.0;

    // --- layer points, cross sections, t-z depths, CPT --------------------
    Arr1<LayerPoint, MaxLayerPoints> Points;
    Arr1<double, MaxAreaRows> AreaDistance;
    Arr1<double, MaxAreaRows> AreaValue;
    int TZDepthCount = 0;
    Arr1<double, MaxTZDepths> TZDepth;
    int CPTUnitsFlag = 0;  // read and not used: the table is in the project's units
    int CPTRowCount = 0;
    Arr1<double, MaxCPTRows> CPTDepth;
    Arr1<double, MaxCPTRows> CPTResistance;

    // --- segment table ----------------------------------------------------
    SegmentArray SegmentTop, SegmentBottom, SoilType;
    SegmentArray EarthPressureCoefficient, UnitWeight, FrictionAngle, BearingFactor;
    SegmentArray MaxSideFriction, MaxEndBearing, ShearStrength, RemoldedStrength;
    SegmentArray BlowCount, PlasticityIndex, ConeResistance;
    SegmentArray UserSideFriction, UserEndBearing, SideReduction, EndReduction;

    // --- segment pairs (top 1, bottom 1, top 2, bottom 2, ...) -------------
    NodeArray EffectiveStress, LimitedStress, NodeSideFriction;

    // --- penetration tables -----------------------------------------------
    PointArray PenetrationDepth;
    PointArray PenetrationFriction, StepFriction, CumulativeFriction;
    PointArray TipCapacity;                       // tip capacity of the current method
    Arr2<int, MaxPoints, MethodCount> PlugState;  // (point, method index): 1 plugged, 2 unplugged
    Arr1<MethodTables, MethodCount> Method;       // by method index
    PointArray LoadTransferSkin, LoadTransferBearing;

    ProfileBlock Profile;
    LambdaGeneralBlock LambdaGeneral;
    FHWABlock FHWATables;
    LoadSetBlock LoadSet;
    // --- run counters -----------------------------------------------------
    int SegmentCount = 0;
    int PenetrationPointCount = 0;
    int PrintedRowCount = 0;
    int PassNumber = 0;
    int CurrentMethod = 0;  // method index of the running method
    int CurveCount = 0;
    int GeneralDone = 0;  // the General method has run in this call

    // --- report unit labels -----------------------------------------------
    std::string LengthLabel, DiameterLabel, ForceLabel, StressLabel, UnitWeightLabel, AreaLabel;
};

// The library's one run state.
EngineState& engineState();
// Puts the run state back to zero (closing any file it holds open).
void resetEngineState();

}  // namespace tarvo::engine

// Stored definitions of the main window's eight grid tables, and their loading at start-up.
#include "TableDefs.h"

#include <climits>
#include <initializer_list>

#include "ColStream.h"

namespace {

using Lines = std::initializer_list<const char*>;

// Writes column records in the stored layout, independent of the column
// classes, so that reading them back checks the classes' readers.
class TColBuilder {
public:
    explicit TColBuilder(int columns) { W.WriteInteger(columns); }

    void Enum(Lines captions, Lines choices) {
        Common(0, captions, true);
        W.WriteListBegin();
        for (const char* c : choices) W.WriteString(c);
        W.WriteListEnd();
    }
    void Int(Lines captions, int32_t def, int32_t min, int32_t max) {
        Common(1, captions, true);
        W.WriteInteger(def);
        W.WriteInteger(min);
        W.WriteInteger(max);
    }
    void Float(Lines captions, const char* units, long double def = 0, bool visible = true) {
        Common(2, captions, visible);
        W.WriteBoolean(false);  // TopDepth
        W.WriteString("FLOATCOLUMN2");
        W.WriteString(units);
        W.WriteFloat(def);
    }
    void SubTable(Lines captions, std::initializer_list<int32_t> templates) {
        Common(3, captions, true);
        W.WriteString("FLEXCOLUMN2");
        W.WriteListBegin();
        for (int32_t id : templates) W.WriteInteger(id);
        W.WriteListEnd();
    }
    std::vector<uint8_t> Bytes() const { return W.Bytes(); }

private:
    void Common(int32_t typeId, Lines captions, bool visible) {
        W.WriteInteger(typeId);
        W.WriteListBegin();
        for (const char* c : captions) W.WriteString(c);
        W.WriteListEnd();
        W.WriteBoolean(visible);
        W.WriteBoolean(false);  // PerGroup
    }
    TColWriter W;
};

std::vector<uint8_t> SoilLayersColumns() {
    TColBuilder b(7);
    b.Enum({"Soil Type"}, {"sand", "clay", "silt"});
    b.Float({"Depth at Bottom ", "of each Layer"}, "L2");
    b.SubTable({"Layer Data"}, {1, 2, 19});
    b.Float({"Max. Side Friction", ""}, "F/L2^2");
    b.Float({"Max. End Bearing", ""}, "F/L2^2");
    b.Float({"Reduction/Resistance ", "Factors on Side Friction"}, "", 1);
    b.Float({"Reduction/Resistance ", "Factors on End Bearing"}, "", 1);
    return b.Bytes();
}

std::vector<uint8_t> ClayColumns() {
    TColBuilder b(8);
    b.Float({"Effective Unit ", "Weight,"}, "F/L2^3");
    b.Float({"Undrained Shear", "Strength,"}, "F/L2^2");
    b.Float({"Remolded Shear ", "Strength,"}, "F/L2^2");
    b.Float({"Plastic Index (PI)", "(optional), %"}, "");
    b.Float({"Yield Stress Ratio", "YSR (optional), "}, "");
    b.Float({"Qc from CPT", "(optional],"}, "F/L2^2");
    b.Float({"Unit Skin Friction", "(user specified),"}, "F/L2^2");
    b.Float({"Unit End Bearing", "(user specified),"}, "F/L2^2");
    return b.Bytes();
}

// Caption texts are kept exactly as the window has always shown them,
// misspellings and trailing blanks included.
std::vector<uint8_t> SandColumns() {
    TColBuilder b(8);
    b.Float({"Effective Unit ", "Weight,"}, "F/L2^3");
    b.Float({"Friction ", "Angle (Deg.)"}, "");
    b.Int({"Blow Counts ", "(optional)"}, 0, 0, 100);
    b.Float({"Ko  "}, "");
    b.Float({"Bearing Capacity ", "Factor, Nq (API)"}, "");
    b.Float({"Qc from CPT", "(optional), "}, "F/L2^2", 0, false);
    b.Float({"Unit Skin Friction", "(user specified), "}, "F/L2^2");
    b.Float({"Unit End Baering", "(user Specified),"}, "F/L2^2");
    return b.Bytes();
}

std::vector<uint8_t> SiltColumns() {
    TColBuilder b(8);
    b.Float({"Effective Unit ", "Weight,"}, "F/L2^3");
    b.Float({"Friction ", "Angle (Deg.)"}, "");
    b.Int({"Blow Counts ", "(optional)"}, 0, 0, 100);
    b.Float({"Ko  "}, "");
    b.Float({"Undrained Shear", "Strength,"}, "F/L2^2");
    b.Float({"Dummy"}, "");
    b.Float({"Unit Skin Friction", "(user specified),"}, "F/L2^2");
    b.Float({"Unit End Bearing", "(user specified),", ""}, "F/L2^2");
    return b.Bytes();
}

std::vector<uint8_t> TZDepthColumns() {
    TColBuilder b(1);
    b.Float({"Depth below the ground", "surface"}, "L2");
    return b.Bytes();
}

std::vector<uint8_t> SoilProfileColumns() {
    TColBuilder b(2);
    b.Int({"Layer Number"}, 0, INT32_MIN, INT32_MAX);
    b.Float({"Depth"}, "");
    return b.Bytes();
}

std::vector<uint8_t> SectionColumns() {
    TColBuilder b(2);
    b.Float({"Distance from ", "pile head,"}, "L2");
    b.Float({"Cross section area,"}, "L^2");
    return b.Bytes();
}

std::vector<uint8_t> Clay2Columns() {
    TColBuilder b(8);
    for (const char* caption :
         {"Effective Unit Weight", "Cohesive strength", "Remold strength", "PI", "YSR", "Qc"})
        b.Float({caption}, "");
    b.Float({"Unit Side Friction", "(user specified)"}, "");
    b.Float({"Unit End Bearing", "(user specified)"}, "");
    return b.Bytes();
}

TTableDefinition Def(const char* name, int32_t id, const char* caption, int32_t minRows,
                     int32_t maxRows, bool hardwired, const char* topLeft,
                     std::vector<uint8_t> col) {
    TTableDefinition d;
    d.Name = name;
    d.Identifier = id;
    d.Caption = caption;
    d.MinRows = minRows;
    d.MaxRows = maxRows;
    d.HardwiredButton = hardwired;
    d.TopLeft = topLeft;
    d.Col = std::move(col);
    return d;
}

}  // namespace

const std::vector<TTableDefinition>& MainWindowTableDefinitions() {
    static const std::vector<TTableDefinition> definitions = {
        Def("D", 10, "Soil Properties", 1, 40, false, "Layer", SoilLayersColumns()),
        Def("tblDataClay", 2, "Clay Layer Data", 2, 2, true, "Location, 1=Top, 2=Bottom",
            ClayColumns()),
        Def("tblDataSand", 1, "Sand Layer Data", 2, 2, true, "Location, 1=Top, 2=Bottom",
            SandColumns()),
        Def("TblTZDepth", 0, "Depths for Internally-generated t-z curves", 1, 0, true, "",
            TZDepthColumns()),
        Def("SoilProfile", 209, "Soil Profile", 1, 0, false, "", SoilProfileColumns()),
        Def("Sectionaldata", 46, "Cross Section Area", 2, 100, false, "", SectionColumns()),
        Def("tblClay2", 6, "", 2, 2, false, "", Clay2Columns()),
        Def("tblDataSilt", 19, "Silt Layer Data", 2, 2, true, "Location, 1=Top, 2=Bottom",
            SiltColumns()),
    };
    return definitions;
}

const TTableDefinition& MainWindowTableDefinition(const std::string& name) {
    for (const auto& d : MainWindowTableDefinitions())
        if (d.Name == name) return d;
    throw Exception("No stored table named " + name);
}

void LoadTableDefinition(TGridTable& table, const TTableDefinition& definition) {
    table.BeginLoading();
    try {
        table.Caption = definition.Caption;
        table.SetIdentifier(definition.Identifier);
        table.MaxRows = definition.MaxRows;
        table.SetMinRows(definition.MinRows);
        table.HardwiredButton = definition.HardwiredButton;
        table.SetRowGroup(definition.RowGroup);
        table.TopLeft = definition.TopLeft;
        ReadColumns(table, definition.Col);
    } catch (...) {
        table.EndLoading();
        throw;
    }
    table.EndLoading();
}

std::vector<TGridTable*> TMainWindowTables::All() const {
    return {D.get(),           tblDataClay.get(),   tblDataSand.get(), TblTZDepth.get(),
            SoilProfile.get(), Sectionaldata.get(), tblClay2.get(),    tblDataSilt.get()};
}

TGridTable* TMainWindowTables::ByName(const std::string& name) const {
    const auto& defs = MainWindowTableDefinitions();
    const auto all = All();
    for (size_t i = 0; i < defs.size(); ++i)
        if (defs[i].Name == name) return all[i];
    return nullptr;
}

TMainWindowTables CreateMainWindowTables() {
    TMainWindowTables tables;
    std::unique_ptr<TGridTable>* slots[] = {
        &tables.D,           &tables.tblDataClay,   &tables.tblDataSand, &tables.TblTZDepth,
        &tables.SoilProfile, &tables.Sectionaldata, &tables.tblClay2,    &tables.tblDataSilt};
    const auto& defs = MainWindowTableDefinitions();
    for (size_t i = 0; i < defs.size(); ++i) {
        *slots[i] = std::make_unique<TGridTable>();
        LoadTableDefinition(**slots[i], defs[i]);
    }
    return tables;
}

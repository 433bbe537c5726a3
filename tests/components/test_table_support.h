// Helpers shared by the grid table tests: column builders and a recording editor window.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ColumnTypes.h"
#include "Table.h"

namespace tabletest {

// The raw pointer is taken before the move because c is null afterwards. Ownership goes to
// AttachColumn, so the caller gets a non-owning pointer and must not delete it. The other column
// builders hand over their columns the same way.
inline TIntColumn* AddInt(TGridTable& t, std::vector<std::string> captions = {"I"},
                          int32_t def = 0) {
    auto c = std::make_unique<TIntColumn>(&t);
    c->Captions = std::move(captions);
    c->Default = def;
    auto* raw = c.get();
    t.AttachColumn(std::move(c));
    return raw;
}

// The units code comes before the default value, so a plain number column with default 1 is
// written AddFloat(t, "", 1).
inline TFloatColumn* AddFloat(TGridTable& t, std::string units = "", long double def = 0,
                              std::vector<std::string> captions = {"F"}) {
    auto c = std::make_unique<TFloatColumn>(&t);
    c->Captions = std::move(captions);
    c->UnitsCode = std::move(units);
    c->Default = def;
    auto* raw = c.get();
    t.AttachColumn(std::move(c));
    return raw;
}

inline TStringColumn* AddString(TGridTable& t, std::string def = "") {
    auto c = std::make_unique<TStringColumn>(&t);
    c->Captions = {"S"};
    c->Default = std::move(def);
    auto* raw = c.get();
    t.AttachColumn(std::move(c));
    return raw;
}

inline TEnumColumn* AddEnum(TGridTable& t, std::vector<std::string> choices) {
    auto c = std::make_unique<TEnumColumn>(&t);
    c->Captions = {"E"};
    auto* raw = c.get();
    t.AttachColumn(std::move(c));
    // The choices are set through raw, since c gave up the column in the move above.
    raw->SetChoices(choices);
    return raw;
}

inline TTableColumn* AddSubTable(TGridTable& t) {
    auto c = std::make_unique<TTableColumn>(&t);
    c->Captions = {"T"};
    auto* raw = c.get();
    t.AttachColumn(std::move(c));
    // The sync comes after the attach so that the new column is already part of the table when the
    // template lists are brought up to date.
    t.SyncTemplateLists();
    return raw;
}

// An editor window that only records what the table asks of it.
class FakeEditor : public TTableEditor {
public:
    explicit FakeEditor(bool modal) : Modal(modal) {}
    void Execute() override { ++Shown; }
    bool IsModal() const override { return Modal; }
    void SetCaption(const std::string& caption) override { Caption = caption; }
    void SetCurrentCell(int gridCol, int gridRow) override { Current = {gridCol, gridRow}; }
    void HelpPictureChanged() override { ++PictureChanges; }
    // Only sets a flag and frees nothing: EditorRecorder owns the object, so a test can still read
    // its fields after the table has disposed of it.
    void Dispose() override { Disposed = true; }

    bool Modal;
    int Shown = 0;
    int PictureChanges = 0;
    bool Disposed = false;
    std::string Caption;
    // Stays at {-1, -1} until the first SetCurrentCell, which tells "never called" apart from cell
    // (0, 0).
    std::pair<int, int> Current{-1, -1};
};

// Installs a factory of FakeEditors for one test and removes it afterwards.
class EditorRecorder {
public:
    // The factory is shared by all tables and captures this, so the recorder must stay in place
    // while it is installed. Use one at a time: a second recorder replaces the first one's
    // factory, and destroying either clears whichever is installed.
    EditorRecorder() {
        TGridTable::SetEditorFactory([this](TGridTable& table, bool modal) -> TTableEditor* {
            // Each editor is held by its own unique_ptr, so the pointer returned to the table
            // stays valid when the vector grows. Editors[i] was made for Tables[i].
            Editors.push_back(std::make_unique<FakeEditor>(modal));
            Tables.push_back(&table);
            return Editors.back().get();
        });
    }
    ~EditorRecorder() { TGridTable::SetEditorFactory(nullptr); }
    std::vector<std::unique_ptr<FakeEditor>> Editors;
    std::vector<TGridTable*> Tables;
};

// Reads the column from top to bottom; a table without rows gives an empty vector.
inline std::vector<int32_t> IntValues(const TGridTable& t, int col) {
    std::vector<int32_t> v;
    for (int r = 0; r < t.RowCount(); ++r) v.push_back(t.GetInteger(col, r));
    return v;
}

// A soil-layer table set shaped like the program's own: the layer table D
// chooses sand, clay or silt in column 0 and holds, in column 2, a property
// table cloned from the template of that choice (identifiers 1, 2 and 19);
// TblTZDepth is a one-column list without an upper row limit.
struct LayerTables {
    std::unique_ptr<TGridTable> D;
    std::unique_ptr<TGridTable> tblDataSand;
    std::unique_ptr<TGridTable> tblDataClay;
    std::unique_ptr<TGridTable> tblDataSilt;
    std::unique_ptr<TGridTable> TblTZDepth;

    LayerTables() {
        tblDataSand = Template("Sand Layer Data", 1);
        tblDataClay = Template("Clay Layer Data", 2);
        tblDataSilt = Template("Silt Layer Data", 19);

        D = std::make_unique<TGridTable>();
        D->Caption = "Soil Properties";
        D->MaxRows = 40;
        AddEnum(*D, {"sand", "clay", "silt"})->Captions = {"Soil Type"};
        AddFloat(*D, "L2", 0, {"Depth at Bottom ", "of each Layer"});
        TTableColumn* layer = AddSubTable(*D);
        layer->Captions = {"Layer Data"};
        // The order follows the choices of column 0: sand (0) gets 1, clay (1) gets 2 and silt (2)
        // gets 19.
        const int32_t ids[] = {1, 2, 19};
        for (int i = 0; i < 3; ++i) {
            // Deleting before inserting at the same index replaces one entry and leaves the others
            // in position. The list must already hold an entry for each of the three choices, so
            // the enum column is added before the sub-table column.
            layer->Templates.Delete(i);
            layer->Templates.InsertIdentifier(i, ids[i]);
        }
        AddFloat(*D, "F/L2^2", 0, {"Max. Side Friction", ""});
        AddFloat(*D, "F/L2^2", 0, {"Max. End Bearing", ""});
        // The factors have no units and default to 1, which leaves a multiplied value unchanged.
        AddFloat(*D, "", 1, {"Reduction/Resistance ", "Factors on Side Friction"});
        AddFloat(*D, "", 1, {"Reduction/Resistance ", "Factors on End Bearing"});

        TblTZDepth = std::make_unique<TGridTable>();
        TblTZDepth->Caption = "Depths for Internally-generated t-z curves";
        AddFloat(*TblTZDepth, "L2", 0, {"Depth below the ground", "surface"});
    }

    // The pointers are non-owning and valid only while this object lives. The order differs from
    // that of the members, with clay before sand and silt last, so look a table up with ByName
    // rather than by position.
    std::vector<TGridTable*> All() const {
        return {D.get(), tblDataClay.get(), tblDataSand.get(), TblTZDepth.get(), tblDataSilt.get()};
    }
    // The match is exact and case-sensitive; any other name gives nullptr.
    TGridTable* ByName(const std::string& name) const {
        if (name == "D") return D.get();
        if (name == "tblDataSand") return tblDataSand.get();
        if (name == "tblDataClay") return tblDataClay.get();
        if (name == "tblDataSilt") return tblDataSilt.get();
        if (name == "TblTZDepth") return TblTZDepth.get();
        return nullptr;
    }

private:
    // Two rows (top and bottom of the layer) of eight property values.
    static std::unique_ptr<TGridTable> Template(const char* caption, int32_t id) {
        auto t = std::make_unique<TGridTable>();
        t->SetIdentifier(id);
        t->Caption = caption;
        t->TopLeft = "Location, 1=Top, 2=Bottom";
        // Equal lower and upper limits hold the table at two rows.
        t->SetMinRows(2);
        t->MaxRows = 2;
        AddFloat(*t, "F/L2^3", 0, {"Effective Unit ", "Weight,"});
        // Columns 1 to 7, captioned "Value 1" to "Value 7", join the unit weight in column 0 to
        // make eight.
        for (int c = 1; c < 8; ++c) AddFloat(*t, "F/L2^2", 0, {"Value " + std::to_string(c)});
        return t;
    }
};

}  // namespace tabletest

// Helpers shared by the grid table tests: column builders and a recording editor window.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ColumnTypes.h"
#include "Table.h"

namespace tabletest {

inline TIntColumn* AddInt(TGridTable& t, std::vector<std::string> captions = {"I"},
                          int32_t def = 0) {
    auto c = std::make_unique<TIntColumn>(&t);
    c->Captions = std::move(captions);
    c->Default = def;
    auto* raw = c.get();
    t.AttachColumn(std::move(c));
    return raw;
}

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
    raw->SetChoices(choices);
    return raw;
}

inline TTableColumn* AddSubTable(TGridTable& t) {
    auto c = std::make_unique<TTableColumn>(&t);
    c->Captions = {"T"};
    auto* raw = c.get();
    t.AttachColumn(std::move(c));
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
    void Dispose() override { Disposed = true; }

    bool Modal;
    int Shown = 0;
    int PictureChanges = 0;
    bool Disposed = false;
    std::string Caption;
    std::pair<int, int> Current{-1, -1};
};

// Installs a factory of FakeEditors for one test and removes it afterwards.
class EditorRecorder {
public:
    EditorRecorder() {
        TGridTable::SetEditorFactory([this](TGridTable& table, bool modal) -> TTableEditor* {
            Editors.push_back(std::make_unique<FakeEditor>(modal));
            Tables.push_back(&table);
            return Editors.back().get();
        });
    }
    ~EditorRecorder() { TGridTable::SetEditorFactory(nullptr); }
    std::vector<std::unique_ptr<FakeEditor>> Editors;
    std::vector<TGridTable*> Tables;
};

inline std::vector<int32_t> IntValues(const TGridTable& t, int col) {
    std::vector<int32_t> v;
    for (int r = 0; r < t.RowCount(); ++r) v.push_back(t.GetInteger(col, r));
    return v;
}

}  // namespace tabletest

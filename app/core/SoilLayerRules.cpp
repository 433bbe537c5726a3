// SoilLayerRules: the rules of the soil layer dialogs without windows.
#include "SoilLayerRules.h"

#include <algorithm>
#include <numeric>

#include "ColumnTypes.h"
#include "Methods.h"
#include "VelString.h"

namespace fmt = tarvo::format;

namespace soillayers {

namespace {

// Only the value 1 counts as chosen; the entry indexes the array unchecked, so it must lie in 0 ..
// 9.
bool Chosen(const std::array<int32_t, 10>& flags, int entry) { return flags[entry] == 1; }

// The table belongs to the layer's cell and is reached writable even through a const `d`. Look it
// up again after the soil type is set or rows move, since the cell may then hold another table.
TGridTable* PropertyTable(const TGridTable& d, int row) {
    return d.GetColumn(SoilColumn::Layer)->GetTable(row);
}

// Values of one property column at the top (0) and bottom (1) of a layer.
struct TPair {
    // Zero is what remains for a row that could not be read.
    long double Value[2] = {0, 0};
};

// The null test sits in the loop condition, so a missing table gives zeros and a table with one
// row leaves the bottom value 0.
TPair ReadFloat(const TGridTable* t, int column) {
    TPair p;
    for (int r = 0; t && r < 2 && r < t->RowCount(); ++r)
        p.Value[r] = t->GetColumn(column)->GetFloat(r);
    return p;
}

// Blow counts travel in the same pair type as the float values; a long double holds every 32-bit
// integer exactly, so reading and writing back loses nothing.
TPair ReadInteger(const TGridTable* t, int column) {
    TPair p;
    for (int r = 0; t && r < 2 && r < t->RowCount(); ++r)
        p.Value[r] = t->GetColumn(column)->GetInteger(r);
    return p;
}

void WriteFloat(TGridTable* t, int column, const TPair& p) {
    for (int r = 0; t && r < 2 && r < t->RowCount(); ++r)
        t->GetColumn(column)->SetFloat(r, p.Value[r]);
}

void WriteInteger(TGridTable* t, int column, const TPair& p) {
    // The cast cuts off fractions, which is harmless for values that came from ReadInteger.
    for (int r = 0; t && r < 2 && r < t->RowCount(); ++r)
        t->GetColumn(column)->SetInteger(r, static_cast<int32_t>(p.Value[r]));
}

// Every cell of `from` into the same cell of `to`, a table of the same
// columns and rows; each cell keeps its kind.
void CopyCells(const TGridTable& from, TGridTable& to) {
    // The smaller of both sizes bounds the copy, so tables of unequal shape are copied only where
    // they overlap.
    const int columns = std::min(from.ColumnCount(), to.ColumnCount());
    const int rows = std::min(from.RowCount(), to.RowCount());
    for (int c = 0; c < columns; ++c) {
        const TColumn* source = from.GetColumn(c);
        TColumn* target = to.GetColumn(c);
        for (int r = 0; r < rows; ++r) {
            // The source column alone decides which accessor pair is used, hence the need for
            // matching columns in both tables. A column of none of these kinds is left as it is in
            // the target.
            if (dynamic_cast<const TFloatColumn*>(source))
                target->SetFloat(r, source->GetFloat(r));
            else if (dynamic_cast<const TIntColumn*>(source) ||
                     dynamic_cast<const TEnumColumn*>(source))
                target->SetInteger(r, source->GetInteger(r));
            else if (dynamic_cast<const TStringColumn*>(source))
                target->SetCellText(r, source->GetCellText(r));
        }
    }
}

}  // namespace

// With no layers only Add is on, with one layer Add and Insert, and at MaxLayers only Delete.
// AddLayer, InsertLayer and DeleteLayer test these same flags, so the buttons and the actions
// cannot disagree.
TLayerButtons LayerButtons(int layerCount) {
    TLayerButtons b;
    b.Add = layerCount < MaxLayers;
    b.Insert = layerCount >= 1 && layerCount < MaxLayers;
    b.Delete = layerCount > 1;
    return b;
}

// With 3 layers, a current row of 1 gives 1, while -1 or 5 gives 2, the last one.
int ActingLayer(int current, int layerCount) {
    if (layerCount <= 0) return -1;
    return current >= 0 && current < layerCount ? current : layerCount - 1;
}

void InitSoilLayerValues(TGridTable& d, int row) {
    // Setting sand over sand keeps the property table; a new row already has
    // a fresh one from the column defaults.
    d.GetColumn(SoilColumn::Type)->SetInteger(row, SoilSand);
    d.GetColumn(SoilColumn::Bottom)->SetFloat(row, 0);
    d.GetColumn(SoilColumn::MaxSide)->SetFloat(row, 0);
    d.GetColumn(SoilColumn::MaxEnd)->SetFloat(row, 0);
    d.GetColumn(SoilColumn::SideFactor)->SetFloat(row, 1);
    d.GetColumn(SoilColumn::EndFactor)->SetFloat(row, 1);
}

int AddLayer(TGridTable& d) {
    if (!LayerButtons(d.RowCount()).Add) return -1;
    // Taken before appending, the count is the index the new row will have.
    const int row = d.RowCount();
    d.AppendGroup();
    InitSoilLayerValues(d, row);
    return row;
}

int InsertLayer(TGridTable& d, int current) {
    const int count = d.RowCount();
    if (!LayerButtons(count).Insert) return -1;
    // Insert is only allowed with at least one layer, so the row cannot be -1 here.
    const int row = ActingLayer(current, count);
    // The table moves whole rows: every cell keeps its kind and value, and
    // each property table goes with its layer.
    d.InsertGroup(row);
    InitSoilLayerValues(d, row);
    // The new layer is sand. Where a sand layer stood it starts with a copy
    // of that layer's properties (its own table, never the same one); at a
    // clay or silt layer it keeps the sand defaults.
    const TGridTable* displaced = PropertyTable(d, row + 1);
    // Both tables are fetched after the insertion and after the new row is set to sand. Inserting
    // at row 1 puts the new layer at 1 and the displaced one at 2.
    TGridTable* fresh = PropertyTable(d, row);
    if (d.GetInteger(SoilColumn::Type, row + 1) == SoilSand && displaced && fresh &&
        displaced != fresh)
        CopyCells(*displaced, *fresh);
    return row;
}

int DeleteLayer(TGridTable& d, int current) {
    const int count = d.RowCount();
    if (!LayerButtons(count).Delete) return -1;
    const int row = ActingLayer(current, count);
    d.DeleteGroup(row);
    // Of 3 layers, deleting row 0 returns 0, where the next layer now stands; deleting row 2
    // returns 1, the new last layer.
    return std::min(row, d.RowCount() - 1);
}

// Rows count from 0 in the code and from 1 for the user.
std::string DeleteQuestion(int row) {
    return "Do you want to delete soil layer in row " + std::to_string(row + 1);
}

void ChangeSoilType(TGridTable& d, int row, int newType) {
    const int oldType = d.GetInteger(SoilColumn::Type, row);
    if (newType == oldType) return;
    // Everything worth keeping is read from the old table before the type is set, because setting
    // it gives the layer a fresh table. `old` must not be used after that point.
    const TGridTable* old = PropertyTable(d, row);
    // Unit weight and the user's values share their columns in all three tables.
    const TPair unitWeight = ReadFloat(old, SandColumn::UnitWeight);
    const TPair userSide = ReadFloat(old, SandColumn::UserSide);
    const TPair userEnd = ReadFloat(old, SandColumn::UserEnd);
    TPair friction, blows, ko, undrained;
    // Sand and silt hold these three in the same positions, so the sand indexes read both. Clay
    // has other quantities there and no integer column, so it is left out.
    if (oldType == SoilSand || oldType == SoilSilt) {
        friction = ReadFloat(old, SandColumn::FrictionAngle);
        blows = ReadInteger(old, SandColumn::BlowCount);
        ko = ReadFloat(old, SandColumn::Ko);
    }
    // The undrained strength has a different position in the clay and silt tables, so each type is
    // read and written with its own index.
    if (oldType == SoilClay) undrained = ReadFloat(old, ClayColumn::Undrained);
    if (oldType == SoilSilt) undrained = ReadFloat(old, SiltColumn::Undrained);

    d.GetColumn(SoilColumn::Type)->SetInteger(row, newType);
    TGridTable* now = PropertyTable(d, row);
    WriteFloat(now, SandColumn::UnitWeight, unitWeight);
    WriteFloat(now, SandColumn::UserSide, userSide);
    WriteFloat(now, SandColumn::UserEnd, userEnd);
    // True only for sand to silt or silt to sand. A change from silt to clay has read friction,
    // blow counts and Ko as well, but drops them here and passes on only the undrained strength.
    const bool granular = [](int a, int b) {
        return (a == SoilSand && b == SoilSilt) || (a == SoilSilt && b == SoilSand);
    }(oldType, newType);
    if (granular) {
        WriteFloat(now, SandColumn::FrictionAngle, friction);
        WriteInteger(now, SandColumn::BlowCount, blows);
        WriteFloat(now, SandColumn::Ko, ko);
    }
    if (oldType == SoilSilt && newType == SoilClay)
        WriteFloat(now, ClayColumn::Undrained, undrained);
    if (oldType == SoilClay && newType == SoilSilt)
        WriteFloat(now, SiltColumn::Undrained, undrained);
}

bool SiltAllowed(const std::array<int32_t, 10>& flags) {
    // Entry 0 is skipped. With flags of 0 and 1, a sum of 1 together with the USACE flag means no
    // other method is chosen; USACE plus API sums to 2 and rules silt out.
    const int sum = std::accumulate(flags.begin() + 1, flags.end(), 0);
    return flags[fmt::EntryUSACE] == 1 && sum == 1;
}

// The items follow the order of the soil type codes, so an item's index plus 1 is its code; Silt
// must stay last for this to hold without it.
std::vector<std::string> SoilTypeItems(bool siltAllowed, int ownType) {
    std::vector<std::string> items{"Sand", "Clay"};
    if (siltAllowed || ownType == SoilSilt) items.push_back("Silt");
    return items;
}

std::string LayerGridHeader(int column, int row, int units) {
    static const char* const top[7] = {"  Layer ",
                                       " Soil Type ",
                                       " Depth at Bottom * ",
                                       " Max. Side Friction ** ",
                                       " Max. End Bearing ** ",
                                       " Reduction/Resistance *** ",
                                       " Reduction/Resistance *** "};
    // A column outside the grid gets an empty text; any row other than 0 is treated as the second
    // header row.
    if (column < 0 || column > 6) return {};
    if (row == 0) return top[column];
    // Any unit system other than 2 gets the English captions.
    const bool si = units == 2;
    switch (column) {
        case 0:
            return "        ";
        case 1:
            return "           ";
        case 2:
            return si ? " of each layer (m) " : " of each layer (ft) ";
        case 3:
        case 4:
            return si ? "       (kN/m^2)    " : "       (lb/ft^2)    ";
        case 5:
            return " Factors on Side Friction ";
        default:
            return "  Factors on End Bearing ";
    }
}

std::array<int, 7> LayerGridWidths(int gridWidth) {
    static constexpr int base[7] = {131, 72, 94, 106, 106, 135, 135};
    std::array<int, 7> widths{};
    for (int c = 0; c < 7; ++c)
        widths[c] = static_cast<int>(Round(static_cast<long double>(base[c]) * gridWidth / 817.0L));
    return widths;
}

// By the half-to-even rule 2.5 becomes 2 and 3.5 becomes 4.
int32_t RoundBlowCount(long double value) { return static_cast<int32_t>(Round(value)); }

TSoilsEnables SoilsEnables(const std::array<int32_t, 10>& flags, int pileType) {
    TSoilsEnables e;
    e.SandKo = Chosen(flags, fmt::EntryAPI) || Chosen(flags, fmt::EntryUSACE) ||
               Chosen(flags, fmt::EntryLambda);
    e.SandNq = Chosen(flags, fmt::EntryAPI);
    e.UserValues = Chosen(flags, fmt::EntryGeneral);
    e.Qc = Chosen(flags, fmt::EntryNGI) || Chosen(flags, fmt::EntryICPMTD) ||
           Chosen(flags, fmt::EntryFugro) || Chosen(flags, fmt::EntryUWA);
    // The one state here that depends on the pile type and not on the chosen methods.
    e.ClayRemolded = pileType == 1;
    e.ClayICP = Chosen(flags, fmt::EntryICPMTD);
    return e;
}

TKoTexts SandKoTexts(const std::array<int32_t, 10>& flags) {
    const TKoTexts api{"3. Data for API Computation Method", "(Ko also used for Lambda Method)",
                       "(API recommends Ko=1 for full displacement",
                       "piles and Ko=0.8 for open ended pipe piles)"};
    // The order of these tests is the priority: with API and USACE both chosen, the API texts are
    // shown.
    if (Chosen(flags, fmt::EntryAPI)) return api;
    if (Chosen(flags, fmt::EntryUSACE))
        return {"3. Data for USACE Computation Method", "(Ko also used for Lambda Method)",
                "(USACE recommends Ko=1.25 for compression", "and Ko=0.5 to 0.7 for tension)"};
    // Revised Lambda has its own heading and first note but borrows the API recommendation for Ko.
    if (Chosen(flags, fmt::EntryLambda))
        return {"3. Data for Revised Lambda Computation Method", "(Not used in other methods)",
                api.Note2, api.Note3};
    return api;
}

std::vector<int> SiltLayersToSand(const std::array<int32_t, 10>& flags, TGridTable& d) {
    std::vector<int> changed;
    // While silt is allowed, the table is not touched and the list is empty.
    if (SiltAllowed(flags)) return changed;
    for (int row = 0; row < d.RowCount(); ++row) {
        if (d.GetInteger(SoilColumn::Type, row) != SoilSilt) continue;
        // As in ChangeSoilType, all values are read before the type changes and written to the
        // table fetched afterwards.
        const TGridTable* silt = PropertyTable(d, row);
        const TPair unitWeight = ReadFloat(silt, SiltColumn::UnitWeight);
        const TPair friction = ReadFloat(silt, SiltColumn::FrictionAngle);
        const TPair blows = ReadInteger(silt, SiltColumn::BlowCount);
        const TPair ko = ReadFloat(silt, SiltColumn::Ko);
        const TPair userSide = ReadFloat(silt, SiltColumn::UserSide);
        const TPair userEnd = ReadFloat(silt, SiltColumn::UserEnd);
        d.GetColumn(SoilColumn::Type)->SetInteger(row, SoilSand);
        TGridTable* sand = PropertyTable(d, row);
        WriteFloat(sand, SandColumn::UnitWeight, unitWeight);
        WriteFloat(sand, SandColumn::FrictionAngle, friction);
        WriteInteger(sand, SandColumn::BlowCount, blows);
        WriteFloat(sand, SandColumn::Ko, ko);
        WriteFloat(sand, SandColumn::UserSide, userSide);
        WriteFloat(sand, SandColumn::UserEnd, userEnd);
        // Rows are added in ascending order, which SiltToSandMessage relies on to list the layers
        // from top to bottom.
        changed.push_back(row);
    }
    return changed;
}

std::string SiltToSandMessage(const std::vector<int>& rows) {
    std::string layers;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows 0, 2 and 4 become "1, 3 and 5": the last one is joined by "and", those between by a
        // comma.
        if (i > 0) layers += i + 1 == rows.size() ? " and " : ", ";
        layers += std::to_string(rows[i] + 1);
    }
    return std::string(rows.size() == 1 ? "Soil layer " : "Soil layers ") + layers +
           (rows.size() == 1 ? " was" : " were") +
           " changed from silt to sand: silt is only used when USACE is the only capacity "
           "method.\rUnit weight, friction angle, blow counts, Ko and the user-specified values "
           "were kept; the undrained shear strength was dropped.";
}

}  // namespace soillayers

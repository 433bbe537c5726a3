// SoilLayerRules: the rules of the soil layer dialogs without windows: adding, inserting and
// deleting layers, the soil-type change, the offered soil types, the layer grid's headers, the
// enabled states of the layer properties dialog, and silt layers turned into sand.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Limits.h"
#include "ProjectTables.h"

namespace soillayers {

// The most layers the layer table takes (the engine's room).
constexpr int MaxLayers = tarvo::format::MaxSoilLayers;

// Which of the layer buttons may act with `layerCount` layers. The last
// layer cannot be deleted: a project always keeps one.
struct TLayerButtons {
    bool Add = false;
    bool Insert = false;
    bool Delete = false;
};
TLayerButtons LayerButtons(int layerCount);

// The layer an Insert or Delete acts on: the current one when it is a layer,
// else the last layer; -1 when there is none.
int ActingLayer(int current, int layerCount);

// The new-layer values of a row: sand with a fresh sand property table,
// depth 0, no limits on side friction and end bearing, both factors 1.
void InitSoilLayerValues(TGridTable& d, int row);

// A new layer after the last one; returns its row. The table must have room
// (LayerButtons().Add).
int AddLayer(TGridTable& d);
// A new layer in place of the acting layer, which moves down with every
// layer below it, their cells and property tables unchanged; returns the new
// layer's row, or -1 when the table is full or empty. The new layer is sand
// with the new-layer values; its property table is a copy of the acting
// layer's when that is sand, else the sand defaults.
int InsertLayer(TGridTable& d, int current);
// Removes the acting layer; the layers below move up unchanged. Returns the
// row that is current afterwards (the one now in its place, or the new last
// layer), or -1 when nothing was deleted (one layer or none left).
int DeleteLayer(TGridTable& d, int current);

// The question asked before layer `row` (0-based) is deleted.
std::string DeleteQuestion(int row);

// Changes the soil type of layer `row`. The layer gets a fresh property
// table of the new type; unit weight and the user's unit skin friction and
// end bearing (top and bottom) always stay, and by the pair of types:
// sand <-> silt keep friction angle, blow count and Ko; clay <-> silt keep
// the undrained shear strength. Choosing the layer's own type changes nothing.
void ChangeSoilType(TGridTable& d, int row, int newType);

// Silt is offered only while USACE is the only capacity method.
// flags: entries 1 .. 9 of the method flags (entry 0 unused).
bool SiltAllowed(const std::array<int32_t, 10>& flags);

// The items of a layer's soil-type box: "Sand", "Clay", and "Silt" when silt
// is allowed or the layer already is silt (a layer always finds its own type).
std::vector<std::string> SoilTypeItems(bool siltAllowed, int ownType);

// Text of the layer grid's header cell (grid column 0 .. 6, header row 0 or
// 1) in unit system `units` (1 English, 2 SI).
std::string LayerGridHeader(int column, int row, int units);
// Widths of the grid's seven columns for a grid `gridWidth` pixels wide.
std::array<int, 7> LayerGridWidths(int gridWidth);

// SPT blow counts are whole numbers: the nearest, halves to the even one.
int32_t RoundBlowCount(long double value);

// Enabled states of the layer properties dialog's groups, by the capacity
// methods chosen and the pile type.
struct TSoilsEnables {
    bool SandKo = false;        // API, USACE or Revised Lambda
    bool SandNq = false;        // API
    bool UserValues = false;    // user-specified method
    bool Qc = false;            // any of the cone-based methods
    bool ClayRemolded = false;  // steel pipe piles
    bool ClayICP = false;       // ICP/MTD
};
TSoilsEnables SoilsEnables(const std::array<int32_t, 10>& flags, int pileType);

// The texts above the sand tab's Ko: the heading and three note lines. The
// first of API, USACE and Revised Lambda chosen gives them; none gives API's.
struct TKoTexts {
    std::string Heading;
    std::string Note1;
    std::string Note2;
    std::string Note3;
};
TKoTexts SandKoTexts(const std::array<int32_t, 10>& flags);

// Before a save or run: unless USACE is the only capacity method, silt
// layers become sand layers keeping unit weight, friction angle, blow count,
// Ko and the user's unit values (top and bottom); the undrained shear
// strength has no place in sand. Returns the 0-based rows changed.
std::vector<int> SiltLayersToSand(const std::array<int32_t, 10>& flags, TGridTable& d);
// The notice that names the layers SiltLayersToSand changed.
std::string SiltToSandMessage(const std::vector<int>& rows);

}  // namespace soillayers

// DataUnitFile: what the project file's reader and writer share: the table column of each layer
// value.
#pragma once

#include "ProjectFile.h"
#include "ProjectTables.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
// Column of a soil type's property table that holds a layer value; -1 for
// the values that are not property cells.
inline int PropertyColumn(int type, tarvo::format::LayerValue value) {
    using V = tarvo::format::LayerValue;
    const bool sand = type == SoilSand, clay = type == SoilClay;
    switch (value) {
        case V::Depth:
        case V::Type:
        case V::Filler:
        case V::MaxSide:
        case V::MaxEnd:
        case V::SideFactor:
        case V::EndFactor:
            return -1;
        case V::Ko:
            return sand ? SandColumn::Ko : SiltColumn::Ko;
        case V::UnitWeight:
            return SandColumn::UnitWeight;
        case V::FrictionAngle:
            return sand ? SandColumn::FrictionAngle : SiltColumn::FrictionAngle;
        case V::Nq:
            return SandColumn::Nq;
        case V::Undrained:
            return clay ? ClayColumn::Undrained : SiltColumn::Undrained;
        case V::Remolded:
            return ClayColumn::Remolded;
        case V::BlowCount:
            return sand ? SandColumn::BlowCount : SiltColumn::BlowCount;
        case V::YSR:
            return ClayColumn::YSR;
        case V::PI:
            return ClayColumn::PI;
        case V::Qc:
            return sand ? SandColumn::Qc : ClayColumn::Qc;
        case V::UserSide:
        case V::UserSideOrFiller:
            return SandColumn::UserSide;
        case V::UserEnd:
        case V::UserEndOrFiller:
            return SandColumn::UserEnd;
    }
    return -1;
}
#pragma GCC diagnostic pop

// The same property columns on every soil table, so that one column index serves all.
static_assert(SandColumn::UnitWeight == ClayColumn::UnitWeight &&
              SandColumn::UnitWeight == SiltColumn::UnitWeight);
static_assert(SandColumn::UserSide == ClayColumn::UserSide &&
              SandColumn::UserSide == SiltColumn::UserSide);
static_assert(SandColumn::UserEnd == ClayColumn::UserEnd &&
              SandColumn::UserEnd == SiltColumn::UserEnd);

// General (user-specified) method: the capacity profile from the unit side
// friction and unit end bearing that the user gives for each layer.
#pragma once

#include "state.h"

namespace tarvo::engine {

// Method index 9. Fills LambdaGeneral.GeneralSideForce and the General end
// force table Profile.GeneralEndForce (tip area x UserEndBearing) at the
// points 1 .. PenetrationPointCount, PenetrationDepth at the points
// 1 .. PenetrationPointCount + 1, and Method(MethodGeneral)'s
// TotalSkinFriction and TransferFriction (the side force), TipForce (the
// end force) and UnitFriction (UserSideFriction of the segment that begins
// at the point). Sets GeneralDone.
void GENMTH(EngineState& st);

// Some segment has a user unit side friction or end bearing that is not
// exactly 0.
bool hasUserValues(const EngineState& st);

}  // namespace tarvo::engine

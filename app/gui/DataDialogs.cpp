// DataDialogs: makes the main window create the pile and method dialogs on first use.
#include "DataDialogs.h"

#include "compmeth.h"
#include "cpilepro.h"
#include "ncpilepro.h"
#include "pilemat.h"

void InstallDataDialogs(TMainForm& form) {
    form.SetDialogFactory(TDialogKind::Material, [&form] { return new TfrmMaterial(form); });
    form.SetDialogFactory(TDialogKind::CircularPile, [&form] { return new TfrmShaftpeneta(form); });
    form.SetDialogFactory(TDialogKind::NoncircularPile,
                          [&form] { return new TfrmNCsection(form); });
    form.SetDialogFactory(TDialogKind::ComputationMethods,
                          [&form] { return new TfrmWaterDepth(form); });
}

#include "editor/ui/MainFrm.h"

#include "coefficients/ui/CcalculatorFrm.h"
#include "platform/Surface.h"

// The Calculators menu: the windows of the other three tools.

namespace orv::editor {

void MainFrm::mnuSciCal_Click() { layout_.RedrawOnActivate = kFalse; }
void MainFrm::mnuBoltCoefficient_Click() {}
void MainFrm::mnuWeldCoefficient_Click() { CcalculatorFrm::Open(this); }

}  // namespace orv::editor

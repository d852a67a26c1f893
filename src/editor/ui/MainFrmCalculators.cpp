#include "editor/ui/MainFrm.h"

#include "calculator/ui/CalcMainFrm.h"
#include "coefficients/ui/BoltCalcFrm.h"
#include "coefficients/ui/CcalculatorFrm.h"
#include "platform/Surface.h"

// The Calculator menu: the windows of the other three tools.

namespace orv::editor {

void MainFrm::mnuSciCal_Click() {
    layout_.RedrawOnActivate = kFalse;
    CalcMainFrm::Open(this);
}
void MainFrm::mnuBoltCoefficient_Click() { BoltCalcFrm::Open(this); }
void MainFrm::mnuWeldCoefficient_Click() { CcalculatorFrm::Open(this); }

}  // namespace orv::editor

#include "editor/ui/MainFrm.h"

#include "calculator/ui/CalcMainFrm.h"

#include "platform/Surface.h"

// The Calculators menu: the windows of the other three tools.

namespace orv::editor {

void MainFrm::mnuSciCal_Click() {
    layout_.RedrawOnActivate = kFalse;
    CalcMainFrm::Open(this);
}
void MainFrm::mnuBoltCoefficient_Click() {}
void MainFrm::mnuWeldCoefficient_Click() {}

}  // namespace orv::editor

#include "editor/ui/MainFrm.h"

#include "platform/Surface.h"

// Calculation mode: the load inputs, the load drawing and the road to the capacity window.

namespace orv::editor {

void MainFrm::EcButton_Click() {}
void MainFrm::RotButton_Click() {}
void MainFrm::CalcWeldCapButton_Click() {}

void MainFrm::PlaceLoad(int) {}

}  // namespace orv::editor

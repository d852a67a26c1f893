#include "editor/ui/MainFrm.h"

#include "platform/Surface.h"

// The view: zoom and pan.

namespace orv::editor {

void MainFrm::ZoomExtentButton_Click() {}
void MainFrm::zDNButton_Click() {}
void MainFrm::zUPButton_Click() {}

}  // namespace orv::editor

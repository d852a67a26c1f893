#include "editor/ui/MainFrm.h"

#include "platform/Surface.h"

// The view: zoom and pan.

namespace orv::editor {

void MainFrm::ZoomExtentButton_Click() {}
void MainFrm::zDNButton_Click() {}
void MainFrm::zUPButton_Click() {}

void MainFrm::ZoomWindow(const BoardPoint&, const BoardPoint&) {}
void MainFrm::DrawPanFrame(double, double, const BoardPoint&, bool) {}
void MainFrm::ApplyPan(double, double) {}

}  // namespace orv::editor

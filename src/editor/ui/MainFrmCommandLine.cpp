#include "editor/ui/MainFrm.h"

#include "platform/Surface.h"

// The command line: typed replies and the live echo of the pointer.

namespace orv::editor {

void MainFrm::CommandBox_KeyDown(int, int) {}

void MainFrm::EchoDrawInput(const BoardPoint&) {}
void MainFrm::EchoMoveInput(const BoardPoint&) {}
void MainFrm::EchoCornerInput() {}
void MainFrm::EchoRotateInput() {}

}  // namespace orv::editor

#include "editor/ui/MainFrm.h"

#include "platform/Surface.h"

// The edit commands: delete, clear, move and rotate.

namespace orv::editor {

void MainFrm::DeletePickedLine() {}
void MainFrm::ClearButton_Click() {}
void MainFrm::DeleteButton_Click() {}
void MainFrm::ClearDimButton_Click() {}
void MainFrm::RotateButton_Click() {}
void MainFrm::MoveButton_Click() {}

void MainFrm::SelectByRectangle(const BoardPoint&, const BoardPoint&, bool) {}
void MainFrm::ToggleLineSelection(int) {}
void MainFrm::RotatePick() {}
void MainFrm::MovePick() {}

}  // namespace orv::editor

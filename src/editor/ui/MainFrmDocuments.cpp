#include "editor/ui/MainFrm.h"

#include "platform/Surface.h"

// Layout documents: New, Open, Save, Save As, Close, the recent files, and the About box.

namespace orv::editor {

void MainFrm::mnuFileNew_Click() {}
void MainFrm::mnuOpenData_Click() {}
void MainFrm::mnuSaveData_Click() {}
void MainFrm::mnuSaveAs_Click() {}
void MainFrm::mnuClose_Click() { close(); }
void MainFrm::mnuAbout_Click() {}

void MainFrm::ShowLineDataFrm() {}

}  // namespace orv::editor

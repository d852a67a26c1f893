#pragma once
// Pictures of the mode toolbar's buttons, drawn in code.
#include <QIcon>

namespace orv::editor {

// The picture of the mode button with the given mode code (2, 4, ..., 14); a null icon otherwise.
QIcon ModeButtonImage(int code);

}  // namespace orv::editor

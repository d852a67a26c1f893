#pragma once
// The board's custom mouse cursors, drawn once in code.
#include <QCursor>

namespace orv::platform {

// A small pick box: selecting, editing and the calculation display.
QCursor PickCursor();
// An open hand with four arrows: panning.
QCursor PanCursor();
// A pick box with a dotted frame: a selection box is being picked.
QCursor BoxPickCursor();

}  // namespace orv::platform

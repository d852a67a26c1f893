#pragma once
// What both coefficient windows share about typing into a grid: placing the floating text box over
// the current cell, and moving between cells from the box's keys.
#include "platform/FlexGrid.h"

class QString;
class QWidget;

namespace orv {

// Places the editor over the current cell, shows it and gives it the focus. With start true it is
// filled first: a key code above 32 (or below 0) becomes its whole text with the caret after it; a
// code from 0 to 32 (32: double-click, F2) takes the cell's text without the blanks at either end,
// caret at the end. With start false it only follows its cell (after a scroll).
void FlexEditStart(platform::FlexGrid& grid, platform::FlexTextBox& editor, int key, bool start);

// The editor's moving keys: Enter and Down (one row down), Up, Left, Right: the focus goes back to the
// grid, which commits the typed value into the cell it was typed in, then the current cell moves
// within the scrollable cells. Esc puts the cell's text back into the editor and hides it without
// a commit. Any other key does nothing. The shift state is not used.
void FlexEditKeyDown(platform::FlexGrid& grid, platform::FlexTextBox& editor, int keyCode, int shift);

// A number typed into the editor that lies beyond the 64-bit range is not taken: the editor gets back the text
// of the cell it edits, so the commit that follows leaves the cell as it was. True when so; the window then shows
// the column's invalid-input message (ShowInvalidInput) once the commit is done.
bool FlexEditRefuseBeyondRange(const platform::FlexGrid& grid, platform::FlexTextBox& editor);

// An input the window cannot use: its message, with the critical icon, OK and the title "Warning:".
void ShowInvalidInput(QWidget* parent, const QString& message);

}  // namespace orv

/*
 * A left press with a box method active anchors the corner, left-held moves drag the opposite
 * corner, and the left release hands both corners with the method to the caller. The flag set on
 * release lets TakeClick swallow the click that follows the box.
 */
#include "editor/commands/SelectionBox.h"

#include "editor/Selection.h"

namespace orv::editor {

// Box methods are those from kSelectWindow through kSelectRemove, inclusive.
bool SelectionBox::BoxPending() const { return method_ >= kSelectWindow && method_ <= kSelectRemove; }

void SelectionBox::Press(const BoardPoint& at, int button) {
    // Any press, of any button, ends the window in which a click is swallowed.
    boxJustReleased_ = false;
    if (button != 1 || !BoxPending()) return;
    corner_ = at;
    current_ = at;
    cornerPicked_ = true;
}

void SelectionBox::PointerMoved(const BoardPoint& at, bool leftHeld) {
    if (leftHeld && cornerPicked_ && BoxPending()) current_ = at;
}

std::optional<SelectionBox::Box> SelectionBox::Release(int button) {
    if (button != 1 || !cornerPicked_ || !BoxPending()) return std::nullopt;
    cornerPicked_ = false;
    boxJustReleased_ = true;
    return Box{corner_, current_, method_};
}

// False just once right after a box release, so that release is not also taken as a click pick;
// true otherwise.
bool SelectionBox::TakeClick() {
    const bool afterBox = boxJustReleased_;
    boxJustReleased_ = false;
    return !afterBox;
}

Prompt SelectionBox::CommandPrompt() const {
    PromptInput in;
    in.mode = Mode::SELECTION;
    in.selectionMethod = method_;
    in.cornerPicked = cornerPicked_;
    return editor::CommandPrompt(in);
}

std::optional<Rubber> SelectionBox::Band() const {
    if (!cornerPicked_ || !BoxPending()) return std::nullopt;
    return Rubber{Rubber::Shape::Box, corner_, current_};
}

}  // namespace orv::editor

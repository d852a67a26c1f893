#pragma once
// The editor's modes: the codes that choose them (the positions of their toolbar buttons), the state
// kept while one is active, and what the command prompt says in each.
#include <optional>
#include <string>

namespace orv::editor {

// Arguments of SetActiveMode.
inline constexpr int kCodeDraw = 2;
inline constexpr int kCodeSelection = 4;
inline constexpr int kCodeDimension = 6;
inline constexpr int kCodeEdit = 8;
inline constexpr int kCodePan = 10;
inline constexpr int kCodeZoom = 12;
inline constexpr int kCodeCalculation = 14;

// Values of ActiveMode. The codes above and these states overlap as numbers with different
// meanings (code 2 is DRAW, state 2 is EDIT), hence a type of their own. DRAW's value is one no
// other state uses.
enum class Mode : int { DIMENSION = 0, DRAW = 1, EDIT = 2, PAN = 3, ZOOM = 4, CALCULATION = 5, SELECTION = 6 };

// The board cursor of a mode: the cross, or one of the custom cursors.
enum class BoardCursor { Cross, Pick, Pan };

struct ModeInfo {
    int code;
    Mode mode;
    const char* name;  // shown after "   Active Mode:  "
    BoardCursor cursor;
};

// The mode a code chooses; nothing for any other code.
std::optional<ModeInfo> ModeForCode(int code);
// The code that chooses a mode.
int CodeOfMode(Mode mode);

// What a prompt depends on: the mode, and the steps of the pick under way (each command fills its own).
struct PromptInput {
    Mode mode = Mode::DRAW;
    int drawStep = 0;
    int dimStep = 0;
    bool rotateActive = false;
    int rotateStep = 0;
    bool moveActive = false;
    int moveStep = 0;
    int selectionMethod = 0;
    bool cornerPicked = false;
    bool loadPlaced = false;
};

struct Prompt {
    std::string text;
    bool commandBoxEnabled = false;
};

Prompt CommandPrompt(const PromptInput& in);

// Text of the command box while it is disabled.
inline constexpr const char* kCommandBoxDisabledText = " <CommandLine response disabled>";
inline constexpr const char* kActiveModeLabel = "   Active Mode:  ";

// A path names a layout document when the text from its last "." on reads ".WLD" in any case.
bool IsLayoutDocumentPath(const std::string& path);

}  // namespace orv::editor

/*
 * Looks modes up in a fixed table, in both directions, and picks the command-line prompt for the
 * editor's current state. It also tests a path for the layout document's extension. The table is
 * the only link between a mode code and its mode, title and board cursor.
 */
#include "editor/Modes.h"

#include <array>
#include <cctype>

namespace orv::editor {

namespace {

// Both lookups scan this table in order, so for a repeated code or mode the first entry wins.
constexpr std::array<ModeInfo, 7> kModes = {{
    {kCodeDraw, Mode::DRAW, "DRAW MODE", BoardCursor::Cross},
    {kCodeSelection, Mode::SELECTION, "SELECTION MODE", BoardCursor::Pick},
    {kCodeDimension, Mode::DIMENSION, "DIMENSION MODE", BoardCursor::Cross},
    {kCodeEdit, Mode::EDIT, "EDIT MODE", BoardCursor::Pick},
    {kCodePan, Mode::PAN, "PAN MODE", BoardCursor::Pan},
    {kCodeZoom, Mode::ZOOM, "ZOOM MODE", BoardCursor::Cross},
    {kCodeCalculation, Mode::CALCULATION, "CALCULATION MODE", BoardCursor::Pick},
}};

}  // namespace

std::optional<ModeInfo> ModeForCode(int code) {
    for (const ModeInfo& m : kModes)
        if (m.code == code) return m;
    // An unknown code gives nothing rather than a default mode.
    return std::nullopt;
}

int CodeOfMode(Mode mode) {
    for (const ModeInfo& m : kModes)
        if (m.mode == mode) return m.code;
    // A mode missing from the table falls back to the draw code.
    return kCodeDraw;
}

// The prompt's flag is true for every draw and selection prompt and false for all other modes;
// draw steps past 1 give empty text.
Prompt CommandPrompt(const PromptInput& in) {
    switch (in.mode) {
        case Mode::DRAW:
            if (in.drawStep == 0) return {"[Pick Start Point]      -> Input Format: 'X,Y'", true};
            if (in.drawStep == 1)
                return {"[Pick Next Point]       -> Input Format: 'X,Y' or 'Distance<Angle' or 'Distance'", true};
            return {"", true};
        case Mode::SELECTION:
            // Rotation is tested before moving, so its prompt wins when both are active.
            if (in.rotateActive)
                return {in.rotateStep == 1 ? "[Enter Rotation Angle in degrees]" : "[Pick Rotation Base Point]", true};
            if (in.moveActive) return {in.moveStep == 1 ? "[Pick Destination Point]" : "[Pick Base Point]", true};
            // Method 0 asks for an object or a letter; any other method asks for window corners.
            if (in.selectionMethod == 0)
                return {"[Pick Object or Type 'W' <Window> or 'C' <Crossing> or 'A' <All> or 'R' <Remove>]", true};
            return {in.cornerPicked ? "[Pick Second Corner Point]" : "[Pick First Corner Point]", true};
        case Mode::DIMENSION:
            switch (in.dimStep) {
                case 0: return {"[Pick First Dimension Point]", false};
                case 1: return {"[Pick Second Dimension Point]", false};
                case 2: return {"[Pick Dimension Position]", false};
                default: return {"", false};
            }
        case Mode::EDIT: return {"[Double Click or Right Click on Line Object to Edit]", false};
        case Mode::PAN: return {"[Pick, Drag and Drop to Pan Drawing]", false};
        case Mode::ZOOM: return {"[Specify Zoom Window]", false};
        case Mode::CALCULATION:
            return {in.loadPlaced ? "[Specify 'Load Position', 'Load Rotation Angle' and 'Load Eccentricity']"
                                  : "[Pick on either Left or Right to specify Load Location]",
                    false};
    }
    // Reached only for a value outside the enum's named modes.
    return {"", false};
}

bool IsLayoutDocumentPath(const std::string& path) {
    // Only the text after the last dot counts, compared in upper case: "plan.v2.Wld" gives ".WLD"
    // and matches.
    const auto dot = path.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = path.substr(dot);
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext == ".WLD";
}

}  // namespace orv::editor

/*
 * Tests three helpers: `ModeForCode` turns a numeric command code into a mode, `CommandPrompt`
 * picks the prompt text and whether the command box is enabled from a `PromptInput`, and
 * `IsLayoutDocumentPath` checks a path's extension. The code numbers and the `Mode` enum values
 * are separate number spaces, so a code must never be cast to a mode.
 */
#include "editor/Modes.h"

#include <gtest/gtest.h>

using namespace orv::editor;

TEST(Modes, CodesAndStatesAreDistinctNumbers) {
    // Code 2 chooses DRAW while state 2 is EDIT; DRAW's own state value is none of the others.
    EXPECT_EQ(ModeForCode(kCodeDraw)->mode, Mode::DRAW);
    EXPECT_EQ(static_cast<int>(Mode::EDIT), 2);
    EXPECT_EQ(ModeForCode(kCodeSelection)->mode, Mode::SELECTION);
    EXPECT_EQ(static_cast<int>(Mode::SELECTION), 6);
    EXPECT_EQ(ModeForCode(kCodeDimension)->mode, Mode::DIMENSION);
    const int draw = static_cast<int>(Mode::DRAW);
    // DRAW's value must be nonzero and lie outside 2 through 6, the range spanned by EDIT and
    // SELECTION.
    EXPECT_TRUE(draw != 0 && (draw < 2 || draw > 6));
    // None of these numbers, including a negative one, is a mode code, so each must give an empty
    // optional instead of a guessed mode.
    for (int code : {0, 1, 3, 5, 7, 9, 13, 15, 16, -2}) EXPECT_FALSE(ModeForCode(code).has_value()) << code;
}

// The first matching row gives the prompt: a Rotate or Move under way comes before the selection method.
TEST(Modes, PromptTakesTheFirstMatchingRow) {
    struct Case {
        PromptInput in;
        const char* prompt;
        bool enabled;
    };
    // Starts every selection row from a default `PromptInput` in SELECTION mode, so each row sets
    // only the flags it is about.
    auto sel = [](auto change) {
        PromptInput in;
        in.mode = Mode::SELECTION;
        change(in);
        return in;
    };
    // Rows like `{Mode::DRAW, 1}` fill `PromptInput`'s leading fields in declaration order. The
    // last row uses a designated initialiser so that only `loadPlaced` is set. Only SELECTION and
    // DRAW rows expect an enabled command box.
    const Case cases[] = {
        {sel([](PromptInput& in) { in.rotateActive = true; in.rotateStep = 1; in.moveActive = true; }),
         "[Enter Rotation Angle in degrees]", true},
        {sel([](PromptInput& in) { in.rotateActive = true; in.selectionMethod = 2; }), "[Pick Rotation Base Point]", true},
        {sel([](PromptInput& in) { in.moveActive = true; in.moveStep = 1; }), "[Pick Destination Point]", true},
        {sel([](PromptInput& in) { in.moveActive = true; in.moveStep = 2; }), "[Pick Base Point]", true},
        {sel([](PromptInput& in) { in.cornerPicked = true; }),
         "[Pick Object or Type 'W' <Window> or 'C' <Crossing> or 'A' <All> or 'R' <Remove>]", true},
        {sel([](PromptInput& in) { in.selectionMethod = 1; }), "[Pick First Corner Point]", true},
        {sel([](PromptInput& in) { in.selectionMethod = 3; in.cornerPicked = true; }), "[Pick Second Corner Point]", true},
        {sel([](PromptInput&) {}),
         "[Pick Object or Type 'W' <Window> or 'C' <Crossing> or 'A' <All> or 'R' <Remove>]", true},
        {{Mode::DRAW, 0}, "[Pick Start Point]      -> Input Format: 'X,Y'", true},
        {{Mode::DRAW, 1}, "[Pick Next Point]       -> Input Format: 'X,Y' or 'Distance<Angle' or 'Distance'", true},
        {{Mode::DRAW, 2}, "", true},
        {{Mode::DIMENSION, 0, 0}, "[Pick First Dimension Point]", false},
        {{Mode::DIMENSION, 0, 1}, "[Pick Second Dimension Point]", false},
        {{Mode::DIMENSION, 0, 2}, "[Pick Dimension Position]", false},
        {{Mode::DIMENSION, 0, 3}, "", false},
        {{Mode::EDIT}, "[Double Click or Right Click on Line Object to Edit]", false},
        {{Mode::PAN}, "[Pick, Drag and Drop to Pan Drawing]", false},
        {{Mode::ZOOM}, "[Specify Zoom Window]", false},
        {{Mode::CALCULATION}, "[Pick on either Left or Right to specify Load Location]", false},
        {{.mode = Mode::CALCULATION, .loadPlaced = true},
         "[Specify 'Load Position', 'Load Rotation Angle' and 'Load Eccentricity']", false},
    };
    for (const Case& c : cases) {
        const Prompt p = CommandPrompt(c.in);
        // Streaming the mode number names the failing row, since several rows share a prompt.
        EXPECT_EQ(p.text, c.prompt) << static_cast<int>(c.in.mode);
        EXPECT_EQ(p.commandBoxEnabled, c.enabled) << c.prompt;
    }
}

TEST(Modes, LayoutDocumentIsTheExtensionAfterTheLastDotInAnyCase) {
    // Only the text after the last dot counts, compared without regard to case. A dot in a
    // directory name or a trailing ".txt" therefore fails, and so do a path with no dot and the
    // empty string.
    const std::pair<const char*, bool> cases[] = {
        {"/home/u/a.wld", true},       {"/home/u/A.Wld", true},   {"C:\\plates\\b.WLD", true},
        {"/home/u/a.wld.txt", false},  {"/home/u/readme", false}, {"/home/u.wld/readme", false},
        {"/home/u/a.wl", false},       {"", false},
    };
    for (const auto& [path, ok] : cases) EXPECT_EQ(IsLayoutDocumentPath(path), ok) << path;
}

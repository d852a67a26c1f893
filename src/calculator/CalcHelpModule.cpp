/*
 * Builds the calculator's help topic texts and links three forms of a topic: the topic text, the
 * spoken form handed to the voice, and the shown form in the help window. SpokenForm rewrites the
 * text through a table of replacements and records, for every spoken character, the topic position
 * it stands for. ShownForm turns each line break into one newline and records where every topic
 * character ends up. ShownRangeOfSpokenWord chains both maps to find the shown characters of a
 * word the voice reports. Both maps are rebuilt from the text on each call, so they match only
 * when given the same title and text that UtteranceFor was given.
 */
#include "calculator/CalcHelpModule.h"

#include <string_view>
#include <utility>

namespace orv {

namespace {

// A paragraph is two lone CRs: ShownForm makes each one a newline, giving an empty line, while
// SpokenForm replaces only CR LF, so these reach the voice unchanged.
constexpr std::string_view kParagraph = "\r\r";
constexpr std::string_view kLine = "\r\n";
// Its length is part of the prefix ShownRangeOfSpokenWord skips, so the utterance and the word
// lookup agree on it.
constexpr std::string_view kSeparator = " :::: ";

// Adds nothing between pieces; each topic places kLine and kParagraph itself.
std::string Join(std::initializer_list<std::string_view> pieces) {
    std::string s;
    for (std::string_view p : pieces) s += p;
    return s;
}

// Adjacent literals form one piece, so a sentence spread over several source lines stays on one
// line of the text; only kLine and kParagraph break it.
std::string OverviewText() {
    return Join({"This desk calculator works like a pocket scientific calculator: pick the keys with the mouse "
                 "or type them on the keyboard, and read the result on the display. Besides the four operations "
                 "it has powers and roots, trigonometric and hyperbolic functions in three angle units, fractions, "
                 "degrees, minutes and seconds, polar and rectangular conversion, statistics, a memory M with "
                 "100 numbered registers, and a table of physical constants.",
                 kParagraph,
                 "The memory, the registers and the statistics data are kept when the calculator closes. "
                 "Read Out Loud in the File menu speaks the keys and the results.",
                 kParagraph, "Please send your comments to:", kLine, "comments@orvendal.invalid"});
}

std::string CapabilitiesText() {
    return Join({"A.) Calculation priority sequence:", kLine,
                 "1.) Functions", kLine,
                 "2.) Polar to rectangular and rectangular to polar conversion", kLine,
                 "3.) Exponential (power and root)", kLine,
                 "4.) Multiplication and division, from left to right", kLine,
                 "5.) Addition and subtraction, from left to right",
                 kParagraph,
                 "B.) Scientific functions:", kLine,
                 "1.) Trigonometric: sine, cosine and tangent", kLine,
                 "2.) Inverse trigonometric: sine, cosine and tangent", kLine,
                 "3.) Hyperbolic: sine, cosine and tangent", kLine,
                 "4.) Inverse hyperbolic: sine, cosine and tangent"});
}

std::string DisplayModesText() {
    return Join({"a.) Scientific display mode:", kLine,
                 "Results are shown in exponential form. Choose the precision from the drop-down list.",
                 kParagraph,
                 "b.) Fix mode:", kLine,
                 "Results are shown in ordinary decimal form. Choose the precision from the drop-down list. "
                 "Results normally show at most 15 significant digits, and the exponential form is used "
                 "automatically for numbers below 0.0001 (10^-4) or from 10^15 on.",
                 kParagraph,
                 "c.) Normal mode:", kLine,
                 "Clears the display mode: at most fifteen significant digits for the mantissa and two digits "
                 "for the exponent."});
}

std::string ModeSettingsText() {
    return Join({"Picking the 'mode' tab specify desired calculation modes. ", kParagraph,
                 "Available calculation modes to set are the following:", kParagraph, "1.) Display Modes", kLine,
                 "2.) Angle Specification Modes"});
}

std::string AngleModesText() {
    return Join({"a.) DEGREE mode:", kLine, "Use this mode to specify the unit of angular measurement as degrees.",
                 kParagraph, "b.) RADIAN mode:", kLine,
                 "Use this mode to specify the unit of angular measurement as radians.", kParagraph,
                 "c.) GRADIAN mode:", kLine,
                 "Use this mode to specify the unit of angular measurement as gradians. "});
}

std::string NumericKeysText() {
    // The first sentence piece ends with a space because Join puts nothing between it and the
    // next.
    return Join({"Pick any of the numeric keys to enter a value. Press '.' to enter a decimal point.", kParagraph,
                 "Values are entered from left to right. You cannot enter a value that is more ",
                 "than 15 digits long. Any numeric key pressed after the 15th digit is ignored."});
}

std::string OperationKeysText() {
    // Key names such as '/', '=' and the '^' in 'x^y' are spellings SpokenForm replaces, so the
    // voice reads SLASH, EQUAL and TO THE POWER for them, and the '/' in 1/y as OVER.
    return Join({"Pick the keys in the order of the formula, then press '=' to see the result.", kParagraph,
                 "a.) 'x^y'    - Power key:", kLine, "Raises x to the y power.", kParagraph,
                 "b.) 'root'   - Power root key:", kLine, "Raises x to the 1/y power.", kParagraph,
                 "c.) 'x'      - Multiplication key:", kLine, "Multiplies the value before it by the value after it.",
                 kParagraph, "d.) '/'      - Division key:", kLine, "Divides the value before it by the value after it.",
                 kParagraph, "e.) '+'      - Addition key:", kLine, "Adds the value after it to the value before it.",
                 kParagraph, "f.) '-'      - Subtraction key:", kLine,
                 "Subtracts the value after it from the value before it."});
}

// Replaces every occurrence of from by to, carrying the source positions along: each character of
// a replacement stands for the first character of what it replaced.
void Replace(SpokenText& s, std::string_view from, std::string_view to) {
    // Scans left to right; after a match the whole of from is skipped, so matches never overlap
    // and inserted text is not searched again in this pass. Example: "a^b" with sources 0, 1, 2
    // and the "^" rule gives "a TO THE POWER b" with source 0, fourteen times 1, then 2.
    SpokenText out;
    out.text.reserve(s.text.size());
    out.source.reserve(s.source.size());
    std::size_t i = 0;
    while (i < s.text.size()) {
        if (s.text.compare(i, from.size(), from) == 0) {
            for (char c : to) {
                out.text += c;
                // Every character of the replacement takes the source of the first replaced
                // character.
                out.source.push_back(s.source[i]);
            }
            i += from.size();
        } else {
            out.text += s.text[i];
            out.source.push_back(s.source[i]);
            ++i;
        }
    }
    s = std::move(out);
}

}  // namespace

bool GetHelpTopic(int topic, std::string& title, std::string& text) {
    switch (topic) {
        // The comma operator makes each case one statement that sets both outputs.
        case 1: title = "Overview", text = OverviewText(); return true;
        case 2: title = "Calculator Capabilities", text = CapabilitiesText(); return true;
        case 3: title = "Mode Settings", text = ModeSettingsText(); return true;
        case 4: title = "Display Modes", text = DisplayModesText(); return true;
        case 5: title = "Angle Specification Modes", text = AngleModesText(); return true;
        case 6: title = "Numeric keys", text = NumericKeysText(); return true;
        case 7: title = "Arithmetic Operation keys", text = OperationKeysText(); return true;
        default: break;
    }
    // Topics 8 to 19 have no content: both outputs are cleared and the call succeeds.
    if (topic >= 8 && topic <= 19) {
        title.clear();
        text.clear();
        return true;
    }
    return false;
}

SpokenText SpokenForm(const std::string& text) {
    SpokenText s{text, {}};
    s.source.resize(text.size());
    // Starts as the identity map; each Replace pass copies these positions along, so after all
    // passes every entry still names a topic position.
    for (std::size_t i = 0; i < text.size(); ++i) s.source[i] = i;
    // Order matters: "'/'" comes before "/" so the key name is read as SLASH rather than as ' OVER
    // ', and CR LF is replaced first so no later rule sees it.
    const std::pair<std::string_view, std::string_view> replacements[] = {
        {kLine, ":::"},       {"^", " TO THE POWER "}, {"'/'", "SLASH"}, {"/", " OVER "},
        {"'.'", " PERIOD "}, {"'='", " EQUAL "},      {"'-'", " DASH "},
    };
    for (const auto& [from, to] : replacements) Replace(s, from, to);
    return s;
}

ShownText ShownForm(const std::string& text) {
    ShownText s;
    s.position.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR and the LF after it both map to the one newline, so "a\r\nb" shows as "a\nb" with
        // positions 0, 1, 1, 2.
        s.position[i] = s.text.size();
        if (text[i] == '\r') {
            // CR LF is one line break; the LF then stands where the break is.
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                s.position[++i] = s.text.size();
            }
            s.text += '\n';
        } else {
            s.text += text[i];
        }
    }
    return s;
}

std::string UtteranceFor(const std::string& title, const std::string& text) {
    // The title goes to the voice without the spoken-form replacements, so the prefix
    // ShownRangeOfSpokenWord skips is exactly the title's size plus the separator's.
    return title + std::string(kSeparator) + SpokenForm(text).text;
}

std::optional<TextRange> ShownRangeOfSpokenWord(const std::string& title, const std::string& text,
                                                std::size_t position, std::size_t length) {
    const std::size_t prefix = title.size() + kSeparator.size();
    // An empty word, or one starting in the title or separator, has no shown characters.
    if (position < prefix || length == 0) return std::nullopt;
    const SpokenText spoken = SpokenForm(text);
    const std::size_t first = position - prefix;
    if (first >= spoken.text.size()) return std::nullopt;
    // last is the word's final spoken character, clipped to the end of the spoken text. Example:
    // title "T" and text "x^y" give the utterance "T :::: x TO THE POWER y" and a prefix of 7; the
    // word "TO" at position 9, length 2, gives first 2 and last 3, both standing for the "^" at
    // topic position 1, so the result is start 1, length 1.
    const std::size_t last = std::min(first + length, spoken.text.size()) - 1;
    const ShownText shown = ShownForm(text);
    const std::size_t start = shown.position[spoken.source[first]];
    const std::size_t end = shown.position[spoken.source[last]] + 1;
    // Both ends come from maps that never decrease, so end lies past start and the range has a
    // length of at least 1.
    return TextRange{start, end > start ? end - start : 1};
}

}  // namespace orv

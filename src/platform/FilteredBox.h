#pragma once
// A box that filters its keys has that filter as its one gate: whatever road a text takes into the box, no
// character the filter refuses ends up in it.
// - A pasted text (the paste keys, the context menu, a middle click) is typed through the filter and
//   refused whole when one character is refused, the box keeping its text. Dropped text is not taken.
// - A key whose text is more than one UTF-16 unit (an astral character, a letter and a combining accent,
//   several characters in one key) is refused, as a character beyond ASCII is; the box's own key handling
//   judges one-character keys, and keys with no text (arrows, Home, Delete) keep their meaning.
// - The box is closed to input methods (the filters take ASCII only), so the platform sends its keys
//   straight to the box and a user whose input method is on still types plain digits; a text an input
//   method commits all the same is judged as a paste.
#include "core/shared/KeyFilters.h"

class QLineEdit;
class QString;

namespace orv::platform {

// Guards every road into the box with the filter its typed keys go through, judged on the box's text and
// selection as they stand.
void GuardFilteredBox(QLineEdit* box, KeyFilter filter);

// Pastes the text into the box (in place of its selection) when every character passes the filter;
// false, with the box unchanged, when one does not.
bool PasteFiltered(QLineEdit* box, const KeyFilter& filter, const QString& text);

}  // namespace orv::platform

#pragma once
// Pasting into a box that filters its keys: the pasted text goes through the same key filter as typing
// (every way a paste arrives: the paste keys, the context menu, a middle click), and a text with one
// character the filter refuses is refused whole, the box keeping its text. Dropped text is not taken.
#include "core/shared/KeyFilters.h"

class QLineEdit;
class QString;

namespace orv::platform {

// Installs the paste handling on the box; the filter is the one its typed keys go through, judged on the
// box's text and selection as they stand.
void FilterPastes(QLineEdit* box, KeyFilter filter);

// Pastes the text into the box (in place of its selection) when every character passes the filter;
// false, with the box unchanged, when one does not.
bool PasteFiltered(QLineEdit* box, const KeyFilter& filter, const QString& text);

}  // namespace orv::platform

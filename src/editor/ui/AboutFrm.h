#pragma once
// The weld program's About box: its title, version, legal notice, a warning against copying, and
// the address for comments as a link that opens the user's mail program.
#include "platform/AboutBox.h"

namespace orv::editor {

using platform::kCommentsAddress;
using platform::kVersionMajor;
using platform::kVersionMinor;

class AboutFrm : public platform::AboutBox {
    Q_OBJECT
public:
    explicit AboutFrm(QWidget* parent = nullptr);
};

}  // namespace orv::editor

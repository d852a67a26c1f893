#pragma once
// The desk calculator's About box: the shared About box with the calculator's title, notice and
// pictures.
#include "platform/AboutBox.h"

namespace orv {

class CalcAboutFrm : public platform::AboutBox {
    Q_OBJECT
public:
    explicit CalcAboutFrm(QWidget* parent = nullptr);

    static void Open(QWidget* parent = nullptr);
};

}  // namespace orv

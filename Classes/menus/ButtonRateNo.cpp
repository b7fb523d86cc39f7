#include "menus/ButtonRateNo.h"

#include "app/Global.h"
#include "engine/Director.h"

ButtonRateNo::ButtonRateNo(float y) : ButtonMenuBase(y, "") {
    autorelease();
    setPicture("Rate_No");
    // In the dialog's own coordinates.
    centreOn(Global::correctW(179), y);
}

void ButtonRateNo::actionGo() {
    engine::Director::getInstance().end();
}

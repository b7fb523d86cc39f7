/*
 * Ends the game through the director and leaves the progress file as it is.
 */
#include "menus/ButtonRateNo.h"

#include "base/Global.h"
#include "engine/Director.h"

ButtonRateNo::ButtonRateNo(float y) : ButtonMenuBase(y, "") {
    setPicture("Rate_No");
    // In the dialog's own coordinates.
    centreOn(Global::correctW(179), y);
}

void ButtonRateNo::actionGo() {
    engine::Director::getInstance().end();
}

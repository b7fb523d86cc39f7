#include "menus/ButtonRateYes.h"

#include "LevelLoader_p/ProgressFile.h"
#include "base/Global.h"
#include "base/NativeBridge.h"
#include "engine/Director.h"

ButtonRateYes::ButtonRateYes(float y) : ButtonMenuBase(y, "") {
    setPicture("Rate_Yes");
    centreOn(Global::correctW(51), y);
}

void ButtonRateYes::actionGo() {
    // The platform knows the store page; the text only tells it which request this is.
    jni_openURL("fhj");
    ProgressFile().markRated();
    engine::Director::getInstance().end();
}

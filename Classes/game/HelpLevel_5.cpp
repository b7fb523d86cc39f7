/*
 * Adds one still picture on construction; the inherited actionGo() does nothing.
 */
#include "game/HelpLevel_5.h"

#include "base/Global.h"

HelpLevel_5::HelpLevel_5() {
    addPicture("Help_NumGold", Global::correctW(80), Global::correctH(140), false);
}

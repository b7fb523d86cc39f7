/*
 * Keeps a tool's counter, caption and picture in step, and tells the map sensor which tool is
 * chosen. Count changes come in through setCount() and picture changes through show(); during a
 * hold both are remembered but not drawn, and hold(false) draws the latest.
 */
#include "world/ButtonTool.h"

#include "base/Global.h"
#include "engine/Label.h"
#include "world/MapSensor.h"
#include "world/WorldListener.h"

ButtonTool::ButtonTool(float y, tagItemType t, const std::string& name)
    : ButtonTextBase(31, y, name, "0", 25), tool(t), picture(name) {
    label->setPosition(label->getPositionX() + Global::correctW(14), label->getPositionY());
}

void ButtonTool::actionGo() {
    if (!WorldListener::placing() || getCount() <= 0) {
        return;
    }
    MapSensor::getInstance()->setActiveItem(tool);
    scaleAnim();
}

void ButtonTool::setCount(int& count, int n) {
    // Read before the write, because count refers to the subclass's own field.
    const bool wasZero = count == 0;
    count = n;
    if (!held) {
        label->setString(Global::Format("%d", count));
    }
    if (count == 0) {
        MapSensor::getInstance()->initItemAdd();
    }
    if (wasZero && count >= 1) {
        // Going from 0 to 3 while the other tool has 2 only restores the normal picture; with 0
        // there, this tool is chosen through actionGo(), which already sees the new count.
        if (otherCount() != 0) {
            setNormal();
        } else {
            actionGo();
        }
    }
}

void ButtonTool::setActive() {
    show(picture + "_Active");
}

void ButtonTool::setNo() {
    show(picture + "_No");
}

void ButtonTool::setNormal() {
    show(picture);
}

void ButtonTool::show(const std::string& name) {
    if (held) {
        heldPicture = name;
    } else {
        updateTexture(name);
    }
}

void ButtonTool::hold(bool on) {
    if (held == on) {
        return;
    }
    // Cleared before the redraw, so that show() draws directly again.
    held = on;
    if (!on) {
        label->setString(Global::Format("%d", getCount()));
        if (!heldPicture.empty()) {
            updateTexture(heldPicture);
        }
    }
    heldPicture.clear();
}

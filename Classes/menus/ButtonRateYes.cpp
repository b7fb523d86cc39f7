#include "menus/ButtonRateYes.h"

#include "LevelLoader_p/XmlFile.h"
#include "base/Global.h"
#include "base/NativeBridge.h"
#include "engine/Director.h"

#include <string>

ButtonRateYes::ButtonRateYes(float y) : ButtonMenuBase(y, "") {
    setPicture("Rate_Yes");
    centreOn(Global::correctW(51), y);
}

void ButtonRateYes::actionGo() {
    // The platform knows the store page; the text only tells it which request this is.
    jni_openURL("fhj");
    pugi::xml_document doc;
    if (XmlFile::load(Global::_levelOptionsXml, doc)) {
        pugi::xml_attribute rated = doc.child("Levels").child("Rate").attribute("open");
        if (rated && std::string(rated.as_string()) != "1") {
            rated.set_value("1");
            XmlFile::save(doc, Global::_levelOptionsXml);
        }
    }
    engine::Director::getInstance().end();
}

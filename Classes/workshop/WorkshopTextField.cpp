/*
 * A one-line text field made of a plate and a label. A touch inside focuses it, which makes it the
 * keypad dispatcher's text receiver; typed text and keys then change the stored text, and show
 * redraws label and plate from that state. Return and Back both end the editing and call their
 * callback. Code that changes the text, prompt or focus has to call show, or the old picture
 * stays.
 */
#include "workshop/WorkshopTextField.h"

#include "base/Global.h"
#include "engine/Director.h"
#include "engine/KeyPress.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "workshop/WorkshopPlate.h"

namespace {
const engine::Color4F kPaper{1.0f, 0.97f, 0.88f, 1.0f};
const engine::Color4F kEditing{1.0f, 1.0f, 1.0f, 1.0f};

// The start of the last UTF-8 character of the text.
std::size_t lastCharacter(const std::string& s) {
    std::size_t i = s.size();
    while (i > 0) {
        --i;
        if ((static_cast<unsigned char>(s[i]) & 0xc0) != 0x80) {
            break;
        }
    }
    return i;
}
}  // namespace

// Width and height are in the units of correctW and correctH, while longest counts bytes, so
// accented letters use up more of it.
WorkshopTextField* WorkshopTextField::create(float width, float height, std::size_t longest) {
    auto* field = engine::autoreleased(new WorkshopTextField());
    field->setAnchorPoint(engine::Vec2(0, 0));
    const engine::Size size(Global::correctW(width), Global::correctH(height));
    field->setContentSize(size);
    field->longest = longest;
    field->plate = WorkshopPlate::create(size, kPaper);
    field->addChild(field->plate);
    field->label =
        engine::Label::create(" ", Global::_fontName, static_cast<int>(Global::correctH(height * 0.5f)),
                              engine::Color3B{70, 38, 14});
    field->label->setAnchorPoint(engine::Vec2(0, 0.5f));
    field->label->setPosition(Global::correctW(5), size.height / 2);
    field->addChild(field->label);
    return field;
}

void WorkshopTextField::setText(const std::string& value) {
    text = value.substr(0, longest);
    show();
}

void WorkshopTextField::setPrompt(const std::string& value) {
    prompt = value;
    show();
}

void WorkshopTextField::show() {
    // The prompt shows only while the field is empty and not being edited; once focused, an empty
    // field shows the cursor alone.
    const bool empty = text.empty() && !focused;
    std::string shown = empty ? prompt : text + (focused ? "|" : "");
    label->setTextColor(empty ? engine::Color3B{150, 120, 90} : engine::Color3B{70, 38, 14});
    label->setString(shown.empty() ? " " : shown);
    // A long line shows its end, where the typing is.
    const float room = getContentSize().width - Global::correctW(10);
    // Drops one whole character from the front at a time and measures again with the dots:
    // "hello|" becomes "...ello|", then "...llo|". It stops at one byte even if that is still too
    // wide, so the loop ends in a very narrow field.
    while (label->getContentSize().width > room && shown.size() > 1) {
        std::size_t cut = 1;
        while (cut < shown.size() && (static_cast<unsigned char>(shown[cut]) & 0xc0) == 0x80) {
            ++cut;
        }
        shown.erase(0, cut);
        label->setString("..." + shown);
    }
    plate->setFill(focused ? kEditing : kPaper);
    plate->setHighlight(focused ? engine::Color4F{0.35f, 0.7f, 1.0f, 0.9f} : engine::Color4F{0, 0, 0, 0});
}

void WorkshopTextField::focus() {
    focused = true;
    engine::Director::getInstance().getKeypadDispatcher().setTextReceiver(this);
    show();
}

void WorkshopTextField::blur() {
    focused = false;
    auto& keys = engine::Director::getInstance().getKeypadDispatcher();
    // Another field may have become the receiver since, and it must not be cut off by this one.
    // The test also makes blur harmless on a field that was not focused.
    if (keys.textReceiver() == this) {
        keys.setTextReceiver(nullptr);
    }
    show();
}

bool WorkshopTextField::contains(engine::Touch* touch) const {
    // A field is not touched while it or a parent is hidden, though it stays registered for
    // touches.
    for (const engine::Node* n = this; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    const engine::Vec2 p = convertToNodeSpace(touch->getLocation());
    return p.x >= 0 && p.y >= 0 && p.x < getContentSize().width && p.y < getContentSize().height;
}

void WorkshopTextField::onEnter() {
    engine::Director::getInstance().getTouchDispatcher().addTargetedDelegate(this, 0, true);
    Node::onEnter();
}

void WorkshopTextField::onExit() {
    // Without this the dispatcher would go on sending keys to a field that has left the scene.
    blur();
    engine::Director::getInstance().getTouchDispatcher().removeDelegate(
        static_cast<engine::TargetedTouchDelegate*>(this));
    Node::onExit();
}

bool WorkshopTextField::onTouchBegan(engine::Touch* touch) {
    // A touch elsewhere is left to others and does not end the editing here.
    if (!contains(touch)) {
        return false;
    }
    focus();
    return true;
}

engine::Cursor WorkshopTextField::onHover(engine::Touch* pointer) {
    return contains(pointer) ? engine::Cursor::Hand : engine::Cursor::Arrow;
}

void WorkshopTextField::keyBackClicked() {
    // The text typed so far is kept; putting the old one back is up to onCancel.
    blur();
    if (onCancel) {
        onCancel();
    }
}

void WorkshopTextField::keyPressed(const engine::KeyPress& key) {
    // Backspace held down goes on taking characters out.
    if (key.name == "Backspace" && !key.ctrl && !key.alt) {
        if (!text.empty()) {
            text.erase(lastCharacter(text));
            show();
        }
    } else if (key.is("Return") || key.is("Keypad Enter")) {
        // The blur comes before the callback, so onDone can focus this or another field and have
        // that last.
        blur();
        if (onDone) {
            onDone(text);
        }
    }
}

void WorkshopTextField::textEntered(const std::string& typed) {
    for (unsigned char c : typed) {
        // Control characters are keys, not text.
        if (c < ' ' || c == 127) {
            return;
        }
    }
    // A piece that does not fit is dropped whole, so no character is split: with 8 of 10 bytes
    // used, a 3-byte character is refused.
    if (text.size() + typed.size() <= longest) {
        text += typed;
        show();
    }
}

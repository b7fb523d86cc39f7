#include "NodeTreeDump.h"

#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TransitionCrossFade.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

std::string className(const engine::Node* node) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status), std::free);
    std::string s = status == 0 && name ? name.get() : typeid(*node).name();
    if (s.rfind("engine::", 0) == 0) {
        s.erase(0, 8);
    }
    // Classes local to a source file carry their namespace; the bare name is what readers look for.
    if (auto colon = s.rfind("::"); colon != std::string::npos) {
        s.erase(0, colon + 2);
    }
    return s;
}

std::string quote(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string num(float v) {
    if (v == 0) {
        v = 0;  // no "-0" in the output
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(v));
    return buf;
}

void write(std::string& out, const engine::Node* node) {
    out += "{\"class\":" + quote(className(node));
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
        out += ",\"text\":" + quote(label->getString());
    } else if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
               sprite && !sprite->getPictureName().empty()) {
        out += ",\"picture\":" + quote(sprite->getPictureName());
    }
    const engine::Vec2 p = node->getPosition();
    out += ",\"pos\":[" + num(p.x) + "," + num(p.y) + "]";
    out += ",\"z\":" + std::to_string(node->getZOrder());
    out += ",\"scale\":[" + num(node->getScaleX()) + "," + num(node->getScaleY()) + "]";
    out += ",\"rotation\":" + num(node->getRotation());
    out += ",\"opacity\":" + std::to_string(node->getOpacity());
    out += std::string(",\"visible\":") + (node->isVisible() ? "true" : "false");

    // The content rectangle on screen, in window pixels with the origin at the top-left.
    const engine::Size cs = node->getContentSize();
    const engine::Rect world =
        node->nodeToWorldTransform().applyToRect(engine::Rect(0, 0, cs.width, cs.height));
    engine::Rect box = world;
    if (const engine::GLView* view = engine::GLView::getInstance()) {
        const engine::Vec2 topLeft = view->drawingToFrame({world.getMinX(), world.getMaxY()});
        const engine::Vec2 bottomRight = view->drawingToFrame({world.getMaxX(), world.getMinY()});
        box = engine::Rect(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
    }
    out += ",\"bbox\":[" + num(box.origin.x) + "," + num(box.origin.y) + "," + num(box.size.width) + "," +
           num(box.size.height) + "]";

    std::vector<const engine::Node*> children(node->getChildren().begin(), node->getChildren().end());
    // During a cross-fade the scene coming in is what the player is about to use.
    if (const auto* fade = dynamic_cast<const engine::TransitionCrossFade*>(node)) {
        children.assign(1, fade->getInScene());
    }
    std::stable_sort(children.begin(), children.end(), [](const engine::Node* a, const engine::Node* b) {
        return a->getZOrder() != b->getZOrder() ? a->getZOrder() < b->getZOrder()
                                                : a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    out += ",\"children\":[";
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (i > 0) {
            out += ",";
        }
        write(out, children[i]);
    }
    out += "]}";
}

}  // namespace

std::string NodeTreeDump::toJson(engine::Node* root) {
    if (root == nullptr) {
        return "null";
    }
    std::string out;
    write(out, root);
    return out;
}

bool NodeTreeDump::writeFile(engine::Node* root, const std::string& path) {
    // Written and closed with every error checked: a full disk must not pass for a dump.
    const std::string text = toJson(root) + "\n";
    return engine::FileUtils::getInstance().writeFile(path, text.data(), text.size());
}

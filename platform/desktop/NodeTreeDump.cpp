#include "NodeTreeDump.h"

#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TransitionCrossFade.h"

#include <cxxabi.h>
#include "FloatJson.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Numbers are the nodes' floats.
using Json = FloatJson;

Json describe(const engine::Node* node) {
    Json j;
    j["class"] = className(node);
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
        j["text"] = label->getString();
    } else if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
               sprite && !sprite->getPictureName().empty()) {
        j["picture"] = sprite->getPictureName();
    }
    const engine::Vec2 p = node->getPosition();
    j["pos"] = {jsonNumber(p.x), jsonNumber(p.y)};
    j["z"] = node->getZOrder();
    j["scale"] = {jsonNumber(node->getScaleX()), jsonNumber(node->getScaleY())};
    j["rotation"] = jsonNumber(node->getRotation());
    j["opacity"] = node->getOpacity();
    j["visible"] = node->isVisible();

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
    j["bbox"] = {jsonNumber(box.origin.x), jsonNumber(box.origin.y), jsonNumber(box.size.width),
                 jsonNumber(box.size.height)};

    std::vector<const engine::Node*> children(node->getChildren().begin(), node->getChildren().end());
    // During a cross-fade the scene coming in is what the player is about to use.
    if (const auto* fade = dynamic_cast<const engine::TransitionCrossFade*>(node)) {
        children.assign(1, fade->getInScene());
    }
    std::stable_sort(children.begin(), children.end(), [](const engine::Node* a, const engine::Node* b) {
        return a->getZOrder() != b->getZOrder() ? a->getZOrder() < b->getZOrder()
                                                : a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    Json& list = j["children"] = Json::array();
    for (const engine::Node* child : children) {
        list.push_back(describe(child));
    }
    return j;
}

}  // namespace

std::string NodeTreeDump::toJson(engine::Node* root) {
    if (root == nullptr) {
        return "null";
    }
    // A label's text that is not UTF-8 shows its bad bytes as U+FFFD rather than make the dump fail.
    return describe(root).dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool NodeTreeDump::writeFile(engine::Node* root, const std::string& path) {
    // Written and closed with every error checked: a full disk must not pass for a dump.
    const std::string text = toJson(root) + "\n";
    return engine::FileUtils::getInstance().writeFile(path, text.data(), text.size());
}

/*
 * Builds small node trees by hand, dumps them with NodeTreeDump::toJson and checks the result,
 * mostly after parsing it back as JSON. Parsing is a check in itself, since the parser throws on a
 * bare nan, a raw control character or broken UTF-8. Tests that create nodes first declare a guard
 * that empties the engine's shared pool and label cache when they end.
 */
#include "NodeTreeDump.h"

#include "engine/AutoreleasePool.h"
#include "engine/Label.h"
#include "engine/Node.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// Being a destructor, the cleanup also runs when a failed ASSERT returns early from the test.
struct Drained {
    ~Drained() {
        engine::AutoreleasePool::getInstance().drain();
        engine::Label::clearCache();
    }
};

// Gives the keys in the order of the text, because ordered_json keeps it; plain json would sort
// them by name.
std::vector<std::string> keys(const Json& j) {
    std::vector<std::string> out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        out.push_back(it.key());
    }
    return out;
}

}  // namespace

TEST(NodeTreeDump, NumbersAreExactFloatsWholeOnesIntegersAndNonFiniteOnesNull) {
    Drained drained;
    engine::Node* root = engine::Node::create();
    root->setPosition(engine::Vec2(-0.0f, 1.5f));
    root->setScale(1.0f / 3.0f);
    engine::Node* lost = engine::Node::create();
    lost->setPosition(engine::Vec2(std::numeric_limits<float>::infinity(), std::nanf("")));
    lost->setRotation(std::nanf(""));
    // Added in the reverse of their z order, so a dump in insertion order would fail below.
    root->addChild(lost, 2);
    root->addChild(engine::Node::create(), -1);

    const std::string text = NodeTreeDump::toJson(root);
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    EXPECT_EQ(text.find("inf"), std::string::npos) << text;
    const Json j = Json::parse(text);
    EXPECT_EQ(keys(j), (std::vector<std::string>{"class", "pos", "z", "scale", "rotation", "opacity",
                                                 "visible", "bbox", "children"}));
    EXPECT_EQ(j["class"], "Node");
    // The type check matters: -0.0 would also compare equal to 0.
    EXPECT_TRUE(j["pos"][0].is_number_integer()) << "-0 prints as 0: " << text;
    EXPECT_EQ(j["pos"][0], 0);
    EXPECT_EQ(j["pos"][1], 1.5);
    EXPECT_EQ(static_cast<float>(j["scale"][0].get<double>()), 1.0f / 3.0f) << "the float read back exactly";
    EXPECT_EQ(j["rotation"], 0);
    EXPECT_TRUE(j["rotation"].is_number_integer());

    // Must stop here on a mismatch, as indexing a const array past its end is undefined.
    ASSERT_EQ(j["children"].size(), 2u);
    EXPECT_EQ(j["children"][0]["z"], -1) << "children in draw order";
    const Json& bad = j["children"][1];
    EXPECT_EQ(bad["z"], 2);
    EXPECT_TRUE(bad["pos"][0].is_null());
    EXPECT_TRUE(bad["pos"][1].is_null());
    EXPECT_TRUE(bad["rotation"].is_null());
    EXPECT_TRUE(bad["children"].is_array() && bad["children"].empty());
}

TEST(NodeTreeDump, TextsAreEscapedAndBadBytesReplaced) {
    Drained drained;
    engine::Node* root = engine::Node::create();
    root->addChild(engine::Label::create("say \"hi\"\\\n\t\x01 \xc3\xa9", "no-such-font.ttf", 12));
    // The byte 0xff never occurs in valid UTF-8, unlike the pair c3 a9 above, which must come
    // through unchanged.
    root->addChild(engine::Label::create("cut \xff off", "no-such-font.ttf", 12));

    const Json j = Json::parse(NodeTreeDump::toJson(root));
    ASSERT_EQ(j["children"].size(), 2u);
    EXPECT_EQ(j["children"][0]["class"], "Label");
    EXPECT_EQ(j["children"][0]["text"], "say \"hi\"\\\n\t\x01 \xc3\xa9");
    EXPECT_EQ(j["children"][1]["text"], "cut \xef\xbf\xbd off") << "an invalid byte shows as U+FFFD";
    EXPECT_EQ(keys(j["children"][0])[1], "text");
}

TEST(NodeTreeDump, NoSceneIsNull) {
    EXPECT_EQ(NodeTreeDump::toJson(nullptr), "null");
}

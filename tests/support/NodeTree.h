#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace testsupport {

// A node-tree dump (the launcher's "tree" files, the bridge's probe) read with a JSON parser, and the
// lookups the tests make in it. Nodes are searched depth first in draw order, as they are dumped.
class NodeTree {
  public:
    using Json = nlohmann::ordered_json;

    // A dump that does not parse (half written, cut off) gives a tree in which nothing is found.
    static NodeTree parse(const std::string& text) {
        NodeTree t;
        t.root_ = Json::parse(text, nullptr, false);
        if (!t.root_.is_object()) {
            t.root_ = Json();
        }
        return t;
    }
    static NodeTree load(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }

    bool valid() const { return root_.is_object(); }
    const Json& root() const { return root_; }
    // The class of the root, the scene on screen ("" when the dump did not parse).
    std::string rootClass() const { return valid() ? root_.value("class", "") : ""; }

    // The first node whose `field` ("class", "picture", "text") is `value`, or null.
    const Json* find(const std::string& field, const std::string& value) const {
        return valid() ? findIn(root_, field, value) : nullptr;
    }
    bool has(const std::string& field, const std::string& value) const {
        return find(field, value) != nullptr;
    }
    std::size_t count(const std::string& field, const std::string& value) const {
        return valid() ? countIn(root_, field, value) : 0;
    }

    static const Json* findIn(const Json& node, const std::string& field, const std::string& value) {
        if (const auto it = node.find(field); it != node.end() && it->is_string() && *it == value) {
            return &node;
        }
        if (const auto children = node.find("children"); children != node.end() && children->is_array()) {
            for (const Json& child : *children) {
                if (const Json* found = findIn(child, field, value)) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    // A node's box on screen: x, y, width, height in window pixels.
    static std::optional<std::array<double, 4>> bbox(const Json* node) {
        if (node == nullptr) {
            return std::nullopt;
        }
        const auto b = node->find("bbox");
        if (b == node->end() || !b->is_array() || b->size() != 4) {
            return std::nullopt;
        }
        std::array<double, 4> v{};
        for (std::size_t i = 0; i < 4; ++i) {
            if (!(*b)[i].is_number()) {
                return std::nullopt;
            }
            v[i] = (*b)[i].get<double>();
        }
        return v;
    }

    // The text of the first label at or below a node ("" when there is none).
    static std::string textBelow(const Json* node) {
        if (node == nullptr) {
            return "";
        }
        if (const auto text = node->find("text"); text != node->end() && text->is_string()) {
            return text->get<std::string>();
        }
        if (const auto children = node->find("children"); children != node->end() && children->is_array()) {
            for (const Json& child : *children) {
                if (std::string t = textBelow(&child); !t.empty()) {
                    return t;
                }
            }
        }
        return "";
    }

  private:
    static std::size_t countIn(const Json& node, const std::string& field, const std::string& value) {
        std::size_t n = 0;
        if (const auto it = node.find(field); it != node.end() && it->is_string() && *it == value) {
            ++n;
        }
        if (const auto children = node.find("children"); children != node.end() && children->is_array()) {
            for (const Json& child : *children) {
                n += countIn(child, field, value);
            }
        }
        return n;
    }

    Json root_;
};

}  // namespace testsupport

#pragma once

#include <string>

namespace engine {
class Node;
}

// The running scene as JSON: for every node its class, the picture or text it shows, its placement,
// and its box on screen in window pixels (origin top-left), children in draw order.
class NodeTreeDump {
  public:
    static std::string toJson(engine::Node* root);
    static bool writeFile(engine::Node* root, const std::string& path);
};

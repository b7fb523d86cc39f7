/*
 * A node type for scenes, made through create() because the constructor is protected.
 */
#pragma once

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
  public:
    static Scene* create();
    std::string getDescription() const override { return "Scene"; }

  protected:
    Scene();
};

}  // namespace engine

#pragma once

#include "engine/Node.h"

#include <string>

// Across the top of the level map when the player's progress file cannot be read (damaged, cut
// short, not a file): what happened, that the game will leave the file as it is and save nothing
// into it, and where the file is, so that the player can look at it. Level 1 stays open meanwhile.
class ProgressNotice : public engine::Node {
  public:
    static ProgressNotice* create(const std::string& path);

    // The dark plate under the text.
    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform, int opacity) override;
    std::string getDescription() const override { return "ProgressNotice"; }

  private:
    explicit ProgressNotice(const std::string& path);
};

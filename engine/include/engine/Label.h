#pragma once

#include "engine/Color.h"
#include "engine/Sprite.h"

#include <string>

namespace engine {

// A line of text in a TTF font. A missing font shows nothing. Rendered pictures are cached by text,
// font, size and colour, so labels that change back and forth cost nothing after the first time.
class Label : public Sprite {
  public:
    static Label* create(const std::string& text, const std::string& fontFile, int fontSize,
                         Color3B color = Color3B{255, 255, 255});

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color3B color);
    // A rim of `width` pixels in `color` around every glyph (0: none), for text over a busy picture.
    void setOutline(int width, Color3B color);
    int getFontSize() const { return fontSize_; }
    std::string getDescription() const override { return "Label"; }

    static void clearCache();

  private:
    Label(std::string fontFile, int fontSize, Color3B color);
    void render();

    std::string text_;
    std::string fontFile_;
    int fontSize_;
    Color3B textColor_;
    int outlineWidth_ = 0;
    Color3B outlineColor_{0, 0, 0};
};

}  // namespace engine

/*
 * Draws text into textures with SDL_ttf and shares them between labels through one cache for the
 * whole program. A setter stores its value and calls render(), which takes the picture for the
 * label's present look from the cache or draws and stores it, then sets the texture and its
 * rectangle. Fonts and pictures stay cached until clearCache() lets them all go.
 */
#include "engine/Label.h"

#include "engine/FileUtils.h"
#include "engine/Texture2D.h"
#include "sdl/SdlBlend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace engine {

namespace {

// Fonts are kept by file and size, pictures by everything that changes their look. Entries are not
// dropped one by one, so each new text adds a picture until clear().
struct FontCache {
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::map<std::tuple<std::string, std::string, int, int, int, int>, Texture2D*> pictures;

    TTF_Font* font(const std::string& file, int size) {
        auto key = std::make_pair(file, size);
        if (auto it = fonts.find(key); it != fonts.end()) {
            return it->second;
        }
        TTF_Font* f = nullptr;
        const std::string full = FileUtils::getInstance().fullPathForFilename(file);
        if (!full.empty() && size > 0 && (TTF_WasInit() || TTF_Init() == 0)) {
            f = TTF_OpenFont(full.c_str(), size);
        }
        // A failure is stored as null too, so a font that does not open is not tried again at
        // every render, only after clear().
        fonts[key] = f;
        return f;
    }

    // Gives back the cache's reference to each picture, then closes the fonts before SDL_ttf
    // itself shuts down. The next call to font() for a usable file starts SDL_ttf again.
    void clear() {
        for (auto& [key, texture] : pictures) {
            texture->release();
        }
        pictures.clear();
        for (auto& [key, f] : fonts) {
            if (f != nullptr) {
                TTF_CloseFont(f);
            }
        }
        fonts.clear();
        if (TTF_WasInit()) {
            TTF_Quit();
        }
    }
};

// Never destroyed: an object destroyed at exit after it (a tool's static game world) still empties
// it, and a destroyed map would be walked there.
FontCache& cache() {
    static FontCache* c = new FontCache();
    return *c;
}

// Puts the three channels in one int that can be part of a map key: 255, 128, 0 becomes 0xFF8000.
int packColor(Color3B c) {
    return (c.r << 16) | (c.g << 8) | c.b;
}

}  // namespace

Label* Label::create(const std::string& text, const std::string& fontFile, int fontSize, Color3B color) {
    auto* label = autoreleased(new Label(fontFile, fontSize, color));
    label->setString(text);
    return label;
}

Label::Label(std::string fontFile, int fontSize, Color3B color)
    : fontFile_(std::move(fontFile)), fontSize_(fontSize), textColor_(color) {}

void Label::setString(const std::string& text) {
    // The same text is rendered again if there is no texture, so a label whose last render gave no
    // picture gets another try.
    if (text == text_ && texture_ != nullptr) {
        return;
    }
    text_ = text;
    render();
}

void Label::setTextColor(Color3B color) {
    textColor_ = color;
    render();
}

void Label::setOutline(int width, Color3B color) {
    outlineWidth_ = std::clamp(width, 0, 64);
    outlineColor_ = color;
    render();
}

void Label::clearCache() {
    cache().clear();
}

void Label::render() {
    // Without a renderer no picture can be shown: the text is kept, and nothing is drawn for it (a
    // game world run without pictures changes its counters by the thousand).
    if (sdl::currentRenderer() == nullptr) {
        setTexture(nullptr);
        setTextureRect(Rect(), false, Size());
        return;
    }
    // The outline colour counts as 0 when there is no outline, so labels that differ only in an
    // unused outline colour share one picture.
    auto key = std::make_tuple(text_, fontFile_, fontSize_, packColor(textColor_), outlineWidth_,
                               outlineWidth_ > 0 ? packColor(outlineColor_) : 0);
    Texture2D* texture = nullptr;
    if (auto it = cache().pictures.find(key); it != cache().pictures.end()) {
        texture = it->second;
    } else if (TTF_Font* font = cache().font(fontFile_, fontSize_); font != nullptr && !text_.empty()) {
        SDL_Surface* surface = TTF_RenderUTF8_Blended(
            font, text_.c_str(), SDL_Color{textColor_.r, textColor_.g, textColor_.b, 255});
        if (surface != nullptr && outlineWidth_ > 0) {
            // The rim is the same text drawn with the font's outline, larger by the width on every
            // side; the plain glyphs go on top of it, centred.
            TTF_SetFontOutline(font, outlineWidth_);
            SDL_Surface* rim = TTF_RenderUTF8_Blended(
                font, text_.c_str(), SDL_Color{outlineColor_.r, outlineColor_.g, outlineColor_.b, 255});
            // The font is shared through the cache, so the outline must go back to 0 or the next
            // plain text in this font would be drawn with a rim.
            TTF_SetFontOutline(font, 0);
            if (rim != nullptr) {
                SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
                // With a width of 2, text of 100 by 20 has a rim picture of 104 by 24, and placing
                // the text at 2, 2 centres it.
                SDL_Rect at{outlineWidth_, outlineWidth_, surface->w, surface->h};
                SDL_BlitSurface(surface, nullptr, rim, &at);
                SDL_FreeSurface(surface);
                // The rim now holds the whole picture, so a single surface is left to convert and
                // free. If the rim could not be drawn, the plain text is used.
                surface = rim;
            }
        }
        SDL_Surface* rgba = sdl::toPremultipliedRGBA(surface);
        SDL_FreeSurface(surface);
        SDL_Texture* native = sdl::uploadSurface(sdl::currentRenderer(), rgba);
        texture = Texture2D::createWithNativeHandle(native, rgba ? rgba->w : 0, rgba ? rgba->h : 0, "");
        SDL_FreeSurface(rgba);
        if (texture != nullptr) {
            // This reference belongs to the cache and is given back in clear(). A failed picture
            // is not stored, so the next render tries again.
            texture->retain();
            cache().pictures[key] = texture;
        }
    }
    setTexture(texture);
    if (texture != nullptr) {
        const Rect rect(0, 0, static_cast<float>(texture->getPixelsWide()),
                        static_cast<float>(texture->getPixelsHigh()));
        setTextureRect(rect, false, rect.size);
    } else {
        // Empty text and a font that did not open end here, with an empty rectangle in place of
        // the previous text's size.
        setTextureRect(Rect(), false, Size());
    }
}

}  // namespace engine

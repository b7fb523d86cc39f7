#pragma once

#include <map>
#include <string>

namespace engine {

class Texture2D;

// Loads each picture file once. A file that is missing or cannot be decoded yields no texture.
class TextureCache {
  public:
    static TextureCache& getInstance();

    // Resource name or absolute path; the texture stays in the cache (the caller may retain it).
    Texture2D* addImage(const std::string& path);
    Texture2D* textureForKey(const std::string& path) const;
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }

  private:
    TextureCache() = default;
    std::map<std::string, Texture2D*> textures_;
};

}  // namespace engine

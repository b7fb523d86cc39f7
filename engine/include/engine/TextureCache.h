#pragma once

#include <map>
#include <string>

namespace engine {

class Texture2D;

// Loads each picture file once. A file that is missing or cannot be decoded yields no texture, and
// so does one whose header claims a picture larger than the game can use (see setLargestPicture).
class TextureCache {
  public:
    // The largest side of a picture until the game says what it uses: the largest atlas of any
    // screen, 64 MB once decoded.
    static constexpr int kDefaultLargestPicture = 4096;

    static TextureCache& getInstance();

    // Pictures wider or higher than `side` pixels (or than the renderer's largest texture) are
    // refused from their header, before anything is decoded.
    void setLargestPicture(int side);
    int largestPicture() const { return largestPicture_; }

    // Resource name or absolute path; the texture stays in the cache (the caller may retain it).
    Texture2D* addImage(const std::string& path);
    Texture2D* textureForKey(const std::string& path) const;
    // The cache lets go of one picture (whoever retained its texture keeps it); the next addImage
    // reads the file again.
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }

  private:
    TextureCache() = default;
    std::map<std::string, Texture2D*> textures_;
    int largestPicture_ = kDefaultLargestPicture;
};

}  // namespace engine

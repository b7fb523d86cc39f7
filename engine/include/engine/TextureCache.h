#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

class Texture2D;
namespace sdl {
class PictureLoad;
}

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

    // Resource name or absolute path; the texture stays in the cache (the caller may retain it). The
    // picture is decoded on every thread there is, band by band when its file is a banded PNG.
    Texture2D* addImage(const std::string& path);
    // Starts reading and decoding a picture on other threads now, before anyone needs it (no renderer
    // is needed yet); addImage of the same name takes it over. Nothing for a name loaded or loading.
    void preload(const std::string& path);
    // Uploads what of the preloaded pictures is decoded by now (on the main thread); true when none is
    // left to come.
    bool uploadPreloaded();
    // Decodes (on this thread too) and uploads every preloaded picture, waiting for them.
    void finishPreloads();
    // Drops the preloads nobody took (pictures of a screen class the game did not start in).
    void forgetPreloads();
    // A texture of the picture's size whose pixels are read and uploaded when it is first drawn;
    // nullptr for a missing file or one whose header is refused.
    Texture2D* addImageLater(const std::string& path);
    Texture2D* textureForKey(const std::string& path) const;
    // The cache lets go of one picture (whoever retained its texture keeps it); the next addImage
    // reads the file again.
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }

  private:
    TextureCache();
    ~TextureCache();
    // The finished load as a cached texture (nullptr when it failed).
    Texture2D* keep(const std::string& path, sdl::PictureLoad& load);
    int largestTexture() const;

    std::map<std::string, Texture2D*> textures_;
    std::map<std::string, std::shared_ptr<sdl::PictureLoad>> preloads_;
    int largestPicture_ = kDefaultLargestPicture;
};

}  // namespace engine

#pragma once

#include "engine/RefPtr.h"

#include <memory>
#include <string>
#include <vector>

class OneTexture;
namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine
namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

// Owner of the main atlas of the screen class and of the three level-preview atlases: answers a
// picture name with where it lies, how it is stored and where to place it.
class TextureManager {
  public:
    static TextureManager* getInstance();
    // Drops the manager so that the next getInstance() rebuilds it (tests switch screen classes and
    // fixtures with it; the game keeps one manager for the whole run).
    static void destroyInstance();
    static std::unique_ptr<TextureManager> _TextureManager;

    // Reads a whole XML file through the file service; false (and an empty document) when it is
    // missing or malformed.
    static bool loadXml(const std::string& path, pugi::xml_document& document);
    // The picture name of an atlas entry: what comes before the first "/".
    static std::string pictureName(const char* entryName);

    OneTexture* getOneTexture(const std::string& name) const;
    OneTexture* getOneTextureLevel(const std::string& name) const;
    // A new autoreleased holder with the picture at its offset, or none for an unknown name.
    engine::Sprite* getSprite(const std::string& name) const;
    engine::Sprite* createSpr(const OneTexture* t) const;
    void updateTextureParamethr();
    void parsing();
    void parsingLevel(const std::string& name);
    static void getPosXYTexture(int& x, int& y, const pugi::xml_node& parameters, const std::string& name);

    engine::RefPtr<engine::Texture2D> texture;
    std::string atlasXml;
    std::string parametersXml;
    std::vector<std::unique_ptr<OneTexture>> textures;
    std::vector<std::unique_ptr<OneTexture>> levelTextures;

  private:
    friend struct std::default_delete<TextureManager>;
    TextureManager();
    ~TextureManager();
    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;

    std::vector<engine::RefPtr<engine::Texture2D>> levelAtlases_;
};

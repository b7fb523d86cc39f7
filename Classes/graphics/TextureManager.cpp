/*
 * Reads the main atlas and three level atlases once, in the constructor, and afterwards answers
 * lookups by name. parsing() joins each main atlas entry with its offset from the parameters file,
 * while parsingLevel() gives its pictures a texture of their own and no offset. Lookups walk the
 * lists from the front, so the first of several pictures with one name wins. The manager owns the
 * pictures it returns, and they go with destroyInstance().
 */
#include "graphics/TextureManager.h"

#include "base/Global.h"
#include "base/ScreenClass.h"
#include "graphics/OneTexture.h"

#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <pugixml.hpp>

#include <cstring>
#include <memory>
#include <unordered_map>

std::unique_ptr<TextureManager> TextureManager::_TextureManager;

TextureManager* TextureManager::getInstance() {
    if (_TextureManager == nullptr) {
        // The pointer is set only after the constructor returns, so nothing the constructor runs
        // may call getInstance(): it would still find null and start building another manager.
        _TextureManager.reset(new TextureManager());
    }
    return _TextureManager.get();
}

void TextureManager::destroyInstance() {
    _TextureManager.reset();
}

TextureManager::TextureManager() {
    const ScreenClass& files = screenClassWithGameHeight(Global::_heightGame);
    // Sprites outlive a purge of the cache; the manager keeps its own reference.
    texture = engine::TextureCache::getInstance().addImage(files.image);
    atlasXml = files.atlas;
    parametersXml = files.parameters;
    // The order matters: the filter is set on the texture fetched above, and parsing() reads the
    // two paths just stored.
    updateTextureParamethr();
    parsing();
    parsingLevel("GrLevels");
    parsingLevel("GrLevels_1");
    parsingLevel("GrLevels_2");
}

TextureManager::~TextureManager() = default;

// On failure the document is left empty, so callers may ignore the result: their child() calls
// give null nodes and their loops run zero times.
bool TextureManager::loadXml(const std::string& path, pugi::xml_document& document) {
    document.reset();
    const auto data = engine::FileUtils::getInstance().getFileData(path);
    if (!data || data->empty()) {
        return false;
    }
    if (!document.load_buffer(data->data(), data->size())) {
        // A failed parse can leave the part read so far in the document; this drops it.
        document.reset();
        return false;
    }
    return true;
}

// Cuts at the first slash: "Star_1/Star_1_graph_0" becomes "Star_1". All frames of one animation
// thus share a name, and a lookup finds the one listed first in the atlas.
std::string TextureManager::pictureName(const char* entryName) {
    const char* slash = std::strchr(entryName, '/');
    return slash == nullptr ? std::string(entryName) : std::string(entryName, slash);
}

void TextureManager::updateTextureParamethr() {
    if (texture != nullptr) {
        texture->setFilter(engine::Texture2D::Filter::Nearest);
    }
}

void TextureManager::parsing() {
    pugi::xml_document atlasDoc;
    pugi::xml_document parametersDoc;
    loadXml(atlasXml, atlasDoc);
    loadXml(parametersXml, parametersDoc);
    const pugi::xml_node parameters = parametersDoc.child("Parametrs");

    // The first "Parametr" of a name wins, as a linear walk would find it; the index only spares
    // walking the whole offsets file for each of the atlas's pictures.
    std::unordered_map<std::string, pugi::xml_node> firstParameter;
    for (pugi::xml_node p = parameters.child("Parametr"); p; p = p.next_sibling("Parametr")) {
        // The stored nodes are handles into parametersDoc, which must outlive the map's use.
        firstParameter.emplace(p.attribute("n").value(), p);
    }

    for (pugi::xml_node s = atlasDoc.child("TextureAtlas").child("sprite"); s; s = s.next_sibling("sprite")) {
        bool rotated = false;
        const engine::Rect rect = OneTexture::displayedRect(s, rotated);
        std::string name = pictureName(s.attribute("n").value());
        int x = 0, y = 0;
        if (auto it = firstParameter.find(name); it != firstParameter.end()) {
            // Only the first "info" counts here, though an animation has one per frame. A picture
            // without a "Parametr" stays at 0, 0.
            OneTexture::readOffset(it->second.child("info"), x, y);
        }
        textures.push_back(std::make_unique<OneTexture>(std::move(name), rect, rotated, x, y));
    }
}

void TextureManager::parsingLevel(const std::string& name) {
    // Read when the level map first shows a preview, not at the start.
    engine::Texture2D* atlas = engine::TextureCache::getInstance().addImageLater("GrAll/" + name + ".png");
    if (atlas != nullptr) {
        atlas->setFilter(engine::Texture2D::Filter::Nearest);
        levelAtlases_.emplace_back(atlas);
    }
    pugi::xml_document doc;
    loadXml("GrAll/" + name + ".xml", doc);
    for (pugi::xml_node s = doc.child("TextureAtlas").child("sprite"); s; s = s.next_sibling("sprite")) {
        bool rotated = false;
        const engine::Rect rect = OneTexture::displayedRect(s, rotated);
        // When there is no atlas, the pictures are listed all the same, with a null texture.
        levelTextures.push_back(
            std::make_unique<OneTexture>(pictureName(s.attribute("n").value()), rect, rotated, 0, 0, atlas));
    }
}

// Leaves x and y untouched when the name is not found, so the caller must set them first. A match
// without an "info" sets both to 0.
void TextureManager::getPosXYTexture(int& x, int& y, const pugi::xml_node& parameters,
                                     const std::string& name) {
    for (pugi::xml_node p = parameters.child("Parametr"); p; p = p.next_sibling("Parametr")) {
        if (name == p.attribute("n").value()) {
            OneTexture::readOffset(p.child("info"), x, y);
            return;
        }
    }
}

OneTexture* TextureManager::getOneTexture(const std::string& name) const {
    for (const std::unique_ptr<OneTexture>& t : textures) {
        if (t->name == name) {
            return t.get();
        }
    }
    return nullptr;
}

// The three level atlases share one list in the order they were parsed, so a name in "GrLevels"
// hides the same name in "GrLevels_1".
OneTexture* TextureManager::getOneTextureLevel(const std::string& name) const {
    for (const std::unique_ptr<OneTexture>& t : levelTextures) {
        if (t->name == name) {
            return t.get();
        }
    }
    return nullptr;
}

engine::Sprite* TextureManager::getSprite(const std::string& name) const {
    const OneTexture* t = getOneTexture(name);
    return t == nullptr ? nullptr : createSpr(t);
}

// The picture's offset takes up its own position, so it hangs under an empty holder that callers
// can move without losing the offset. The picture name is on the child, not on the returned
// holder. t must not be null; getSprite() checks that first.
engine::Sprite* TextureManager::createSpr(const OneTexture* t) const {
    engine::Sprite* picture = engine::Sprite::create();
    picture->setTexture(texture.get());
    picture->setTextureRect(t->rect, t->rotated, t->rect.size);
    picture->setAnchorPoint(engine::Vec2(0, 0));
    picture->setPosition(static_cast<float>(t->posX), static_cast<float>(t->posY));
    picture->setPictureName(t->name);
    engine::Sprite* holder = engine::Sprite::create();
    holder->addChild(picture);
    return holder;
}

// The atlas description, the picture offsets (also the animation frames) and a level-preview atlas
// of the smallest screen class, given as three parts cut at NUL bytes: the texture and animation
// managers are built from them, every picture and animation they answer is made and played, and a
// level's ground is drawn with them. A fourth part, when there is one, is a picture file for the
// engine's texture cache, which must refuse one that claims more than it takes.
#include "FuzzWorkspace.h"
#include "engine/AutoreleasePool.h"
#include "engine/Sprite.h"
#include "graphics/AminManager.h"
#include "graphics/AnimSprite.h"
#include "graphics/OneTexture.h"
#include "graphics/TextureManager.h"
#include "world/TileManager.h"

#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {
FuzzWorkspace* gWorkspace = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gWorkspace = new FuzzWorkspace("atlas");
    // Taken away last, after everything that may still use it at exit.
    std::atexit([] {
        delete gWorkspace;
        gWorkspace = nullptr;
    });
    gWorkspace->use();
    // The textures need a renderer.
    FuzzWorkspace::openHeadlessView();
    TextureManager::getInstance();
    AminManager::getInstance();
    FuzzWorkspace::closeViewAtExit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = FuzzWorkspace::split(data, size, 4);
    const std::string dir = gWorkspace->resources() + "GrAll/";
    FuzzWorkspace::put(dir + "GrAll.xml", parts[0]);
    FuzzWorkspace::put(dir + "parameths_320.xml", parts[1]);
    FuzzWorkspace::put(dir + "GrLevels.xml", parts[2]);

    AminManager::destroyInstance();
    TextureManager::destroyInstance();
    TextureManager* textures = TextureManager::getInstance();
    AminManager* anims = AminManager::getInstance();

    for (const std::unique_ptr<OneTexture>& t : textures->textures) {
        if (engine::Sprite* holder = textures->getSprite(t->name)) {
            holder->setRotation(90);
        }
    }
    for (const std::unique_ptr<OneTexture>& t : textures->levelTextures) {
        textures->getOneTextureLevel(t->name);
    }
    for (int kind = ANIM_PLAYER; kind <= ANIM_TOTEM_BUTTON; ++kind) {
        if (AnimSprite* anim = anims->getAnim(static_cast<tagAnimType>(kind))) {
            anim->goToAndStop(kind);
            anim->goToAndPlay(0);
            anims->addAnimActive(anim);
        }
    }
    for (int frame = 0; frame < 30; ++frame) {
        anims->update(1.0f / 60);
    }
    anims->clearAnims();
    if (parts[3]) {
        const std::string picture = gWorkspace->resources() + "picture.png";
        FuzzWorkspace::put(picture, parts[3]);
        auto& cache = engine::TextureCache::getInstance();
        if (engine::Texture2D* texture = cache.addImage(picture)) {
            if (texture->getPixelsWide() > engine::TextureCache::kDefaultLargestPicture ||
                texture->getPixelsHigh() > engine::TextureCache::kDefaultLargestPicture) {
                std::abort();  // a picture larger than the bound was decoded
            }
        }
        cache.removeTextureForKey(picture);
    }
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}

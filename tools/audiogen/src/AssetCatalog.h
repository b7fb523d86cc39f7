#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace audiogen {

struct Audio;

// One file the generator writes.
struct Asset {
    std::string path;  // relative to the output directory, e.g. "audio/sounds/Key_PicingUp.ogg"
    bool music;
    std::function<Audio()> render;
};

// Every sound and track of the game, under the names the game loads them by.
class AssetCatalog {
  public:
    static const std::vector<Asset>& all();
    // By relative path or by bare file name; nullptr if there is no such asset.
    static const Asset* find(std::string_view name);
    // Renders and encodes one asset; the same asset always gives the same bytes.
    static std::vector<unsigned char> encode(const Asset& asset);
};

}  // namespace audiogen

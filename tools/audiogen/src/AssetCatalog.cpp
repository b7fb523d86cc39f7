/*
 * Lists the sounds and tracks that can be produced, each with its output path, a music flag and a
 * function that renders it. The list is built once on first use and holds no audio: a sound is
 * rendered only when encode is called for its entry. find returns pointers into this list, so they
 * stay valid while the program runs.
 */
#include "AssetCatalog.h"

#include "Audio.h"
#include "CreatureSounds.h"
#include "ItemSounds.h"
#include "MechanismSounds.h"
#include "MusicRenderer.h"
#include "OggEncoder.h"
#include "Tune.h"
#include "TuneBook.h"

namespace audiogen {

namespace {

// Effects are short, so a generous quality costs little; the music stays small at a lower one.
constexpr float kEffectQuality = 0.5f;
// Passed to OggEncoder for entries whose music flag is set.
constexpr float kMusicQuality = 0.35f;

std::vector<Asset> makeCatalog() {
    std::vector<Asset> out;
    // Adds an effect: it puts the folder before the name and sets the music flag to false, which
    // selects the effect quality in encode.
    auto sound = [&out](std::string name, std::function<Audio()> render) {
        out.push_back({"audio/sounds/" + std::move(name), false, std::move(render)});
    };
    for (int v = 1; v <= 3; ++v) {
        // v is captured by value, because the function runs long after the loop variable is gone.
        sound("Arrow_hit_" + std::to_string(v) + ".ogg", [v] { return MechanismSounds::arrowHit(v); });
    }
    sound("Derevjannaja_Kolonna.ogg", [] { return MechanismSounds::woodColumn(1); });
    sound("Derevjannaja_Kolonna_2.ogg", [] { return MechanismSounds::woodColumn(2); });
    sound("Derevjannaja_Kolonna_3.ogg", [] { return MechanismSounds::woodColumn(3); });
    sound("Player_Dying_1.ogg", [] { return CreatureSounds::playerDying(); });
    sound("Key_PicingUp.ogg", [] { return ItemSounds::keyPickUp(); });
    sound("Level_Finished.ogg", [] { return ItemSounds::levelFinished(); });
    // The variant number does not follow the file name here: the long and short forms of sound 2
    // are variants 2 and 3.
    sound("Perekluchenie_richaga_1.ogg", [] { return MechanismSounds::lever(1); });
    sound("Perekluchenie_richaga_2_long.ogg", [] { return MechanismSounds::lever(2); });
    sound("Perekluchenie_richaga_2_short.ogg", [] { return MechanismSounds::lever(3); });
    sound("Gold_Pyrate_Dying.ogg", [] { return CreatureSounds::pirateDying(); });
    sound("Sablja_PicingUp_1.ogg", [] { return ItemSounds::saberPickUp(1); });
    sound("Sablja_PicingUp_2.ogg", [] { return ItemSounds::saberPickUp(2); });
    for (int v = 1; v <= 3; ++v) {
        sound("Skeleton_Dying_" + std::to_string(v) + ".ogg",
              [v] { return CreatureSounds::skeletonDying(v); });
    }
    sound("Sunduk_Picking_Up.ogg", [] { return ItemSounds::chestOfGold(); });
    sound("Sokrovisha_Picing_Up.ogg", [] { return ItemSounds::treasureFound(); });
    for (int v = 1; v <= 4; ++v) {
        sound("Totem_launch_arrow_" + std::to_string(v) + ".ogg",
              [v] { return MechanismSounds::totemLaunch(v); });
    }
    const auto tunes = TuneBook::tunes();
    for (std::size_t i = 0; i < tunes.size(); ++i) {
        const Tune* tune = &tunes[i];
        // File numbers start at 1, so the tune at index 0 becomes audio/Music/Quelvaro_1.ogg.
        out.push_back({"audio/Music/Quelvaro_" + std::to_string(i + 1) + ".ogg", true,
                       [tune] { return MusicRenderer::render(*tune); }});
    }
    return out;
}

}  // namespace

const std::vector<Asset>& AssetCatalog::all() {
    // A function-local static is initialised once, even if several threads call all at the same
    // time.
    static const std::vector<Asset> catalog = makeCatalog();
    return catalog;
}

// Accepts the full path or the bare file name, so "Key_PicingUp.ogg" and
// "audio/sounds/Key_PicingUp.ogg" give the same entry. Case matters, and an unknown name gives
// null.
const Asset* AssetCatalog::find(std::string_view name) {
    for (const Asset& a : all()) {
        const std::string_view path = a.path;
        // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path counts as
        // the file name.
        const std::string_view file = path.substr(path.rfind('/') + 1);
        if (name == path || name == file) {
            return &a;
        }
    }
    return nullptr;
}

std::vector<unsigned char> AssetCatalog::encode(const Asset& asset) {
    const Audio audio = asset.render();
    // An empty result tells the caller that the render gave no sound; the program's main function
    // counts it as a failed file.
    if (audio.frames() == 0) {
        return {};
    }
    const std::string_view path = asset.path;
    // The title is the file name with its extension, such as "Level_Finished.ogg".
    const std::string title(path.substr(path.rfind('/') + 1));
    return OggEncoder::encode(audio, asset.music ? kMusicQuality : kEffectQuality, title);
}

}  // namespace audiogen

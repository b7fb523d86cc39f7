#pragma once

namespace audiogen {

struct Audio;

// Those who fall: the player's pirate, an enemy pirate and the skeletons.
namespace CreatureSounds {

// A muted-brass "wah wah wah waaah" stepping down: the level is lost.
Audio playerDying();
// A gruff falling groan, a body hitting the floor and a few coins rolling out of his pockets.
Audio pirateDying();
// A crack, the skull's hollow clonk and a clatter of bones bouncing apart; variant 1 to 3.
Audio skeletonDying(int variant);

}  // namespace CreatureSounds

}  // namespace audiogen

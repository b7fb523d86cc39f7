#pragma once

namespace audiogen {

struct Audio;

// The level's machinery: wooden columns, gate levers, arrow totems and their arrows.
namespace MechanismSounds {

// A wooden column grinds up out of the floor and knocks into place; variant 1 to 3.
Audio woodColumn(int variant);
// A gate lever: 1 a ratcheting pull, 2 a long heavy pull, 3 a quick flick.
Audio lever(int variant);
// A totem looses an arrow: a stone clack, a bowstring twang, a whoosh; variant 1 to 4.
Audio totemLaunch(int variant);
// An arrow thuds into wood and its shaft quivers; variant 1 to 3.
Audio arrowHit(int variant);

}  // namespace MechanismSounds

}  // namespace audiogen

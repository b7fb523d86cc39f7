#pragma once

namespace audiogen {

struct Audio;

// The things the pirate picks up or reaches: a key, a saber, a chest of gold, the treasure, the exit.
namespace ItemSounds {

// Two clinks of a key ring and a short rising chime.
Audio keyPickUp();
// A blade drawn with a swish and a ringing "shing"; variant 1 or 2.
Audio saberPickUp(int variant);
// A chest lid creaks open and a heap of coins pours out.
Audio chestOfGold();
// A rising sparkle of bells over a shimmering chord.
Audio treasureFound();
// A short brass fanfare over a strummed chord.
Audio levelFinished();

}  // namespace ItemSounds

}  // namespace audiogen

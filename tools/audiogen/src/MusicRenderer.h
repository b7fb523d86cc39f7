#pragma once

namespace audiogen {

struct Audio;
struct Tune;

// Plays a tune with its band into a stereo loop.
class MusicRenderer {
  public:
    // The tune is played A A B B twice. Everything lands in a circular buffer exactly as long as
    // those 64 bars, so whatever rings past the end (the last notes, the room) sounds over the
    // start, just as it does when the loop repeats: the seam cannot click. Returns an empty Audio if
    // the tune's notation is malformed.
    static Audio render(const Tune& tune);
};

}  // namespace audiogen

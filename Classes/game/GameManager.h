#pragma once

// The scene in which levels are played. Its phases, the level loading and the score keeping live
// with the game world; what is here is what every part of the game reads.
class GameManager {
  public:
    // The logical step in seconds: the float of 0.016666666, just below 1/60 (0.033333331 in fast
    // mode). `1.0f / 60` lies just above and would change the speeds the levels are built for.
    static float FPS;
};

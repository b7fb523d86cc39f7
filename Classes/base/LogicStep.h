#pragma once

// The length of one logical step of the game in seconds. Every game frame advances the game by
// exactly one step, whatever the real frame time, so a longer step is faster play.
class LogicStep {
  public:
    LogicStep() = delete;

    // The float of 0.016666666, just below 1/60: `1.0f / 60` lies just above and would change the
    // speeds the levels are built for.
    static constexpr float kNormal = 0.016666666f;
    // The float nearest 1/30, for fast mode.
    static constexpr float kFast = 0.033333331f;

    // The step in use (the game scene's `GameManager::FPS`). It lives here, below the world and the
    // game, so that the speeds in Global and the speed button read it without reaching upward.
    static float current;
};

#pragma once

#include <string>
#include <vector>

// The alternative recordings of one game sound; each play picks one at random.
class SoundArr {
  public:
    void addSound(const std::string& file);
    void play();
    const std::vector<std::string>& getSounds() const { return sounds; }

  private:
    std::vector<std::string> sounds;
};

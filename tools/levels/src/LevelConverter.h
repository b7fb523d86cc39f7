#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "levelsource/Diagnostic.h"
#include "levelsource/LevelSource.h"

namespace levels {

// Reads every level source of a folder in file-name order (level 1 first), checks them one by one and
// as a world, and writes "Levels/Levels.xml" and "Levels/LevelsOptions.xml" under an output folder.
class LevelConverter {
  public:
    enum Status { kOk = 0, kWriteFailed = 1, kBadSource = 2 };

    // Reads and checks; the levels are usable only when no problem was added.
    bool load(const std::filesystem::path& sourceDir);
    Status write(const std::filesystem::path& outDir, std::string& error) const;
    // The hints file (see LevelXmlWriter::writeHints), its folder made when missing.
    Status writeHints(const std::filesystem::path& file, std::string& error) const;

    const std::vector<LevelSource>& levels() const { return levels_; }
    const std::vector<Diagnostic>& problems() const { return problems_; }

    // The sources of a folder in the order they become levels.
    static std::vector<std::filesystem::path> sourceFiles(const std::filesystem::path& sourceDir);

  private:
    std::vector<LevelSource> levels_;
    std::vector<Diagnostic> problems_;
};

}  // namespace levels

#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "ArtOptions.h"
#include "LevelSketch.h"

namespace artgen {

class PictureBook;
struct ScreenClass;

// Draws, packs and writes every picture of the game for the chosen screen classes, the level
// previews and the loading pictures; optionally the contact sheets for looking at them.
class ArtGenerator {
  public:
    explicit ArtGenerator(ArtOptions options);

    // Messages for the user go to err; a summary with times and atlas sizes to log.
    bool run(std::ostream& log, std::ostream& err);

    static void drawMainPictures(PictureBook& book);
    // levels: the levels of the level file, or none when there is no file yet.
    static void drawPreviews(PictureBook& book, const std::vector<LevelSketch>& levels);
    static bool writeOffsets(const PictureBook& book, const std::string& path);

  private:
    struct Report {
        bool ok = true;
        std::string message;
        double seconds = 0;
    };
    Report generateClass(const ScreenClass& screen) const;
    Report generatePreviews() const;
    Report generateIcons() const;

    ArtOptions options_;
    std::vector<LevelSketch> levels_;
};

}  // namespace artgen

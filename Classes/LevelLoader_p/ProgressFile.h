#pragma once

#include "base/tagEntityGoType.h"

#include <string>
#include <vector>

// The player's progress and the treasures found: the one reader and writer of the progress file
// ("LevelsOptions.xml") and the treasure file ("treasure.xml") in the writable folder. Every change
// reads the file, changes what is there and saves it whole and atomically; a file that is missing or
// does not parse is never written, so a damaged file stays as the player left it. A file that lacks
// what a change records (written when the world had fewer levels, or by hand) gets it: the missing
// entries from the shipped copy, the missing attributes added, so no win is dropped. Made on the
// stack for each use, on the paths the game was started with; it holds nothing between calls.
class ProgressFile {
  public:
    struct Level {
        bool open = false;
        int score = 0;
        // The doors the pirate has left the level through, one bit per side (doorBit).
        unsigned doors = 0;
    };
    struct Treasure {
        int id = 0;
        std::string name;
        bool open = false;
    };

    // The files as the game ships them, relative to the resources and to the writable tree.
    static const char* const kProgressName;
    static const char* const kTreasureName;

    ProgressFile();
    ProgressFile(std::string progressPath, std::string treasurePath);

    // Points the game at the files under `root` and removes what a save cut short left beside them.
    static void useFolder(const std::string& root);
    // Copies the shipped file `relativeName` to `target` when nothing is there. Something at
    // `target` that cannot be read is left alone, with one line on standard error.
    static void installWhenAbsent(const std::string& relativeName, const std::string& target);

    // The first `count` levels, in order; levels the file does not hold are closed and unrated. Level 1
    // is always open, whatever the file says: a player is never locked out of the game.
    std::vector<Level> levels(int count) const;
    // Whether the progress file reads as one (it is there, parses and has its root); when it does
    // not, nothing is ever written into it.
    bool readable() const;
    int score(int level) const;
    // True while level 2 has never been opened: the player has not finished the first level yet.
    bool firstPlay() const;
    // Marks `level` open. False when it was open already; true otherwise, even when the file could
    // not take the mark.
    bool openLevel(int level) const;
    // Stores `rating` for `level`, and opens it, when it is higher than the stored one.
    bool recordRating(int level, int rating) const;
    // Notes that the pirate left `level` through its door on `side`. A file written before doors were
    // noted gets the mark added to the level's element. True when the file took a new mark.
    bool recordDoor(int level, tagEntityGoType side) const;
    static unsigned doorBit(tagEntityGoType side) { return 1u << static_cast<unsigned>(side); }
    // The stars a win earns: one more than the gold left, at most three; three on a level that is
    // not scored by gold. No stars for a level only opened (negative gold).
    static int ratingFor(int gold, bool scoredLevel);
    // Whether the shipped progress file scores `level` by the gold left.
    static bool scoredLevel(int level);

    // The rating prompt is shown until the player has answered it.
    bool ratingAsked() const;
    void markRated() const;

    // The game's treasures (ids 0 to 7), one entry per id: the first of the file; later duplicates
    // are ignored.
    std::vector<Treasure> treasures() const;
    // Ids of every entry marked found.
    std::vector<int> foundTreasures() const;
    // Marks every entry of `id` found (a file without one gets the shipped copy's entry of it); the
    // name of the last of them, empty when none names it.
    std::string markTreasureFound(int id) const;

  private:
    std::string progressPath;
    std::string treasurePath;
};

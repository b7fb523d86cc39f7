#pragma once

#include "levelsource/LevelSource.h"
#include "levelsource/LevelVerdict.h"

#include <optional>
#include <string>
#include <vector>

// The player's own levels: level source files in "Quelvaro/workshop/" under the writable folder, each
// saved whole and atomically, beside two files of the workshop's own: the wins ("wins.xml", the stars
// each level was won with, as it was then) and the last verdict of each ("verdicts.xml"). The world's
// progress and treasure files are never touched here.
class WorkshopFolder {
  public:
    struct Entry {
        std::string name;  // the file's name in the folder
        std::string text;
        // Whether it reads as a level source; if not, why (it can then only be deleted or exported).
        bool readable = false;
        std::string problem;
        levels::LevelSource level;
    };

    // The folder, with a trailing '/'; made when missing. Empty when it cannot be made.
    static std::string path();
    // Every level in the folder, by file name (new levels are numbered, so oldest first); at most
    // kMostLevels of them.
    static std::vector<Entry> levels();
    static std::optional<Entry> read(const std::string& name);
    static bool save(const std::string& name, const std::string& text);
    static bool remove(const std::string& name);
    // A file name no level has yet: "level-0001.txt", "level-0002.txt", ...
    static std::string newName();

    // The stars the level was won with as its text is now (a changed level has to be won again), or
    // -1 when it has not been; a win keeps the best.
    static int starsOf(const std::string& name, const std::string& text);
    static void recordWin(const std::string& name, const std::string& text, int stars);
    // The verdict last given on the level as its text is now.
    static std::optional<levels::LevelVerdict> verdictOf(const std::string& name, const std::string& text);
    static void keepVerdict(const std::string& name, const std::string& text,
                            const levels::LevelVerdict& verdict);
    // The level's name is gone: its win and its verdict go too.
    static void forget(const std::string& name);

    // A level source is a few kilobytes; anything much larger is no level.
    static constexpr std::size_t kLargestSource = 64 * 1024;
    static constexpr std::size_t kMostLevels = 500;
    static const char* const kWinsFile;
    static const char* const kVerdictsFile;

    // Reads one source as text: its problem, in the converter's words with the line, when it does not
    // read ("" when it does).
    static std::string check(const std::string& text, levels::LevelSource& level);
    // A short, stable fingerprint of a text (FNV-1a, 64 bits, in hex).
    static std::string fingerprint(const std::string& text);
};

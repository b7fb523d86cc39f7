#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "levelsource/Diagnostic.h"
#include "levelsource/LevelSource.h"

namespace levels {

// Reads one level source: header lines, the 13 x 10 map, then the lines that define the map's
// parameterised characters and the decorations. Everything that can be judged from the one file alone
// is checked here; what depends on the other levels is the world checker's business.
class LevelSourceParser {
  public:
    LevelSourceParser(std::string file, std::vector<Diagnostic>& problems);
    ~LevelSourceParser();

    // Returns false when the source has problems; they have been added to the list.
    bool parse(std::string_view text, LevelSource& level);

    // The eight treasures in id order, as the shipped treasure file names them.
    static const std::vector<std::string>& treasureNames();
    // The character that always means a kind ('S', 'K', ...), or 0 for a kind a line defines.
    static char fixedSymbol(ObjectKind kind);
    // Whether a definition line can give the character a meaning: a visible character that is neither
    // ground, nor fixed, nor the start of a comment.
    static bool definable(char c);

  private:
    struct Definition;

    void fail(int line, const std::string& message);
    void parseHeader(int line, const std::string& content, LevelSource& level);
    // "solution:", "reaches:" and "also:"; they are judged against the map in checkSolutions.
    bool parsePlacement(int line, const std::string& text, std::vector<PlacedUnit>& out);
    bool parseOutcome(int line, const std::string& text, IntendedSolution& out);
    void checkSolutions(LevelSource& level);
    void parseLegendLine(int line, const std::string& content, LevelSource& level);
    void parseDefinition(int line, char symbol, const std::vector<std::string>& words);
    void parseDecoration(int line, const std::vector<std::string>& words, LevelSource& level);
    void buildMap(LevelSource& level);
    void checkLevel(LevelSource& level);

    std::string file_;
    std::vector<Diagnostic>& problems_;
    size_t problemsAtStart_ = 0;
    int mapLine_ = 0;
    std::vector<std::pair<int, std::string>> rows_;
    std::vector<Definition> definitions_;
    std::string rejected_;  // characters whose definition was refused
    std::vector<std::string> headersSeen_;
    // The intended solution as its two lines give it, until both are there.
    IntendedSolution solution_;
    int solutionLine_ = 0;
    int reachesLine_ = 0;
    std::vector<IntendedSolution> also_;
};

}  // namespace levels

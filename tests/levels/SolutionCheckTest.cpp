// quelvaro-levels --check plays every level with the level solver: the shipped levels pass, and
// each fixture world shows one refusal, named by file and line.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A status of -1 means that the command did not end by a normal exit.
struct Check {
    int status = -1;
    std::string err;
};

Check check(const std::string& sources) {
    // The process id keeps test processes that run side by side from writing to the same file.
    const std::string errFile =
        std::string(QUELVARO_BINARY_DIR) + "/levels_check_stderr_" + std::to_string(::getpid());
    // The single quotes keep paths with spaces whole in the shell. Normal output is thrown away;
    // only the error output is kept for the tests.
    const std::string cmd =
        std::string("'") + LEVELS_EXE + "' --src '" + sources + "' --check >/dev/null 2>'" + errFile + "'";
    Check c;
    const int raw = std::system(cmd.c_str());
    // system() returns a wait status, not the exit code, so the code has to be unpacked: an exit
    // with 2 would otherwise not compare equal to 2.
    c.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (std::FILE* f = std::fopen(errFile.c_str(), "r")) {
        for (int ch = std::fgetc(f); ch != EOF; ch = std::fgetc(f)) {
            c.err += static_cast<char>(ch);
        }
        std::fclose(f);
        std::remove(errFile.c_str());
    }
    return c;
}

// Counts line breaks, so a last line without one would not be counted.
int lines(const std::string& text) {
    int n = 0;
    for (char c : text) {
        n += c == '\n' ? 1 : 0;
    }
    return n;
}

}  // namespace

TEST(SolutionCheck, TheShippedLevelsPass) {
    const Check c = check(LEVEL_SOURCES);
    EXPECT_EQ(c.status, 0) << c.err;
    // Even a message printed along with exit status 0 fails the test.
    EXPECT_EQ(c.err, "");
}

TEST(SolutionCheck, RefusesWhatTheDesignerDidNotMean) {
    struct Case {
        const char* world;
        std::vector<std::string> problems;  // "FILE:LINE: message" as printed, the message's beginning
    };
    const std::vector<Case> cases = {
        {"solution-fails",
         {"level01.txt:8: this placement reaches the door into level 2, not the door into level 3",
          "level02.txt:8: this placement reaches the pirate's death, not the goal with the cup (0)"}},
        {"go-alone",
         {"level02.txt:8: GO alone, with nothing placed, reaches the goal with the cup (0) (at every cell "
          "size and "
          "speed)"}},
        {"shortcut",
         {"level02.txt:8: a shortcut: gold 3 7 (1 unit) reaches the goal with the cup (0), with fewer units "
          "than "
          "this placement's 2"}},
        {"stars", {"level01.txt:8: three stars cannot be earned"}},
        {"walk-in-death", {"level02.txt:16: the walk in from the start cell ends in a death"}},
        {"walk-in-door", {"level01.txt:16: the walk in from the start cell ends in a door"}},
        {"walk-in-endless", {"level02.txt:16: the walk in from the start cell never ends"}},
        {"unstated", {"level02.txt:1: states no intended solution"}},
        // Only the cell size or the speed decides whether the arrow is stopped in time.
        {"unfair",
         {"level02.txt:12: not the same on every screen: gold 1 2, column 6 5 (2 units, no more than the "
          "level's fewest) reaches the goal with the cup (0) (at cell 32, normal speed;"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world);
        const std::string folder = std::string(QUELVARO_FIXTURES) + "/level-sources/" + c.world;
        const Check r = check(folder);
        // Refused sources end with exit status 2, which sets them apart from a run that crashed or
        // could not start.
        EXPECT_EQ(r.status, 2) << r.err;
        // One line for each expected problem, so an additional report fails the case even when all
        // the expected ones are there.
        EXPECT_EQ(lines(r.err), static_cast<int>(c.problems.size())) << r.err;
        for (const std::string& problem : c.problems) {
            // The folder is put in front because problems are printed with the path as it was
            // passed in. The search accepts any text after the given beginning, which is why the
            // "unfair" message can break off after "normal speed;".
            EXPECT_NE(r.err.find(folder + "/" + problem), std::string::npos) << r.err;
        }
    }
}

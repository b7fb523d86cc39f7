// The command line: what it writes, and how it refuses.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "SourceText.h"

namespace {

namespace fs = std::filesystem;

// Runs the real converter program against a scratch folder named after the running test. SetUp
// leaves an empty src folder and no out folder; writeSource fills src, and run starts the program
// and keeps its stderr in err_, which the next run overwrites.
class ConverterCli : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_ = fs::path(QUELVARO_BINARY_DIR) / "levels_test_scratch" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an interrupted earlier run left behind. Only src is made, because tests
        // check whether out appears.
        fs::remove_all(scratch_);
        fs::create_directories(scratch_ / "src");
    }
    void TearDown() override { fs::remove_all(scratch_); }

    void writeSource(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // run starts the program.
        std::ofstream(scratch_ / "src" / name) << text;
    }

    // Runs the converter; returns its exit status and keeps what it printed on stderr.
    int run(const std::string& args) {
        const fs::path errFile = scratch_ / "stderr.txt";
        // args goes in unquoted so it can carry several options; srcArg and outArg quote their own
        // paths.
        const std::string cmd =
            std::string("'") + LEVELS_EXE + "' " + args + " >/dev/null 2>'" + errFile.string() + "'";
        const int raw = std::system(cmd.c_str());
        std::ifstream in(errFile);
        std::ostringstream text;
        text << in.rdbuf();
        err_ = text.str();
        // std::system gives a wait status, not the exit code. -1 marks an abnormal end and equals
        // no status a test expects.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    std::string srcArg() const { return "--src '" + (scratch_ / "src").string() + "'"; }
    std::string outArg() const { return "--out '" + (scratch_ / "out").string() + "'"; }

    fs::path scratch_;
    std::string err_;
};

SourceText goalLevel() {
    SourceText s;
    // Replaces the default door at this cell. The legend is replaced as well, since a character
    // defined but not drawn is refused.
    s.put(12, 4, 'G');
    s.legend = {"G = goal 0"};
    // Straight on from the start cell into the goal.
    s.header.push_back("solution: none");
    s.header.push_back("reaches: goal 0");
    return s;
}

}  // namespace

TEST_F(ConverterCli, WritesBothFilesFromTheSources) {
    writeSource("level01.txt", goalLevel().text());
    ASSERT_EQ(run(srcArg() + " " + outArg()), 0) << err_;
    EXPECT_TRUE(fs::exists(scratch_ / "out/Levels/Levels.xml"));
    EXPECT_TRUE(fs::exists(scratch_ / "out/Levels/LevelsOptions.xml"));
}

TEST_F(ConverterCli, CheckOnlyWritesNothing) {
    writeSource("level01.txt", goalLevel().text());
    EXPECT_EQ(run(srcArg() + " --check"), 0) << err_;
    EXPECT_FALSE(fs::exists(scratch_ / "out"));
}

TEST_F(ConverterCli, RefusesABadSourceWithFileAndLineAndStatusTwo) {
    writeSource("level01.txt", goalLevel().text());
    SourceText broken = goalLevel().world(1, 0);
    // Still 13 cells wide, so the undefined Q is the row's only fault. The valid level01 beside it
    // must not be written either.
    broken.map[3] = "......Q......";
    writeSource("level02.txt", broken.text());
    EXPECT_EQ(run(srcArg() + " " + outArg()), 2);
    const std::string where =
        (scratch_ / "src" / "level02.txt").string() + ":" + std::to_string(broken.rowLine(3));
    EXPECT_NE(err_.find(where + ": unknown map character 'Q'"), std::string::npos) << err_;
    EXPECT_FALSE(fs::exists(scratch_ / "out/Levels/Levels.xml")) << "nothing is written for bad sources";
}

TEST_F(ConverterCli, RefusesBadOptionsAndEmptyFolders) {
    // No source is written in this test, so the cases below also show that options are checked
    // before the folder is searched.
    EXPECT_EQ(run(srcArg() + " " + outArg()), 2) << "a folder without sources";
    EXPECT_NE(err_.find("holds no level sources"), std::string::npos) << err_;
    // Each pair holds the arguments and a text the message must contain.
    const std::pair<std::string, std::string> bad[] = {
        {"--src", "--src"},
        {srcArg() + " --frobnicate", "'--frobnicate'"},
        {srcArg(), "--out DIR or --check"},
        {"--src /nonexistent --check", "--src"},
        {srcArg() + " --check --jobs 257", "--jobs"},
        {srcArg() + " --check --resources /nonexistent", "--resources"},
        {srcArg() + " " + outArg() + " --hints x", "--hints needs --check"},
    };
    for (const auto& [args, named] : bad) {
        EXPECT_EQ(run(args), 2) << args;
        EXPECT_EQ(err_.rfind("quelvaro-levels: ", 0), 0u) << err_;
        EXPECT_NE(err_.find(named), std::string::npos) << args << ": " << err_;
        // One newline means the refusal is a single line, without usage text after it.
        EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), 1) << err_;
    }
}

TEST_F(ConverterCli, ReportsAnOutputThatCannotBeWritten) {
    writeSource("level01.txt", goalLevel().text());
    // A plain file at this path keeps the folder from being created, whatever the user's
    // permissions. That gives status 1, where bad sources and options give 2.
    std::ofstream(scratch_ / "out") << "a file where the folder should go";
    EXPECT_EQ(run(srcArg() + " " + outArg()), 1);
    EXPECT_NE(err_.find("quelvaro-levels: "), std::string::npos) << err_;
}

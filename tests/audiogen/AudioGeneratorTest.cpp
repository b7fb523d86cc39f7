// The generator itself: deterministic output and a command line that refuses bad options clearly.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AssetCatalog.h"
#include "Decoded.h"
#include "Score.h"

namespace {

namespace fs = std::filesystem;

// Returns the whole file, or an empty vector if its size can't be read. The error check matters
// because file_size reports failure as a huge number, which must not become a vector size. Two
// missing files therefore compare equal, so callers need another check that a file exists.
std::vector<unsigned char> readBytes(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    std::vector<unsigned char> out(ec ? 0 : static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return out;
}

// The exit code, or -1 when the command did not exit normally, with everything written to the
// error stream.
struct RunResult {
    int status;
    std::string err;
};

// Runs the program through the shell and waits for it, so the error file is complete when read.
// The args go in unquoted for the shell to split, which means callers quote any path inside them.
// The scratch directory must already exist, or the redirection fails and the program never starts.
// Each run overwrites the error file of the one before.
RunResult runGenerator(const std::string& args, const fs::path& scratch) {
    const fs::path errFile = scratch / "stderr.txt";
    const std::string cmd =
        std::string("'") + AUDIOGEN_EXE + "' " + args + " >/dev/null 2>'" + errFile.string() + "'";
    const int raw = std::system(cmd.c_str());
    const std::vector<unsigned char> err = readBytes(errFile);
    // std::system returns a packed wait status, so the exit code has to be unpacked before it can
    // be compared with 1 or 2.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, std::string(err.begin(), err.end())};
}

class AudioGenerator : public ::testing::Test {
  protected:
    void SetUp() override {
        // A directory named after the test keeps tests apart when they run at the same time.
        // Removing it first clears what an interrupted run left behind.
        scratch_ = fs::path(QUELVARO_BINARY_DIR) / "audiogen_test_scratch" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(scratch_);
        fs::create_directories(scratch_);
    }
    void TearDown() override { fs::remove_all(scratch_); }

    fs::path scratch_;
};

}  // namespace

TEST_F(AudioGenerator, RendersTheSameBytesEveryTime) {
    const audiogen::Asset* asset = audiogen::AssetCatalog::find("Skeleton_Dying_2.ogg");
    ASSERT_NE(asset, nullptr);
    const std::vector<unsigned char> first = audiogen::AssetCatalog::encode(*asset);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, audiogen::AssetCatalog::encode(*asset));
    EXPECT_TRUE(Decoded::fromBytes(first).ok);

    // Two runs of the program write exactly that file and nothing else, byte for byte the same.
    for (const char* dir : {"a", "b"}) {
        // Repeated --only options add up, and each takes a bare file name or the path below the
        // output directory.
        const RunResult run =
            runGenerator("--only Key_PicingUp.ogg --only audio/sounds/Skeleton_Dying_2.ogg --out '" +
                             (scratch_ / dir).string() + "'",
                         scratch_);
        ASSERT_EQ(run.status, 0) << run.err;
    }
    const fs::path key = "audio/sounds/Key_PicingUp.ogg";
    const fs::path skeleton = "audio/sounds/Skeleton_Dying_2.ogg";
    EXPECT_EQ(readBytes(scratch_ / "a" / key), readBytes(scratch_ / "b" / key));
    // Ties the program to the library: the file on disk must equal the bytes encoded in this
    // process.
    EXPECT_EQ(readBytes(scratch_ / "a" / skeleton), first);
    // Directories are not counted, and stderr.txt lies outside "a". The count also proves that
    // both files were written there.
    std::size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(scratch_ / "a")) {
        files += e.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(files, 2u);
}

TEST_F(AudioGenerator, BadOptionsGetOneClearMessageAndStatusTwo) {
    // A valid output option, so that in the cases using it the option added after it is the one
    // thing wrong.
    const std::string out = "--out '" + (scratch_ / "out").string() + "'";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "--out DIR is required"},
        {"--out", "--out: needs a value"},
        {"--out=", "--out: needs a directory"},
        {out + " --loud", "unknown option '--loud'"},
        {out + " --only", "--only: needs a value"},
        {out + " --only Kraken.ogg", "--only: no such sound or track: 'Kraken.ogg'"},
        {out + " --jobs 0", "--jobs: takes a whole number"},
        {out + " --jobs many", "--jobs: takes a whole number"},
        {out + " --list=yes", "--list takes no value"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args);
        const RunResult run = runGenerator(args, scratch_);
        EXPECT_EQ(run.status, 2);
        // The message may stand anywhere in the first line, so a prefix is allowed. Without a
        // newline, find gives npos and the whole text is taken.
        const std::string firstLine = run.err.substr(0, run.err.find('\n'));
        EXPECT_NE(firstLine.find(message), std::string::npos) << run.err;
    }
    // Several cases named a valid output directory, so its absence shows that options are refused
    // before anything is created.
    EXPECT_FALSE(fs::exists(scratch_ / "out"));

    // A directory that cannot be made is a failure to write, said as such.
    std::ofstream(scratch_ / "plain-file") << "x";
    // A regular file stands where a parent directory is needed, which fails whatever the user's
    // permissions. Status 1 keeps this apart from the 2 for bad options.
    const RunResult blocked = runGenerator(
        "--only Key_PicingUp.ogg --out '" + (scratch_ / "plain-file" / "out").string() + "'", scratch_);
    EXPECT_EQ(blocked.status, 1);
    EXPECT_NE(blocked.err.find("could not write audio/sounds/Key_PicingUp.ogg"), std::string::npos)
        << blocked.err;
}

TEST(Score, RefusesBarsThatDoNotAddUp) {
    struct Case {
        const char* text;
        bool ok;
    };
    // A note without a length counts as one eighth, so the first bar is 3 + 1 + 1 + 1 = 6. "D5:0
    // D5:6" also adds up to 6 and is refused for the zero length itself. A note needs a letter
    // from the scale and an octave, while the rest "r" has no octave.
    const std::vector<Case> cases = {
        {"D5:3 D5 E5 F#5 | A4:6", true},
        {"D5:3 D5 E5 | A4:6", false},         // a bar one eighth short
        {"D5:3 D5 E5 F#5 G5 | A4:6", false},  // one too long
        {"H4:6", false},
        {"D:6", false},
        {"D5:0 D5:6", false},
        {"r:6 | Bb3:2 C#4:4", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(audiogen::Score::melody(c.text, 6).has_value(), c.ok) << c.text;
    }
    // Up to two chords per bar, each slot 3 long, so Em in the second slot starts at 3. D7 may
    // stand alone in its bar and has four tones.
    const auto chords = audiogen::Score::chords("Am Em | D7", 2, 3);
    ASSERT_TRUE(chords.has_value());
    ASSERT_EQ(chords->size(), 3u);
    EXPECT_EQ((*chords)[1].start, 3);
    EXPECT_EQ((*chords)[2].tones.size(), 4u);
    // Three chords without a bar line are too many for two slots.
    EXPECT_FALSE(audiogen::Score::chords("Am Em D", 2, 3).has_value());
    EXPECT_FALSE(audiogen::Score::chords("Ax", 2, 3).has_value());
}

// Levels in and out of the workshop as files: what does not read is refused with its line and
// nothing in the workshop changes; exports take a safe name from the title and replace nothing; the
// wins and verdicts kept beside the levels follow each level's text.

#include <gtest/gtest.h>

#include "engine/FileUtils.h"
#include "workshop/WorkshopFolder.h"
#include "workshop/WorkshopSharing.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Returns raw bytes, so that equality means the same file. A missing file reads as empty, which
// then fails the comparison with the level source.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the next line reads it. An existing file is overwritten.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A writable folder of its own for each test, and a level source to work with.
class Sharing : public ::testing::Test {
  protected:
    // The writable path and the export folder are settings shared by the whole process, so each
    // test points both at its own folder before it touches the workshop.
    void SetUp() override {
        // The folder carries the name of the running test, which keeps one test's files out of
        // another's listing.
        root = fs::path(QUELVARO_BINARY_DIR) / "workshop_test" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what a run that broke off before TearDown may have left; old levels would shift
        // the numbers and counts the tests expect.
        fs::remove_all(root);
        fs::create_directories(root / "outside");
        engine::FileUtils::getInstance().setWritablePath((root / "writable").string());
        fs::create_directories(root / "writable");
        WorkshopSharing::setExportFolder((root / "outside").string());
        source = readFile(fs::path(LEVEL_SOURCES) / "level05.txt");
    }
    void TearDown() override { fs::remove_all(root); }

    // Every file of the workshop's folder with its bytes.
    std::vector<std::pair<std::string, std::string>> workshop() const {
        std::vector<std::pair<std::string, std::string>> out;
        // The iterator throws when the folder does not exist, so this is called only after a first
        // import has made it.
        for (const auto& e : fs::directory_iterator(root / "writable/Quelvaro/workshop")) {
            out.push_back({e.path().filename().string(), readFile(e.path())});
        }
        // A directory is listed in no particular order; sorting makes two listings comparable with
        // ==.
        std::sort(out.begin(), out.end());
        return out;
    }

    // Holds `outside`, where the player's files lie, and `writable`, where the workshop keeps its
    // own.
    fs::path root;
    std::string source;
};

}  // namespace

// One good import sets the baseline; after that each attempt must fail with its own message and
// leave the listing of the workshop exactly as it was.
TEST_F(Sharing, ImportsOnlyWhatReadsAndSaysWhyWithTheLine) {
    std::string name;
    std::string message;
    writeFile(root / "outside/good.txt", source);
    ASSERT_TRUE(WorkshopSharing::importFile((root / "outside/good.txt").string(), name, message)) << message;
    EXPECT_EQ(message, "Imported \"The guard\"");
    const auto before = workshop();
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].second, source) << "imported byte for byte";

    // The number has 20 digits and is beyond 64 bits. It must be refused as out of range, not
    // wrapped round to some small count.
    std::string huge = source;
    huge.replace(huge.find("gold: 1"), 7, "gold: 99999999999999999999");
    std::string refused = source;
    // One letter is swapped for another, so lines and columns stay put and the message can name
    // the exact cell: three '~' before it make x = 3.
    refused.replace(refused.find("~~~K"), 4, "~~~Q");
    std::string binary = source.substr(0, 200);
    // A single zero byte among 200 bytes of ordinary text is enough for the file to count as not
    // being text.
    binary[100] = '\0';
    struct Case {
        const char* file;
        std::string bytes;
        std::string message;  // as the player reads it
    };
    const std::vector<Case> cases = {
        {"truncated.txt", source.substr(0, source.find("~~~K")),
         "truncated.txt: line 51: the map has 5 rows"},
        {"binary.txt", binary, "binary.txt: not a level source (it is not text)"},
        {"refused.txt", refused, "refused.txt: line 57: unknown map character 'Q' at cell (3, 4)"},
        {"huge.txt", huge, "huge.txt: line 42: 'gold' takes one whole number of gold pieces, from 0 to 99"},
        {"large.txt", source + std::string(70 * 1024, '#'), "large.txt: too large to be a level source"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeFile(root / "outside" / c.file, c.bytes);
        EXPECT_FALSE(WorkshopSharing::importFile((root / "outside" / c.file).string(), name, message));
        // Only the beginning is compared, so the parser may add more after it.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
        EXPECT_EQ(workshop(), before);
    }
    // A folder and a missing file fail before any parsing. The messages name just the last part of
    // the path.
    EXPECT_FALSE(WorkshopSharing::importFile((root / "outside").string(), name, message));
    EXPECT_EQ(message, "outside: not a file");
    EXPECT_FALSE(WorkshopSharing::importFile((root / "outside/none.txt").string(), name, message));
    EXPECT_EQ(message, "none.txt: cannot be read");
    EXPECT_EQ(workshop(), before);
}

// Runs of characters outside plain letters and digits become one '-', with none kept at either
// end; a title with nothing left becomes 'level'. The 'ö' of 'Höhle' gives a single '-' too. The
// long title would make 51 characters and is cut to 48 before '.txt'.
TEST_F(Sharing, ExportsUnderASafeNameAndReplacesNothing) {
    const struct {
        const char* title;
        const char* file;
    } names[] = {
        {"The guard", "The-guard.txt"},
        {"../../etc/passwd", "etc-passwd.txt"},
        {"  ~/.bashrc; rm -rf *", "bashrc-rm-rf.txt"},
        {"###", "level.txt"},
        {"", "level.txt"},
        {"Höhle", "H-hle.txt"},
        {"A very long title that goes on and on and on and on",
         "A-very-long-title-that-goes-on-and-on-and-on-and.txt"},
    };
    for (const auto& n : names) {
        EXPECT_EQ(WorkshopSharing::fileNameFor(n.title), n.file) << n.title;
    }
    std::string written;
    std::string message;
    // An empty first argument means that the player named no file: the name then comes from the
    // title, and the file goes to the export folder.
    ASSERT_TRUE(WorkshopSharing::exportLevel("", "The guard", source, written, message)) << message;
    EXPECT_EQ(written, (root / "outside/The-guard.txt").string());
    EXPECT_EQ(readFile(written), source);
    ASSERT_TRUE(WorkshopSharing::exportLevel("", "The guard", source, written, message));
    EXPECT_EQ(written, (root / "outside/The-guard-2.txt").string()) << "beside the first, not over it";
    // A file the player names is made, never replaced.
    writeFile(root / "outside/mine.txt", "keep me");
    // A bare name is taken relative to the export folder. Unlike a name made from the title, it
    // gets no number when it is taken: the export is refused.
    EXPECT_FALSE(WorkshopSharing::exportLevel("mine.txt", "The guard", source, written, message));
    EXPECT_EQ(message, "mine.txt is there already: name another file");
    EXPECT_EQ(readFile(root / "outside/mine.txt"), "keep me");
    ASSERT_TRUE(
        WorkshopSharing::exportLevel((root / "outside/sub.txt").string(), "x", source, written, message));
    EXPECT_EQ(readFile(root / "outside/sub.txt"), source);
    // The folders on the way do not exist, so the export fails.
    EXPECT_FALSE(WorkshopSharing::exportLevel("no/such/folder/a.txt", "x", source, written, message));
}

TEST_F(Sharing, KeepsWinsAndVerdictsOfTheLevelAsItIs) {
    // Asking for a name reserves nothing; only after the save does the next one move on to 0002.
    const std::string name = WorkshopFolder::newName();
    EXPECT_EQ(name, "level-0001.txt");
    ASSERT_TRUE(WorkshopFolder::save(name, source));
    EXPECT_EQ(WorkshopFolder::newName(), "level-0002.txt");
    // -1 stands for a level not won, which keeps it apart from a win with 0 stars.
    EXPECT_EQ(WorkshopFolder::starsOf(name, source), -1);
    WorkshopFolder::recordWin(name, source, 2);
    WorkshopFolder::recordWin(name, source, 1);
    EXPECT_EQ(WorkshopFolder::starsOf(name, source), 2) << "the best win stays";
    // A win belongs to the name and the exact text together: one more line end and it no longer
    // counts. The verdict further down follows the same rule with one more space.
    EXPECT_EQ(WorkshopFolder::starsOf(name, source + "\n"), -1) << "a changed level has to be won again";
    levels::LevelVerdict verdict;
    verdict.solvable = true;
    verdict.minUnits = 1;
    verdict.solution = {{true, 4, 7}};
    WorkshopFolder::keepVerdict(name, source, verdict);
    const auto kept = WorkshopFolder::verdictOf(name, source);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->minUnits, 1);
    ASSERT_EQ(kept->solution.size(), 1u);
    EXPECT_EQ(kept->solution[0].x, 4);
    EXPECT_FALSE(WorkshopFolder::verdictOf(name, source + " ").has_value());
    // Names that lead out of the folder are no names of it.
    EXPECT_FALSE(WorkshopFolder::save("../escape.txt", source));
    EXPECT_FALSE(WorkshopFolder::read("../../etc/passwd").has_value());
    // From the workshop folder, '../escape.txt' would land exactly here, so this checks the disk
    // and not just the returned value.
    EXPECT_FALSE(fs::exists(root / "writable/Quelvaro/escape.txt"));
    ASSERT_TRUE(WorkshopFolder::remove(name));
    EXPECT_EQ(WorkshopFolder::starsOf(name, source), -1) << "its win goes with it";
    // A damaged wins file is read as no wins, and mended by the next win.
    writeFile(root / "writable/Quelvaro/workshop/wins.xml", "<Wins><Level file=");
    // The text breaks off inside a tag and is no complete XML. Reading it must neither throw nor
    // invent a win.
    EXPECT_EQ(WorkshopFolder::starsOf(name, source), -1);
    WorkshopFolder::recordWin(name, source, 3);
    EXPECT_EQ(WorkshopFolder::starsOf(name, source), 3);
}

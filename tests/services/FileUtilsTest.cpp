#include "TempDirectory.h"

#include <engine/FileUtils.h>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

using engine::FileUtils;

namespace {

// Saves only the search paths. A test that changes other state of the singleton must restore it
// itself.
class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override { saved_ = files().getSearchPaths(); }
    void TearDown() override { files().setSearchPaths(saved_); }

    static FileUtils& files() { return FileUtils::getInstance(); }

    std::vector<std::string> saved_;
};

TEST_F(FileUtilsTest, FirstSearchDirectoryHoldingTheFileWins) {
    TempDirectory first;
    TempDirectory second;
    first.write("Levels/shared.xml", "from first");
    second.write("Levels/shared.xml", "from second");
    second.write("Levels/onlySecond.xml", "only");
    second.write("Levels/dir/inside", "x");

    // Without the trailing '/': the search path adds it.
    const std::string firstDir = first.path().substr(0, first.path().size() - 1);
    files().setSearchPaths({firstDir, second.path()});
    // The added '/' matters because names are joined straight onto the directory: without it,
    // "Levels/shared.xml" would run into the directory's own name.
    EXPECT_EQ(files().getSearchPaths(), (std::vector<std::string>{first.path(), second.path()}));

    EXPECT_EQ(files().fullPathForFilename("Levels/shared.xml"), first.path() + "Levels/shared.xml");
    EXPECT_EQ(files().getStringFromFile("Levels/shared.xml"), "from first");
    EXPECT_EQ(files().fullPathForFilename("Levels/onlySecond.xml"), second.path() + "Levels/onlySecond.xml");

    // A directory is not a file, and a missing name gives empty answers everywhere.
    for (const std::string name : {"Levels/missing.xml", "Levels/dir", "", "Levels"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files().fullPathForFilename(name), "");
        EXPECT_FALSE(files().isFileExist(name));
        EXPECT_FALSE(files().getFileData(name).has_value());
        EXPECT_FALSE(files().getStringFromFile(name).has_value());
    }

    // With true the directory goes to the front and wins over `first`, even though it is already
    // in the list; without it, the directory goes to the end.
    files().addSearchPath(second.path(), true);
    EXPECT_EQ(files().getStringFromFile("Levels/shared.xml"), "from second");
    files().addSearchPath(first.path());
    EXPECT_EQ(files().getSearchPaths().back(), first.path());
}

TEST_F(FileUtilsTest, AbsoluteNamesAreTakenAsTheyAreAndReadInBinary) {
    TempDirectory elsewhere;
    files().setSearchPaths({});
    // The length is given because the bytes begin with a zero, where a plain literal would stop: 5
    // control bytes plus "end" make 8. The literal is split because the 'e' would otherwise be
    // read as part of the hex escape.
    const std::string bytes(
        "\x00\xff\r\n\x1a"
        "end",
        8);
    const std::string path = elsewhere.write("data.bin", bytes);
    const std::string empty = elsewhere.write("empty.bin", "");

    EXPECT_EQ(files().fullPathForFilename(path), path);
    const auto data = files().getFileData(path);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(std::string(data->begin(), data->end()), bytes);

    // An empty file gives a value with no bytes, unlike a missing one, which gives no value at
    // all.
    const auto none = files().getFileData(empty);
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());

    EXPECT_EQ(files().fullPathForFilename(elsewhere.path() + "nothing.bin"), "");
    EXPECT_FALSE(files().getFileData(elsewhere.path() + "nothing.bin").has_value());
}

TEST_F(FileUtilsTest, WritablePathAlwaysEndsWithOneSlash) {
    const std::string saved = files().getWritablePath();
    EXPECT_EQ(saved.back(), '/');
    files().setWritablePath("/var/data/quelvaro");
    EXPECT_EQ(files().getWritablePath(), "/var/data/quelvaro/");
    files().setWritablePath("/var/data/quelvaro/");
    EXPECT_EQ(files().getWritablePath(), "/var/data/quelvaro/");
    files().setWritablePath(saved);
}

TEST_F(FileUtilsTest, DirectoriesAndPlainWrites) {
    TempDirectory root;
    const std::string regular = root.write("regular", "r");

    EXPECT_TRUE(files().createDirectory(root.path() + "Quelvaro", 0777));
    EXPECT_TRUE(files().createDirectory(root.path() + "Quelvaro", 0777));  // already there: no error
    // An existing path counts as success only if it is a directory.
    EXPECT_FALSE(files().createDirectory(regular, 0777));
    EXPECT_FALSE(files().createDirectory(regular + "/below", 0777));
    // Only the last part of a path is created; missing parents make the call fail.
    EXPECT_FALSE(files().createDirectory(root.path() + "no/parents", 0777));

    EXPECT_TRUE(files().canOpenForReading(regular));
    EXPECT_FALSE(files().canOpenForReading(root.path() + "missing"));
    // On Linux a directory can be opened read-only, so a successful open alone would not be enough
    // for this answer.
    EXPECT_FALSE(files().canOpenForReading(root.path() + "Quelvaro"));

    const std::string target = root.path() + "Quelvaro/out.xml";
    EXPECT_TRUE(files().writeFile(target, "a longer first text", 19));
    // Shorter than the 19 bytes before it, so leftovers of the old text would show if the file
    // were not truncated.
    EXPECT_TRUE(files().writeFile(target, "short", 5));
    EXPECT_EQ(TempDirectory::read(target), "short");
    EXPECT_FALSE(files().writeFile(regular + "/below.xml", "x", 1));
}

TEST_F(FileUtilsTest, AtomicWriteReplacesContentAndKeepsPermissions) {
    TempDirectory root;
    const std::string target = root.write("progress.xml", "old");
    // 0600 differs from what a newly created file usually gets, so the check below notices a
    // replacement that did not take over the old mode.
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);

    ASSERT_TRUE(files().writeFileAtomically(target, "new content"));
    EXPECT_EQ(TempDirectory::read(target), "new content");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The mask removes the file type bits and leaves the permissions.
    EXPECT_EQ(info.st_mode & 07777, 0600u);

    ASSERT_TRUE(files().writeFileAtomically(root.path() + "fresh.xml", ""));
    EXPECT_EQ(TempDirectory::read(root.path() + "fresh.xml"), "");
    // The exact listing also proves that no temporary file stays behind after a success.
    EXPECT_EQ(root.list(), (std::vector<std::string>{"fresh.xml", "progress.xml"}));
}

// A player who keeps the progress file elsewhere (a synced folder) and links it into place: each save
// replaces the link's target in the target's own folder, and the link stays a link. A save once put a
// regular file in place of the link, and the target kept the old state.
TEST_F(FileUtilsTest, AtomicWriteThroughASymbolicLinkReplacesItsTargetAndKeepsTheLink) {
    TempDirectory root;
    const std::string target = root.write("elsewhere/progress.xml", "old");
    std::filesystem::create_directories(root.path() + "game");
    const std::string first = root.path() + "game/first.xml";
    const std::string link = root.path() + "game/progress.xml";
    // A chain of two links, relative and absolute.
    ASSERT_EQ(::symlink(target.c_str(), first.c_str()), 0);
    ASSERT_EQ(::symlink("first.xml", link.c_str()), 0);

    ASSERT_TRUE(files().writeFileAtomically(link, "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::is_symlink(first));
    EXPECT_EQ(TempDirectory::read(target), "new");
    EXPECT_EQ(root.list("elsewhere"), std::vector<std::string>{"progress.xml"});
    EXPECT_EQ(root.list("game"), (std::vector<std::string>{"first.xml", "progress.xml"}));

    // What a save cut short leaves lies beside the target, and is found from the link.
    root.write("elsewhere/.progress.xml.Ab12Cd", "torn");
    EXPECT_EQ(files().removeAtomicWriteLeftovers(link), 1);
    EXPECT_EQ(root.list("elsewhere"), std::vector<std::string>{"progress.xml"});

    // A link that leads nowhere is never replaced by a file.
    const std::string dangling = root.path() + "game/dangling.xml";
    ASSERT_EQ(::symlink("missing.xml", dangling.c_str()), 0);
    EXPECT_FALSE(files().writeFileAtomically(dangling, "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(dangling));
    EXPECT_FALSE(std::filesystem::exists(root.path() + "game/missing.xml"));
}

// A start killed between making its write probe and taking it away leaves the probe; the next start's
// check of the folder takes it away, and leaves what is not a probe.
TEST_F(FileUtilsTest, TheWriteProbeOfAKilledStartIsRemovedByTheNextCheck) {
    TempDirectory root;
    root.write("Levels/.write-probe.Zq09aB", "q");
    root.write("Levels/.write-probe.notmine", "q");
    root.write("Levels/LevelsOptions.xml", "kept");
    ASSERT_TRUE(files().prepareWritableDirectory(root.path() + "Levels"));
    EXPECT_EQ(root.list("Levels"), (std::vector<std::string>{".write-probe.notmine", "LevelsOptions.xml"}));
}

// Caps the size of files this process may write, the way a full disk would stop a write half-way.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process; when it is ignored, a write beyond the limit fails
        // with an error that the code under test can handle.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        // Only the soft limit is lowered. The hard limit stays, so that an unprivileged process
        // can raise the soft one again in the destructor.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(FileUtilsTest, FailedAtomicWriteLeavesTheOldFileAndNoTemporary) {
    struct Case {
        const char* what;
        const char* existing;  // holds "old" before the write and must still hold it afterwards
        const char* target;
        bool diskFull;
    };
    // The failures come at different points: no file can be created below a regular file, a file
    // cannot replace a directory, and 256 KiB do not fit under a limit of 4096 bytes.
    const Case cases[] = {
        {"parent is a regular file", "Levels", "Levels/LevelsOptions.xml", false},
        {"target is a directory", "LevelsOptions.xml/keep", "LevelsOptions.xml", false},
        {"the data cannot all be written", "LevelsOptions.xml", "LevelsOptions.xml", true},
    };
    const std::string big(256 * 1024, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory root;
        root.write(c.existing, "old");
        const std::vector<std::string> before = root.list();
        bool written = true;
        if (c.diskFull) {
            // The limit applies to the whole process, so it lives just for this block and is
            // lifted before the checks below can write any output.
            FileSizeLimit limit(4096);
            written = files().writeFileAtomically(root.path() + c.target, big);
        } else {
            written = files().writeFileAtomically(root.path() + c.target, "new");
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(TempDirectory::read(root.path() + c.existing), "old");
        // An equal listing means that no temporary file was left and nothing was removed.
        EXPECT_EQ(root.list(), before);
    }
}

}  // namespace

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The engine's one door to the file system: read-only resources found through a search path, and a
// writable directory for whatever the game keeps between runs. Nothing here throws; a missing or
// unreadable file is answered with an empty result.
class FileUtils {
  public:
    static FileUtils& getInstance();

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // Directories are searched in order and the first that holds the file wins. Relative directories
    // are made absolute against the working directory at the time they are set.
    void setSearchPaths(std::vector<std::string> directories);
    void addSearchPath(const std::string& directory, bool front = false);
    const std::vector<std::string>& getSearchPaths() const;

    // Absolute path of an existing regular file ("" when none); an absolute name is taken as it is.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // The whole file, binary; std::nullopt when missing or unreadable (an empty file gives an empty buffer).
    std::optional<std::vector<unsigned char>> getFileData(const std::string& name) const;
    std::optional<std::string> getStringFromFile(const std::string& name) const;

    // Always absolute and with a trailing '/'; the launcher sets it at start-up (default: the working
    // directory).
    void setWritablePath(const std::string& directory);
    const std::string& getWritablePath() const;

    // True when the directory exists afterwards; an existing one is no error. Parents are not created.
    bool createDirectory(const std::string& path, unsigned mode);
    // Creates the directory (with its parents) when missing and proves that a file can be made in
    // it. False when it is not a directory or nothing can be written there (read-only, no room).
    // The probe a killed process left there is removed.
    bool prepareWritableDirectory(const std::string& path);
    // Something is there under that name, whatever it is: a file, a directory, a broken link.
    bool pathExists(const std::string& path) const;
    // A directory (or a link to one).
    bool isDirectory(const std::string& path) const;
    // A regular file that this process may read.
    bool canOpenForReading(const std::string& path) const;
    // The size of a regular file in bytes; std::nullopt for anything else.
    std::optional<std::uint64_t> regularFileSize(const std::string& path) const;
    // Truncating write; false on any failure (the file may then be incomplete).
    bool writeFile(const std::string& path, const void* data, std::size_t size);
    // Writes a temporary file beside the target, syncs it and renames it over the target, so a crash or
    // a full disk never leaves a torn or empty file behind. False, with the old file untouched and no
    // temporary left over, on any failure. A target that is a symbolic link is saved through: the
    // file it leads to is replaced in its own folder and the link stays; a link that leads nowhere
    // is left alone (false).
    bool writeFileAtomically(const std::string& path, const std::string& data);
    // The names of the regular files of a directory that end in `suffix`, hidden ones (".name") left
    // out, sorted; empty when it cannot be read.
    std::vector<std::string> listFiles(const std::string& directory, const std::string& suffix) const;
    // Removes a file (not a directory); false when nothing was removed.
    bool removeFile(const std::string& path);
    // A regular file of at most `limit` bytes, read whole. A file that is larger, or not a regular
    // file (a directory, a device, a FIFO, which is never waited on), or unreadable, gives nullopt
    // and says which in `why`: "too large", "not a file" or "cannot be read".
    std::optional<std::string> readFileUpTo(const std::string& path, std::size_t limit,
                                            std::string& why) const;
    // Deletes the temporary files that writeFileAtomically leaves beside the target when the process
    // is killed in the middle of a write; returns how many were removed.
    int removeAtomicWriteLeftovers(const std::string& path);

  private:
    FileUtils();

    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace engine

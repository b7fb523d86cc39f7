#include "engine/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <utility>

namespace engine {

namespace {

// Relative directories are pinned to the working directory of the moment, so a later chdir cannot
// change which files the game sees; the trailing '/' lets names be appended as they are.
std::string normalizeDirectory(const std::string& directory) {
    // An empty directory means the current one. With /game as working directory, "res" becomes
    // "/game/res/". If the lookup fails, the text is kept as given, and "./" stands in for an
    // empty one.
    std::error_code error;
    std::filesystem::path path = directory.empty() ? std::filesystem::current_path(error)
                                                   : std::filesystem::absolute(directory, error);
    std::string result = error ? directory : path.string();
    if (result.empty()) {
        return std::string("./");
    }
    if (result.back() != '/') {
        result.push_back('/');
    }
    return result;
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool writeAll(int fd, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    // write may accept only part of the data, so the loop moves on by what was taken. A size of
    // zero succeeds without a call.
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            // A signal arrived before anything was written; the same bytes are tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // No progress and no error: giving up here keeps the loop from spinning forever.
        if (written == 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Closing can report a deferred write error (NFS, quota), so its result counts as much as write's.
bool closeChecked(int fd) {
    return ::close(fd) == 0;
}

// The file a save replaces: the path itself, or, when it is a symbolic link, the file the link ends
// at, so that the link stays a link and its target is what changes. Empty when the link leads
// nowhere (dangling or a loop): nothing is replaced then.
std::string fileToReplace(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return path;
    }
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return {};
    }
    std::string target(resolved);
    std::free(resolved);
    return target;
}

std::optional<std::vector<unsigned char>> readWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::optional<std::vector<unsigned char>> result;
    // Growing the buffer can throw, and the descriptor must still be closed below, so memory
    // exhaustion is turned into an empty result.
    try {
        struct stat info {};
        // Checked on the open descriptor rather than the path, so the file tested is the one that
        // is read.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
            std::vector<unsigned char> bytes;
            // The size is only a hint: the file may change while it is read, so read until the end.
            bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
            std::size_t used = 0;
            bool failed = false;
            for (;;) {
                // A full buffer must grow first, since a read of zero bytes returns 0 and would
                // look like the end. The spare byte added above avoids that for an unchanged file:
                // 10 bytes get a buffer of 11, and the second read finds the end without growing.
                if (used == bytes.size()) {
                    bytes.resize(bytes.size() * 2);
                }
                const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
                if (got < 0) {
                    if (errno == EINTR) {
                        continue;
                    }
                    failed = true;
                    break;
                }
                if (got == 0) {
                    break;
                }
                used += static_cast<std::size_t>(got);
            }
            if (!failed) {
                // Cuts off the unused tail, so the caller sees exactly the bytes read; an empty
                // file gives an empty vector, not nullopt.
                bytes.resize(used);
                result = std::move(bytes);
            }
        }
    } catch (const std::bad_alloc&) {
        result.reset();
    }
    ::close(fd);
    return result;
}

// The temporary files writeFileAtomically leaves beside `path` when the process is killed in the
// middle of a write.
int removeLeftoversBeside(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.empty()) {
        return 0;
    }
    // The names writeFileAtomically makes: "." + base + "." + six letters or digits from mkostemp.
    const std::string prefix = "." + base + ".";
    auto isLeftover = [&prefix](const std::string& name) {
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) {
            return false;
        }
        return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                           [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    };
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) {
        return 0;
    }
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(dir)) {
        if (isLeftover(entry->d_name)) {
            found.emplace_back(entry->d_name);
        }
    }
    ::closedir(dir);
    int removed = 0;
    for (const std::string& name : found) {
        const std::string full = (directory.back() == '/' ? directory : directory + "/") + name;
        struct stat info {};
        if (::lstat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(full.c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

// Until setWritablePath is called, files go to the working directory at the time of the first
// getInstance call.
FileUtils::FileUtils() : writablePath_(normalizeDirectory("")) {}

void FileUtils::setSearchPaths(std::vector<std::string> directories) {
    for (std::string& directory : directories) {
        directory = normalizeDirectory(directory);
    }
    searchPaths_ = std::move(directories);
}

void FileUtils::addSearchPath(const std::string& directory, bool front) {
    std::string normalized = normalizeDirectory(directory);
    // Earlier directories win, so one added at the front hides files of the same name in the
    // others.
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), std::move(normalized));
    } else {
        searchPaths_.push_back(std::move(normalized));
    }
}

const std::vector<std::string>& FileUtils::getSearchPaths() const {
    return searchPaths_;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) {
        return {};
    }
    // An absolute path bypasses the search list. Relative names are looked up only in that list,
    // so with no search paths they are not found.
    if (name.front() == '/') {
        return isRegularFile(name) ? name : std::string();
    }
    for (const std::string& directory : searchPaths_) {
        std::string candidate = directory + name;
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

std::optional<std::vector<unsigned char>> FileUtils::getFileData(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) {
        return std::nullopt;
    }
    return readWholeFile(path);
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    std::optional<std::vector<unsigned char>> data = getFileData(name);
    if (!data) {
        return std::nullopt;
    }
    return std::string(data->begin(), data->end());
}

void FileUtils::setWritablePath(const std::string& directory) {
    writablePath_ = normalizeDirectory(directory);
}

const std::string& FileUtils::getWritablePath() const {
    return writablePath_;
}

bool FileUtils::createDirectory(const std::string& path, unsigned mode) {
    if (path.empty()) {
        return false;
    }
    // Makes one level only, so the parent must exist; the process umask can narrow the mode.
    if (::mkdir(path.c_str(), static_cast<mode_t>(mode)) == 0) {
        return true;
    }
    // EEXIST is also reported when a plain file has the name, hence the second check. errno is
    // read first, before stat can overwrite it.
    return errno == EEXIST && isDirectory(path);
}

bool FileUtils::prepareWritableDirectory(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (!isDirectory(path)) {
        return false;
    }
    // Permissions alone do not tell (a read-only mount, a full disk, root's own rules): make a
    // file, write to it, and take it away again.
    const std::string folder = path + (path.back() == '/' ? "" : "/");
    std::string probe = folder + ".write-probe.XXXXXX";
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool written = writeAll(fd, "q", 1);
    const bool closed = closeChecked(fd);
    ::unlink(probe.c_str());
    // A start killed between making its probe and taking it away left it behind; it is named as a
    // save's temporary file of "write-probe" would be.
    removeLeftoversBeside(folder + "write-probe");
    return written && closed;
}

bool FileUtils::pathExists(const std::string& path) const {
    struct stat info {};
    // lstat does not follow links, so a symbolic link counts as existing even if its target is
    // gone.
    return !path.empty() && ::lstat(path.c_str(), &info) == 0;
}

std::optional<std::uint64_t> FileUtils::regularFileSize(const std::string& path) const {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info.st_size);
}

bool FileUtils::isDirectory(const std::string& path) const {
    return ::engine::isDirectory(path);
}

bool FileUtils::canOpenForReading(const std::string& path) const {
    // Non-blocking so that a FIFO in the way cannot hang the start-up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    // A directory can be opened for reading too, so the type is checked as well.
    const bool readable = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return readable;
}

bool FileUtils::writeFile(const std::string& path, const void* data, std::size_t size) {
    // The old content is gone once this succeeds, so a failed write leaves a partial file. Use
    // writeFileAtomically where the previous version must survive.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    const bool written = writeAll(fd, data, size);
    const bool closed = closeChecked(fd);
    return written && closed;
}

bool FileUtils::writeFileAtomically(const std::string& requested, const std::string& data) {
    if (requested.empty() || requested.back() == '/') {
        return false;
    }
    const std::string path = fileToReplace(requested);
    if (path.empty()) {
        return false;
    }
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);

    // A hidden name in the same directory: rename() is only atomic within one file system.
    std::string temporary = directory + "." + base + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }

    // Replacing a file keeps its permissions; a new one gets the usual rw-r--r--.
    mode_t mode = 0644;
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        mode = old.st_mode & 07777;
    }

    bool ok = writeAll(fd, data.data(), data.size());
    ok = ok && ::fchmod(fd, mode) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = closeChecked(fd) && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }

    // Make the rename itself durable; the new content is in place either way, so errors are ignored.
    const int directoryFd =
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directoryFd >= 0) {
        ::fsync(directoryFd);
        ::close(directoryFd);
    }
    return true;
}

int FileUtils::removeAtomicWriteLeftovers(const std::string& path) {
    // A save through a link leaves its temporary beside the link's target (before saves went
    // through links, beside the link).
    const std::string target = fileToReplace(path);
    return removeLeftoversBeside(path) +
           (target.empty() || target == path ? 0 : removeLeftoversBeside(target));
}

std::vector<std::string> FileUtils::listFiles(const std::string& directory, const std::string& suffix) const {
    std::vector<std::string> names;
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) {
        return names;
    }
    const std::string folder = directory + (directory.empty() || directory.back() == '/' ? "" : "/");
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.empty() || name[0] == '.' || name.size() < suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        if (isRegularFile(folder + name)) {
            names.push_back(name);
        }
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

bool FileUtils::removeFile(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
        return false;
    }
    return ::unlink(path.c_str()) == 0;
}

std::optional<std::string> FileUtils::readFileUpTo(const std::string& path, std::size_t limit,
                                                   std::string& why) const {
    why.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = isDirectory(path) ? "not a file" : "cannot be read";
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        why = "not a file";
        return std::nullopt;
    }
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            why = "cannot be read";
            break;
        }
        if (got == 0) {
            break;
        }
        if (bytes.size() + static_cast<std::size_t>(got) > limit) {
            why = "too large";
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (!why.empty()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine

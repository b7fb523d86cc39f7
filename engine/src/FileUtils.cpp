#include "engine/FileUtils.h"
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
namespace engine {
FileUtils& FileUtils::getInstance() {
    static FileUtils f;
    return f;
}
void FileUtils::setSearchPaths(std::vector<std::string> d) {
    paths_ = std::move(d);
}
void FileUtils::addSearchPath(const std::string& d, bool front) {
    if (front)
        paths_.insert(paths_.begin(), d);
    else
        paths_.push_back(d);
}
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    std::error_code ec;
    if (!name.empty() && name[0] == '/')
        return std::filesystem::is_regular_file(name, ec) ? name : "";
    for (const auto& d : paths_) {
        std::string p = d + "/" + name;
        if (std::filesystem::is_regular_file(p, ec))
            return p;
    }
    return "";
}
std::optional<std::vector<unsigned char>> FileUtils::getFileData(const std::string& name) const {
    std::string p = fullPathForFilename(name);
    if (p.empty())
        return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    auto d = getFileData(name);
    if (!d)
        return std::nullopt;
    return std::string(d->begin(), d->end());
}
void FileUtils::setWritablePath(const std::string& d) {
    writable_ = d;
    if (!writable_.empty() && writable_.back() != '/')
        writable_ += '/';
}
bool FileUtils::createDirectory(const std::string& path, unsigned mode) {
    ::mkdir(path.c_str(), mode);
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}
bool FileUtils::canOpenForReading(const std::string& path) const {
    std::ifstream in(path);
    return bool(in);
}
bool FileUtils::writeFile(const std::string& path, const void* data, std::size_t size) {
    std::ofstream o(path, std::ios::binary | std::ios::trunc);
    if (!o)
        return false;
    o.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return bool(o);
}
bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data) {
    std::string tmp = path + ".tmp";
    if (!writeFile(tmp, data.data(), data.size()))
        return false;
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}
}  // namespace engine

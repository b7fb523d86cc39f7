#pragma once
#include <optional>
#include <string>
#include <vector>
namespace engine {
class FileUtils {
  public:
    static FileUtils& getInstance();
    void setSearchPaths(std::vector<std::string> directories);
    void addSearchPath(const std::string& directory, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return paths_; }
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
    std::optional<std::vector<unsigned char>> getFileData(const std::string& name) const;
    std::optional<std::string> getStringFromFile(const std::string& name) const;
    void setWritablePath(const std::string& directory);
    const std::string& getWritablePath() const { return writable_; }
    bool createDirectory(const std::string& path, unsigned mode);
    bool canOpenForReading(const std::string& path) const;
    bool writeFile(const std::string& path, const void* data, std::size_t size);
    bool writeFileAtomically(const std::string& path, const std::string& data);

  private:
    std::vector<std::string> paths_;
    std::string writable_;
};
}  // namespace engine

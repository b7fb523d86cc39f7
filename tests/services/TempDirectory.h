#pragma once

#include <string>
#include <vector>

// A fresh directory under the system's temporary directory, removed with everything in it.
class TempDirectory {
  public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    // With a trailing '/'.
    const std::string& path() const { return path_; }
    // Writes a file below the directory (parents created) and returns its absolute path.
    std::string write(const std::string& relativeName, const std::string& content) const;
    // The names in a directory below this one ("" for itself), sorted; hidden ones included.
    std::vector<std::string> list(const std::string& relativeDirectory = "") const;
    // The whole content of any file ("" when it cannot be read).
    static std::string read(const std::string& path);

  private:
    std::string path_;
};

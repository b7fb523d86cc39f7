/*
 * Gives a test a uniquely named directory and helpers to fill, list and read it. The constructor
 * makes the directory and keeps its path, which write and list resolve their relative names
 * against; the destructor removes the tree.
 */
#include "TempDirectory.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempDirectory::TempDirectory() {
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and pattern then
    // holds the real name.
    std::string pattern = (fs::temp_directory_path() / "quelvaro-services-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern + "/";
}

TempDirectory::~TempDirectory() {
    std::error_code error;
    // Tests may have taken permissions away; give them back so everything can be removed.
    for (auto it = fs::recursive_directory_iterator(path_, error); !error && it != fs::end(it);
         it.increment(error)) {
        // This has to come before the increment, which is what opens a subdirectory: one without
        // read permission could not be entered otherwise.
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::remove_all(path_, error);
}

std::string TempDirectory::write(const std::string& relativeName, const std::string& content) const {
    const fs::path full = fs::path(path_) / relativeName;
    fs::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return full.string();
}

std::vector<std::string> TempDirectory::list(const std::string& relativeDirectory) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(path_) / relativeDirectory)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no specified order, so sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::string TempDirectory::read(const std::string& path) {
    std::string content;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            content.append(buffer, got);
        }
        std::fclose(file);
    }
    return content;
}

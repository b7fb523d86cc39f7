/*
 * Loads a folder of text sources into levels_ and saves what was loaded as XML. Loading collects
 * problems from every file instead of stopping at the first, and the check across levels runs only
 * when that list is still empty. The writing methods read levels_ without consulting problems_, so
 * callers must have seen load succeed first.
 */
#include "LevelConverter.h"

#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "levelsource/LevelSourceParser.h"
#include "levelsource/LevelXmlWriter.h"
#include "levelsource/WorldChecker.h"

namespace fs = std::filesystem;

namespace levels {

// Looks at the folder itself, not at subfolders. Directory order is unspecified, hence the sort,
// which compares names as text: "10.txt" comes before "2.txt", so numbered names need leading
// zeros to keep level order.
std::vector<fs::path> LevelConverter::sourceFiles(const fs::path& sourceDir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(sourceDir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".txt") {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    return files;
}

// Clears the earlier results first, so a converter can load again without mixing two folders.
bool LevelConverter::load(const fs::path& sourceDir) {
    levels_.clear();
    problems_.clear();
    std::error_code ec;
    if (!fs::is_directory(sourceDir, ec)) {
        problems_.push_back({sourceDir.string(), 0, "not a folder of level sources"});
        return false;
    }
    const std::vector<fs::path> files = sourceFiles(sourceDir);
    if (files.empty()) {
        problems_.push_back({sourceDir.string(), 0, "holds no level sources (*.txt)"});
        return false;
    }
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // A file that did not open leaves the stream failed. An empty file does not, and goes to
        // the parser as empty text.
        if (!in) {
            problems_.push_back({file.string(), 0, "cannot be read"});
            continue;
        }
        LevelSource level;
        if (LevelSourceParser(file.string(), problems_).parse(text.str(), level)) {
            // A refused source is left out, so after a failure the indices in levels_ may no
            // longer match the file order.
            levels_.push_back(std::move(level));
        }
    }
    // Links between levels only mean something once every level reads well on its own.
    if (problems_.empty()) {
        WorldChecker::check(levels_, problems_);
    }
    return problems_.empty();
}

// The two files are saved one after the other; if the second fails, the first stays on disk.
LevelConverter::Status LevelConverter::write(const fs::path& outDir, std::string& error) const {
    const fs::path dir = outDir / "Levels";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = dir.string() + ": " + ec.message();
        return kWriteFailed;
    }
    pugi::xml_document doc;
    LevelXmlWriter::writeLevels(levels_, doc);
    if (!doc.save_file((dir / "Levels.xml").c_str(), "\t")) {
        error = (dir / "Levels.xml").string() + ": cannot be written";
        return kWriteFailed;
    }
    LevelXmlWriter::writeProgress(levels_, doc);
    if (!doc.save_file((dir / "LevelsOptions.xml").c_str(), "\t")) {
        error = (dir / "LevelsOptions.xml").string() + ": cannot be written";
        return kWriteFailed;
    }
    return kOk;
}

LevelConverter::Status LevelConverter::writeHints(const fs::path& file, std::string& error) const {
    std::error_code ec;
    // A bare name such as "hints.xml" has no parent path, so there is no folder to make and ec
    // stays clear.
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
    }
    pugi::xml_document doc;
    LevelXmlWriter::writeHints(levels_, doc);
    // Testing ec first skips the save when the folder could not be made; both failures share one
    // message.
    if (ec || !doc.save_file(file.c_str(), "\t")) {
        error = file.string() + ": cannot be written";
        return kWriteFailed;
    }
    return kOk;
}

}  // namespace levels

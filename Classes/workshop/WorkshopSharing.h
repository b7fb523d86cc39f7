#pragma once

#include <string>

// Levels going in and out of the workshop as files: a level source read from anywhere (Import, a file
// dropped on the window, `quelvaro --import FILE`) becomes a new level of the workshop only when it
// reads whole, and a level is exported as its source file. Nothing in the workshop changes when a
// file does not read: the message says why, with the line, as the converter says it.
class WorkshopSharing {
  public:
    // Imports the file; true and the new level's name in `name`, or false and the message.
    static bool importFile(const std::string& path, std::string& name, std::string& message);
    // Writes the level's source to `target`: a file to make, or a folder to make it in under the
    // title's name (with an empty target, the export folder). An existing file is never replaced.
    // True and the file written in `written`, or false and the message.
    static bool exportLevel(const std::string& target, const std::string& title, const std::string& text,
                            std::string& written, std::string& message);

    // A file name made of a title: letters and digits kept, every other run of characters one '-',
    // none at the ends, at most 48 characters, "level" for a title with nothing left, and ".txt".
    static std::string fileNameFor(const std::string& title);
    // A path as the player types it: "~/" for the home folder, relative to the export folder.
    static std::string resolve(const std::string& typed);

    // Where exports go unless the player names a place: the folder the game was started from.
    static void setExportFolder(const std::string& folder);
    static const std::string& exportFolder();
};

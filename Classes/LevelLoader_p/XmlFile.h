#pragma once

#include <pugixml.hpp>

#include <string>

// Whole-file access to the game's XML files: read through the engine's file service, parsed with
// the default options, and saved whole with one tab per level of indentation.
class XmlFile {
  public:
    // False (and an empty document) when the file is missing or does not parse.
    static bool load(const std::string& path, pugi::xml_document& doc);
    // Writes a temporary file beside the target and renames it over it, so a failed save never
    // leaves a torn or empty file behind. False when nothing was written.
    static bool save(const pugi::xml_document& doc, const std::string& path);
    // The level-th "Level" under "Levels" (1-based; the "Rate" element is skipped by name). Empty
    // when the document has no such element.
    static pugi::xml_node findLevel(const pugi::xml_document& doc, int level);
};

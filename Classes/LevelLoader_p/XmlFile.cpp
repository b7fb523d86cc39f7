/*
 * Moves XML documents between the engine's file service and pugixml, and finds a level by counting
 * siblings.
 */
#include "LevelLoader_p/XmlFile.h"

#include "engine/FileUtils.h"

#include <sstream>

bool XmlFile::load(const std::string& path, pugi::xml_document& doc) {
    // Emptied first, so a missing file cannot leave earlier content in `doc`.
    doc.reset();
    auto data = engine::FileUtils::getInstance().getFileData(path);
    if (!data) {
        return false;
    }
    const pugi::xml_parse_result result = doc.load_buffer(data->data(), data->size());
    if (!result) {
        doc.reset();
        return false;
    }
    return true;
}

bool XmlFile::save(const pugi::xml_document& doc, const std::string& path) {
    std::ostringstream text;
    doc.save(text, "\t", pugi::format_default | pugi::format_indent, pugi::encoding_auto);
    return engine::FileUtils::getInstance().writeFileAtomically(path, text.str());
}

// Level 3 is two steps from the first; 0 or less takes no step and gives the first level. The node
// is valid only while `doc` lives.
pugi::xml_node XmlFile::findLevel(const pugi::xml_document& doc, int level) {
    pugi::xml_node node = doc.child("Levels").child("Level");
    for (int i = 1; i < level && node; ++i) {
        node = node.next_sibling("Level");
    }
    return node;
}

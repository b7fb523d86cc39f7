#pragma once

#include <string>
#include <vector>

namespace artgen {

// One screen class of the game: its game area, cell size and the files of its main atlas.
struct ScreenClass {
    int height;
    int width;
    int cell;
    std::string atlasImage;
    std::string atlasDescription;
    std::string offsets;
    int maxAtlasSide;

    // Scale from the 480 x 320 design layout to this class.
    double scale() const { return height / 320.0; }

    static const std::vector<ScreenClass>& all() {
        static const std::vector<ScreenClass> classes = {
            {320, 480, 32, "GrAll/GrAll.png", "GrAll/GrAll.xml", "GrAll/parameths_320.xml", 2048},
            {480, 720, 48, "GrAll/GrAll_480.png", "GrAll/GrAll_480.xml", "GrAll/parameths_480.xml", 2048},
            {640, 960, 64, "GrAll/Gr_640.png", "GrAll/Gr_640.xml", "GrAll/parameths_640.xml", 4096},
            {720, 1080, 72, "GrAll/Gr_720.png", "GrAll/Gr_720.xml", "GrAll/parameths_720.xml", 4096},
            {800, 1200, 80, "GrAll/Gr_800.png", "GrAll/Gr_800.xml", "GrAll/parameths_800.xml", 4096},
        };
        return classes;
    }

    static const ScreenClass* find(int height) {
        for (const ScreenClass& c : all()) {
            if (c.height == height) {
                return &c;
            }
        }
        return nullptr;
    }
};

}  // namespace artgen

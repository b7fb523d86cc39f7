#pragma once

#include "engine/Color.h"
#include "engine/Vec2.h"

#include <string>

#include "base/WorldSize.h"
#include "base/tagEntityGoType.h"

namespace engine {
class Node;
}

// Settings chosen at start-up and helpers used everywhere. Layout numbers are written for the
// 480 x 320 screen class and scaled with correctW / correctH.
class Global {
  public:
    Global() = delete;

    static int _widthGame;
    static int _heightGame;
    // The cell size of the screen class (the map's `Map::CELL_W` and `Map::CELL_H`).
    static int _cellSize;
    // The map layer while one exists; the map sets it, so that updateZOrder needs no include of it.
    static engine::Node* _mapLayer;
    static bool _useRenderTexture;
    static const int kofPos = 1000;
    static const int _countLevel = WorldSize::levels;
    static std::string _fontName;
    static std::string _levelsXml;
    static std::string _levelOptionsXml;
    static std::string _tresureXml;
    // The address of the online check: a plain HTTP echo of the caller's address.
    static std::string _connectionUrl;
    static engine::Color3B _titleColor;
    static engine::Color3B _menuColor;
    static int _speedPlayerPirate;
    static int _numStepPlayerPirate;
    static float _speedArrow;
    static int _numStepArrow;

    // Recomputes the pirate and arrow speeds from the cell size and the logical step.
    static void initSpeed(int s);
    static int getSpeedPiratePlayer() { return _speedPlayerPirate; }
    static int getNumStepPiratePlayer() { return _numStepPlayerPirate; }
    static int getSpeedArrow() { return static_cast<int>(_speedArrow); }
    static int getNumStepArrow() { return _numStepArrow; }

    // printf-style; the result is cut to 4095 characters. Not reentrant: one shared buffer.
    static std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static std::string intToString(int value);
    static int roundNum(float x, int n);
    static float correctW(float x);
    static float correctH(float y);
    static bool equal(float a, float b, float epsilon);
    // The node's position plus those of all its ancestors (no scale, rotation or anchor).
    static engine::Vec2 getGlobalPos(const engine::Node* node);
    // Re-sorts a map child so that lower nodes draw in front.
    static void updateZOrder(engine::Node* node);
    static tagEntityGoType editorIndexToEntityGoType(int code);
};

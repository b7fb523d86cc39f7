/*
 * Holds the layout and speed settings as plain static values, with small helpers for scaling,
 * rounding, text and map order. initSpeed() derives the speeds from _cellSize and
 * LogicStep::current, so it has to run again after either changes. Walking entities then read the
 * results through the getters.
 */
#include "base/Global.h"

#include "base/LogicStep.h"
#include "engine/Node.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

int Global::_widthGame = 480;
int Global::_heightGame = 320;
int Global::_cellSize = 32;
engine::Node* Global::_mapLayer = nullptr;
bool Global::_useRenderTexture = true;
std::string Global::_fontName = "fonts/GROBOLD.ttf";
std::string Global::_levelsXml = "Levels/Levels.xml";
std::string Global::_levelOptionsXml = "Levels/LevelsOptions.xml";
std::string Global::_tresureXml = "setup/treasure.xml";
std::string Global::_connectionUrl = "http://httpbin.org/ip";
engine::Color3B Global::_titleColor{254, 242, 0};
engine::Color3B Global::_menuColor{255, 255, 255};
int Global::_speedPlayerPirate = 0;
int Global::_numStepPlayerPirate = 0;
float Global::_speedArrow = 0;
int Global::_numStepArrow = 0;

// The speed factor s is used as a divisor and must be above zero.
void Global::initSpeed(int s) {
    _titleColor = {254, 242, 0};
    _menuColor = {255, 255, 255};
    // Single precision on purpose: the step lies just below 1/60, which is what makes the arrow
    // speed truncate to whole pixels the way the levels were designed for.
    const float fps = LogicStep::current;
    // Thousandths of a pixel per step: cell 32 and s 1 give 96 / 60 = 1.6 pixels, stored as 1600.
    _speedPlayerPirate = roundNum(static_cast<float>(_cellSize * 3 * s) * fps, 3);
    // Truncated, so the step just below 1/60 matters: the quotient comes out slightly above 20 and
    // gives 20 steps, where a longer step would give 19. 20 steps of 1600 cover exactly one
    // 32-pixel cell.
    _numStepPlayerPirate = static_cast<int>((1.0 / static_cast<float>(3 * s)) / fps);
    _speedArrow = static_cast<float>(_cellSize * 6) * fps;
    _numStepArrow = static_cast<int>((1.0 / static_cast<float>(6 * s)) / fps);
}

std::string Global::Format(const char* format, ...) {
    static char buffer[4096];
    buffer[0] = '\0';
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    return std::string(buffer);
}

std::string Global::intToString(int value) {
    return std::to_string(value);
}

int Global::roundNum(float x, int n) {
    int p = 1;
    for (int i = 0; i < n; ++i) {
        p *= 10;
    }
    const float t = static_cast<float>(p) * x;
    return static_cast<int>(static_cast<double>(t) + 0.5);
}

// The cast comes before the division, since 720 / 480 in integers would be 1 instead of 1.5.
float Global::correctW(float x) {
    return (static_cast<float>(_widthGame) / 480) * x;
}

float Global::correctH(float y) {
    return (static_cast<float>(_heightGame) / 320) * y;
}

bool Global::equal(float a, float b, float epsilon) {
    return std::fabs(a - b) < epsilon;
}

engine::Vec2 Global::getGlobalPos(const engine::Node* node) {
    engine::Vec2 sum;
    for (const engine::Node* n = node; n != nullptr; n = n->getParent()) {
        sum += n->getPosition();
    }
    return sum;
}

void Global::updateZOrder(engine::Node* node) {
    engine::Node* map = _mapLayer;
    if (node == nullptr || map == nullptr || node->getParent() != map) {
        return;
    }
    // The order falls as y rises: at height 320, y 32 gets 288 and is drawn over y 64 with 256.
    map->reorderChild(node, static_cast<int>(static_cast<float>(_heightGame) - node->getPositionY()));
}

// The codes are 1, 2 and 4; everything else, 3 included, means down.
tagEntityGoType Global::editorIndexToEntityGoType(int code) {
    switch (code) {
        case 1:
            return GO_UP;
        case 2:
            return GO_RIGHT;
        case 4:
            return GO_LEFT;
        default:
            return GO_DOWN;
    }
}

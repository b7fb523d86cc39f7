#pragma once

// What the game is laid out for on one size of screen: the game area, the cell, whether levels may
// be baked into render textures, the atlas files drawn for it, and the design size the view is
// given. Pure data, so the game, the tools and the tests pick a class the same way.
struct ScreenClass {
    int gameWidth;
    int gameHeight;
    int cell;
    // False only for screens too small for any class: nothing is baked there.
    bool renderTexture;
    const char* image;
    const char* atlas;
    const char* parameters;
    float designWidth;
    float designHeight;
    // The longest side of any picture drawn for the class (its atlas pages are packed no larger): a
    // picture file that claims more is refused before it is decoded.
    int largestPicture;
};

// The class for a window of `width` × `height`: the first row whose test holds, every test a strict
// less-than on the height or the width; the largest class past the last row.
ScreenClass screenClassFor(float width, float height);

// The first class whose cell is `cell` (for the smallest cell, the class without render textures),
// laid out for its own game area; nullptr when no class has that cell.
const ScreenClass* screenClassWithCell(int cell);

// The class whose game area is `gameHeight` high; an unknown height gets the largest class, which
// has the most detail to scale down.
const ScreenClass& screenClassWithGameHeight(int gameHeight);

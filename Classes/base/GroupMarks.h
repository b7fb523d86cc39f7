#pragma once

// Which mark (a colour with a shape, drawn by the art) each gate group and each totem group shows, so
// that a button pairs with what it works and with nothing else. Gate groups take the marks in order
// and totem groups in reverse: gate group 1 shows the first mark and totem group 1 the last, so the
// groups a level numbers from 1 never look alike. Gate group g and totem group h share a mark only when
// g + h = count + 1, and the level converter refuses a level that has both.
struct GroupMarks {
    // Groups 1 to count have pictures.
    static constexpr int count = 6;
    static constexpr int ofGate(int group) { return group; }
    static constexpr int ofTotem(int group) { return count + 1 - group; }
};

/*
 * Holds colours as compile-time Rgb constants with straight alpha and components from 0 to 1. Most
 * are written as 0xRRGGBB through Rgb::hex, which divides each byte by 255 and leaves alpha at 1.
 * Light and dark companions such as sandLight and sandDark are values of their own, not computed
 * from the base colour, so changing sand leaves both as they were and the three must be retuned
 * together.
 */
#pragma once

#include "Rgb.h"

// The one palette of the game's art: bright seaside colours and one dark outline colour.
namespace artgen::palette {

// Rgb::hex turns 0x2a1a12 into 42/255, 26/255 and 18/255, about 0.165, 0.102 and 0.071.
inline constexpr Rgb ink = Rgb::hex(0x2a1a12);
inline constexpr Rgb white = Rgb::hex(0xffffff);
// The one colour here that is not opaque: alpha 0.28 lets 72 % of what lies beneath show through.
// The components are not multiplied by alpha, unlike the pixels that Picture::pixel returns.
inline constexpr Rgb shadow = Rgb(0.10, 0.06, 0.02, 0.28);

inline constexpr Rgb sand = Rgb::hex(0xf2d894);
inline constexpr Rgb sandLight = Rgb::hex(0xfbeabb);
inline constexpr Rgb sandDark = Rgb::hex(0xd9b86c);
inline constexpr Rgb grass = Rgb::hex(0x7ccf4a);
inline constexpr Rgb rock = Rgb::hex(0x9a8672);
inline constexpr Rgb rockLight = Rgb::hex(0xc2ad92);
inline constexpr Rgb rockDark = Rgb::hex(0x5f4e40);
inline constexpr Rgb shallow = Rgb::hex(0x3fcad3);
inline constexpr Rgb shallowLight = Rgb::hex(0x97efe9);
inline constexpr Rgb deep = Rgb::hex(0x1f64b8);
inline constexpr Rgb deepDark = Rgb::hex(0x154c95);
inline constexpr Rgb sky = Rgb::hex(0x7fd0f5);
inline constexpr Rgb skyHigh = Rgb::hex(0x3a9be0);

inline constexpr Rgb wood = Rgb::hex(0xb06d32);
inline constexpr Rgb woodLight = Rgb::hex(0xd89a57);
inline constexpr Rgb woodDark = Rgb::hex(0x774319);
inline constexpr Rgb gold = Rgb::hex(0xffd030);
inline constexpr Rgb goldLight = Rgb::hex(0xfff3a0);
inline constexpr Rgb goldDark = Rgb::hex(0xd98f12);
inline constexpr Rgb iron = Rgb::hex(0x7d8a96);
inline constexpr Rgb ironLight = Rgb::hex(0xc9d3dc);
inline constexpr Rgb ironDark = Rgb::hex(0x46505a);
inline constexpr Rgb stone = Rgb::hex(0xb9b2a6);
inline constexpr Rgb stoneDark = Rgb::hex(0x7e776c);
inline constexpr Rgb bone = Rgb::hex(0xf4eedc);
inline constexpr Rgb boneDark = Rgb::hex(0xc8bea3);
inline constexpr Rgb leaf = Rgb::hex(0x3fae3a);
inline constexpr Rgb leafDark = Rgb::hex(0x2a7d2a);

inline constexpr Rgb skin = Rgb::hex(0xf7c28f);
inline constexpr Rgb skinDark = Rgb::hex(0xd99a66);
inline constexpr Rgb red = Rgb::hex(0xe5352b);
inline constexpr Rgb redDark = Rgb::hex(0xa8211b);
inline constexpr Rgb blue = Rgb::hex(0x2f6fe0);
inline constexpr Rgb navy = Rgb::hex(0x27457f);
inline constexpr Rgb green = Rgb::hex(0x39b54a);
inline constexpr Rgb purple = Rgb::hex(0x7442b0);
inline constexpr Rgb purpleDark = Rgb::hex(0x4b2878);
inline constexpr Rgb black = Rgb::hex(0x26222a);
inline constexpr Rgb grey = Rgb::hex(0x8f8f99);

// Gate, gate button, totem and totem button groups 1 to 6 (each also has a shape: GroupMark).
inline constexpr Rgb group[6] = {Rgb::hex(0xf0392e), Rgb::hex(0x2d86f0), Rgb::hex(0x3cc04a),
                                 Rgb::hex(0xb25ae0), Rgb::hex(0xff9a1c), Rgb::hex(0x19b9b0)};

}  // namespace artgen::palette

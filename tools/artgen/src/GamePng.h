#pragma once

#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace artgen {

// Writes a picture the game reads (atlas pages, loading pictures) as a banded PNG, which the game
// decodes on several threads at once. The pixels are those cairo's own PNG writer would store:
// straight alpha, each colour divided by alpha the way cairo rounds it.
class GamePng {
  public:
    static constexpr int kRowsPerBand = 64;
    static bool write(cairo_surface_t* surface, const std::string& path);
};

}  // namespace artgen

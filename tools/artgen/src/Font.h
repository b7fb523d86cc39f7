#pragma once

#include <string>

typedef struct _cairo_font_face cairo_font_face_t;
typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace artgen {

// The TrueType font drawn into pictures (the title, the dialog's question, the numbered cards),
// loaded from its file so that every machine draws the same glyphs.
class Font {
  public:
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool ok() const { return face_ != nullptr; }
    cairo_font_face_t* face() const { return face_; }

  private:
    FT_Library library_ = nullptr;
    FT_Face ftFace_ = nullptr;
    cairo_font_face_t* face_ = nullptr;
};

}  // namespace artgen

#include "Font.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace artgen {

namespace {

// cairo may keep the font face in its caches after we drop it, so the FreeType face and library
// are released by cairo itself, when the last reference goes.
struct FreeTypeHandles {
    FT_Library library;
    FT_Face face;
};

const cairo_user_data_key_t handlesKey{};

void releaseHandles(void* data) {
    auto* handles = static_cast<FreeTypeHandles*>(data);
    FT_Done_Face(handles->face);
    FT_Done_FreeType(handles->library);
    delete handles;
}

}  // namespace

Font::Font(const std::string& path) {
    if (FT_Init_FreeType(&library_) != 0) {
        return;
    }
    if (FT_New_Face(library_, path.c_str(), 0, &ftFace_) != 0) {
        FT_Done_FreeType(library_);
        library_ = nullptr;
        return;
    }
    face_ = cairo_ft_font_face_create_for_ft_face(ftFace_, 0);
    auto* handles = new FreeTypeHandles{library_, ftFace_};
    if (cairo_font_face_set_user_data(face_, &handlesKey, handles, releaseHandles) != CAIRO_STATUS_SUCCESS) {
        releaseHandles(handles);
        cairo_font_face_destroy(face_);
        face_ = nullptr;
    }
}

Font::~Font() {
    if (face_ != nullptr) {
        cairo_font_face_destroy(face_);
    }
}

}  // namespace artgen

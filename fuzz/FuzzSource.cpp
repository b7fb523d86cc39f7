// A level source, as a player's file or the workshop's editor may give one: whatever reads is written
// back byte for byte, and changes made to it by the workshop's editor (driven by the input's own
// bytes) leave a level that reads and writes back the same, or are refused and change nothing.
#include "levelsource/LevelSourceParser.h"
#include "levelsource/LevelSourceWriter.h"
#include "workshop/WorkshopDraft.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool reads(const std::string& text, levels::LevelSource& level) {
    std::vector<levels::Diagnostic> problems;
    const bool ok = levels::LevelSourceParser("fuzz.txt", problems).parse(text, level);
    if (ok != problems.empty()) {
        std::abort();  // a source refused without a word, or read with one
    }
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    levels::LevelSource level;
    if (!reads(text, level)) {
        return 0;
    }
    if (levels::LevelSourceWriter::write(level) != text) {
        std::abort();  // read and written unchanged, it must be the same bytes
    }
    // A few edits chosen by the input's last bytes, each checked as the editor saves it.
    WorkshopDraft draft(level);
    for (std::size_t i = 0; i < 24 && i < size; ++i) {
        const std::uint8_t b = data[size - 1 - i];
        const int x = b % 13;
        const int y = (b / 13) % 10;
        const std::string before = draft.text();
        WorkshopDraft::Outcome outcome;
        switch (b % 5) {
            case 0:
            case 1: {
                WorkshopChoice c;
                c.tool = static_cast<WorkshopTool>((b / 5) % 18);
                outcome = draft.place(c, x, y);
                break;
            }
            case 2:
                outcome = draft.erase(x, y);
                break;
            case 3:
                outcome =
                    draft.cycle(x, y, static_cast<WorkshopChoice::Variant>(b % 3), (b & 1) != 0 ? 1 : -1);
                break;
            default:
                outcome = draft.paint(x, y, (b & 1) != 0);
                break;
        }
        if (!outcome.changed && draft.text() != before) {
            std::abort();  // a refused change that changed something
        }
        levels::LevelSource saved;
        if (!reads(draft.text(), saved) || levels::LevelSourceWriter::write(saved) != draft.text()) {
            std::abort();  // the editor saved what the parser does not read back the same
        }
    }
    return 0;
}

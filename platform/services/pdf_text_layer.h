#pragma once
// The text layer of a PDF file that Qt's PDF engine wrote. A reader copies and searches a
// PDF's text through each font's glyph-to-text map, and Qt's engine makes that map by asking
// the font which character a glyph belongs to: a glyph that shaping put in (digits of a
// Latin word in a CJK font, the "ffi" ligature) belongs to none and reads as nothing, and a
// glyph that two characters share reads as the lower one (the CJK radical "⼒" for "力", a
// tab for a blank). The print surface keeps the text behind every glyph it draws, and the
// maps are then written again from it, as an update appended to the finished file.
//
// This header needs no Qt.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace verko::services {

// One glyph drawn, in drawing order: the font it came from, its index in that font, and the
// characters it stands for (empty for a further glyph of the same characters).
struct DrawnGlyph {
    std::string font;
    std::uint32_t glyph = 0;
    std::u16string text;
};

// The bytes to append to the PDF file `pdf` so that its glyph-to-text maps give the text of
// `drawn`: new maps for every font shown, and a cross-reference section that puts them in
// place of the old ones. Empty when nothing needs writing, or when the file's glyphs do not
// match `drawn` one for one (a file of another make, or drawing the surface did not record);
// the file is then right to leave as it is.
std::string PdfTextLayerUpdate(std::string_view pdf, const std::vector<DrawnGlyph>& drawn);

}  // namespace verko::services

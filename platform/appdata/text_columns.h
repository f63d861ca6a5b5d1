#pragma once
// Character columns of UTF-8 text. The settings and words files count columns in
// characters (a key of four characters, the text from column 6, the fields of the
// edition code), so a multi-byte character must count as one column and no cut may
// fall inside it. A byte that starts no valid sequence counts as one character, so
// damaged text is still walked through safely.

#include <cstddef>
#include <string>
#include <string_view>

namespace verko::appdata::text {

// Bytes of the character that starts at s[i] (i < s.size()): 1 to 4, 1 for an invalid byte.
inline std::size_t CharLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) return 1;
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return 1;
    }
    if (i + n > s.size()) return 1;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 1;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 1;
    return n;
}

// True when s[i] starts a valid character (ASCII or a complete multi-byte sequence).
inline bool StartsValidChar(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]) < 0x80 || CharLength(s, i) > 1;
}

// Byte offset of the character at the 1-based column; s.size() when the text is shorter.
inline std::size_t ColumnOffset(std::string_view s, std::size_t column) {
    std::size_t i = 0;
    for (std::size_t c = 1; c < column && i < s.size(); ++c) i += CharLength(s, i);
    return i;
}

// The first `count` characters.
inline std::string_view Left(std::string_view s, std::size_t count) {
    return s.substr(0, ColumnOffset(s, count + 1));
}

// From the 1-based column to the end; empty when the text is shorter.
inline std::string_view Mid(std::string_view s, std::size_t column) {
    return s.substr(ColumnOffset(s, column));
}

// `count` characters from the 1-based column.
inline std::string_view Mid(std::string_view s, std::size_t column, std::size_t count) {
    return Left(Mid(s, column), count);
}

// Length of the longest prefix that is valid UTF-8.
inline std::size_t ValidPrefixLength(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && StartsValidChar(s, i)) i += CharLength(s, i);
    return i;
}

// The text cut to at most maxBytes bytes without splitting a character.
inline std::string_view CutToBytes(std::string_view s, std::size_t maxBytes) {
    if (s.size() <= maxBytes) return s;
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t n = CharLength(s, i);
        if (i + n > maxBytes) break;
        i += n;
    }
    return s.substr(0, i);
}

}  // namespace verko::appdata::text

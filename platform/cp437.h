// Code page 437, the PC's character set, as Unicode.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The glyph of a character byte as the PC shows it (01h a smiling face, B3h
// a box line); 00h shows as a blank.
char32_t cp437_to_unicode(uint8_t ch);
// The bytes as UTF-8, each byte by the glyph above except the two that move
// a printer's paper, '\n' and '\f', which stay.
std::string cp437_to_utf8(std::string_view bytes);
// The bytes as UTF-8, every byte by its glyph, the controls too: for text a
// user typed (a student's name), which never acts as a control anywhere.
std::string cp437_glyphs_to_utf8(std::string_view bytes);
// UTF-8 text in code page 437, for the text page: each character by the
// byte whose glyph it is, '?' for one the page has none of (and for the
// glyph of 0Ah, which a window takes for a line feed) or a byte that is no
// UTF-8.
std::string cp437_from_utf8(std::string_view text);

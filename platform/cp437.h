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

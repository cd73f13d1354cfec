// The PC's text page 0 as the programs see it: 25 rows of 80 cells, each a
// character byte (code page 437) followed by an attribute byte.
#pragma once
#include <cstdint>
#include <string>

#include "platform/text_page.h"

// The memory behind screen_base; the colour and the monochrome segment both
// map onto it. Cell (row, col) is at page_offset(row, col).
uint8_t* page_memory();

// The hardware cursor, as the BIOS cursor services set it.
void page_set_cursor(int row, int col);
int page_cursor_row();
int page_cursor_col();
void page_set_cursor_shape(int start_line, int end_line);

// Every cell a blank in attribute 07h, cursor at (0, 0): the state at power-on.
void page_reset();

// The characters of a region, one line per row, each row ended by '\n'.
std::string page_dump_text(int top, int left, int bottom, int right);
// The attributes of a region as two hex digits per cell, one line per row.
std::string page_dump_attrs(int top, int left, int bottom, int right);

// Standard output and standard error as plain byte streams, for the
// command-line options that run without the terminal.
#pragma once
#include <string_view>

// Writes every byte to standard output; false when a write failed (a full
// disk, a closed pipe).
bool stdstream_out(std::string_view bytes);
// Writes every byte to standard error; a failure there has nowhere to go.
void stdstream_err(std::string_view bytes);
// Whether standard output is a terminal, where a page of markup is no use.
bool stdstream_out_is_terminal();

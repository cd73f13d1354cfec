// Private to platform/: DOS file names, which match in any case, so that a
// disk copied off a DOS floppy (ENG1.DAT, EMANG.TXT) is read as it was there.
#pragma once
#include <string>
#include <string_view>

// The spelling under which name stands in folder: name itself when an entry
// of exactly that spelling exists, else the first entry in byte order that
// matches it with ASCII letters in any case, else "".
std::string dos_spelling(const std::string& folder, std::string_view name);

// Name with its ASCII letters in upper case.
std::string dos_upper(std::string_view name);

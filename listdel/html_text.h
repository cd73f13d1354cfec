// Text on the report page and in its charts: the one escape of everything
// that goes between tags or into an attribute, so nothing from a disk or a
// path is ever markup.
#pragma once
#include <string>
#include <string_view>

// The UTF-8 text with & < > " ' as character references, safe as content
// and as a quoted attribute value. A byte that is no part of valid UTF-8, a
// control character (C0, DEL, C1) and a noncharacter become U+FFFD, which a
// strict HTML parser accepts where it would refuse them.
std::string html_escaped(std::string_view text);

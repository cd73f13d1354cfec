// Text on the report page and in its charts: the one escape of everything
// that goes between tags or into an attribute, so nothing from a disk or a
// path is ever markup.
#pragma once
#include <string>
#include <string_view>

// The UTF-8 text with & < > " ' as character references, safe as content
// and as a quoted attribute value. A byte that is no part of valid UTF-8, a
// control character (C0, DEL, C1) and a noncharacter become U+FFFD, which a
// strict HTML parser accepts where it would refuse them; a direction
// control is dropped, so that no text reorders the page around it.
std::string html_escaped(std::string_view text);
// The escaped text isolated from the text around it (<bdi>): a name written
// right to left stays in its place beside the words and figures it stands
// among.
std::string html_isolated(std::string_view text);

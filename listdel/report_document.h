// The frame of listdel's self-contained pages (--report, --sheets): the head
// with the policy that forbids everything from outside the page, the title
// and the shared style sheet with a page's own rules, up to <body>.
#pragma once
#include <string>
#include <string_view>

// The page up to and with <body>: generator names the option that made it
// ("listdel --report"), title_html is the title already escaped, own_rules
// the page's rules after the shared style sheet (empty for none).
std::string report_document_start(std::string_view generator, std::string_view title_html,
                                  std::string_view own_rules);

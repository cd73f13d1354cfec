// The head that every page of listdel shares.
#include "listdel/report_document.h"

#include "listdel/report_style.h"

// UTF-8, a width for phones, and a Content-Security-Policy that lets the
// page's own style sheet in and nothing else: no script, font, image or
// link, so a mailed page fetches nothing.
std::string report_document_start(std::string_view generator, std::string_view title_html,
                                  std::string_view own_rules) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
         "style-src 'unsafe-inline'\">\n"
         "<meta name=\"generator\" content=\"" +
         std::string(generator) + "\">\n<title>" + std::string(title_html) + "</title>\n<style>\n" +
         std::string(report_style_sheet) + std::string(own_rules) + "</style>\n</head>\n<body>\n";
}

// listdel's own texts: the grid title suffixes and the title of a print run.
#include "listdel/listdel_texts.h"

const per_test title_suffix = {" - ENGLISH #1 ", " - ENGLISH #2 "};

const per_test run_title_lines = {
    "   ACT ENGLISH TEST #1 SCORES\n",
    "   ACT ENGLISH TEST # 2 SCORES\n",
};

const per_test run_underlines = {
    "   ==========================\n\n",
    "   ===========================\n\n",
};

std::string deleted_notice(std::string_view name, int16_t slot, int16_t test) {
  return "Deleted " + std::string(name) + " from slot " + std::to_string(slot) + " of test #" +
         std::to_string(test + 1);
}

std::string printed_notice(int reports, int in_progress, int16_t test) {
  std::string text = std::to_string(reports) + (reports == 1 ? " report" : " reports");
  if (in_progress > 0) text += ", " + std::to_string(in_progress) + " in progress,";
  return text + " of test #" + std::to_string(test + 1);
}

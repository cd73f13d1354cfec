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

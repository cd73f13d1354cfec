// listdel's command line: --help tells the keys, the disks and the settings;
// --csv and --items write a test's results as CSV, --json all of its figures
// as JSON, --report a page with charts as HTML, without the terminal, each
// to standard output or to the file of -o.
#include "listdel/options.h"

#include <array>

#include "listdel/csv_export.h"
#include "listdel/json_export.h"
#include "listdel/listdel_texts.h"
#include "listdel/report_run.h"

namespace {

constexpr std::string_view usage = R"(Usage: listdel
       listdel --csv 1|2 [--summary] [-o FILE]
       listdel --items 1|2 [-o FILE]
       listdel --json 1|2 [-o FILE]
       listdel --report 1|2 [--anonymous] [-o FILE]
       listdel -h | --help | -V | --version

List & Delete Students, of the English management programs for the ACT
English practice tests #1 and #2. Start it in the folder of the MANAGEMENT
disk, on a terminal of at least 80 x 25: it lists the students of a test,
prints a score report for every student who finished the test and the class
average, and deletes students. manage.exe starts it with no options.

Options:
  --csv N       write the class results of test #N (1 or 2) as CSV: a row
                per used roster slot, the students alone; the terminal is
                not used
  --summary     with --csv: one row instead, the class average and how
                many students finished, are in progress, have lost their
                score file, and how many slots are empty
  --items N     write the item analysis of test #N as CSV: a row per
                question with how many finished students answered it as
                the key, the wrong answer given most often, how many gave
                each answer, the discrimination, the point-biserial and
                the flags hard, easy, check-key and weak (from 10
                finished students on)
  --json N      write the class results, the item analysis and the test's
                statistics (mean, median, spread, KR-20, standard error of
                measurement) of test #N as one JSON document
  --report N    write the class at a glance of test #N as one HTML page
                that any browser opens and prints (no script, nothing
                fetched): the students, lowest percent first, the topics
                and categories, the questions with the flagged ones, and
                the test's statistics; to a terminal only with -o
  --anonymous   with --report: slot numbers in place of the names, for
                showing the class on a projector
  -o FILE, --output FILE
                write the export to FILE instead of standard output: all
                of it, or nothing when the run fails; - is standard output
  -h, --help    show this text and end
  -V, --version show the name and version and end
  --            the end of the options

Menu entries (type the letter, or move the X and press Enter):
  A, B          list the students of test #1 or #2; F9 prints a report for
                each student who finished and the class average
  C, D          delete a student from test #1 or #2: pick the name and
                press Enter; the roster line and the score file go at once
  E             the management system menu (manage.exe)

)";

// The keys of this program alone, after those of the menu and the grids.
constexpr std::string_view keys = R"(  F9                print (List/Print)
  Escape            back to the menu; at the menu, or at a
                    "<SPACE BAR> CONTINUE :  <ESC> EXIT" prompt, end listdel
  Ctrl-F4           put the next disk in the drive, when the folder is a
                    symlink (also ESC [ 25 ~: F13 on a VT220, Shift-F3 on
                    the Linux console); a 26th terminal row and the title
                    name the disk in the drive
)";

constexpr std::string_view files = R"(Files on the MANAGEMENT disk (the current folder):
  eng1.dat, eng2.dat        the rosters of test #1 and #2, a line per slot
  se_act.xNN, se_ac2.xNN    the score file of roster slot NN (01 to 32)
  ae_act.dat, ae_ac2.dat    the answer keys and item categories
  mang2.hlp                 the help page of F1
  manage.exe                the management system menu
)";

// Add each new setting of listdel here, one entry per environment variable,
// and to the ENVIRONMENT section of man/listdel.1.scd. PRN comes first.
constexpr std::array<setting, 5> settings = {{
    {"PRN",
     "the printer: unset or \"cups\" the CUPS default destination,\n"
     "\"cups:QUEUE\" that CUPS queue, any other value a file to append\n"
     "to (created when missing) or a printer device (/dev/lp0)\n"},
    {"PRN_PAGE_PER_STUDENT",
     "set and neither empty nor \"0\": each report, each test in\n"
     "progress and the class average start on a new page\n"},
    no_color_setting,
    disks_setting,
    {"SOURCE_DATE_EPOCH",
     "set and not empty: the date of the exports (--report's\n"
     "heading, --csv's Date) is the UTC day of that many seconds\n"
     "since 1970-01-01, for files made again byte for byte; unset,\n"
     "today's date\n"},
}};

constexpr std::string_view closing = R"(Exit status:
  0     --help, --version, --csv, --items, --json or --report done
  1     --csv, --items, --json or --report failed: no roster or answer
        key in the folder, a score file that cannot be read, a read
        error, the output (standard output, or the file of -o) not
        writable, or SOURCE_DATE_EPOCH not a number of seconds
  2     a wrong argument or test number, or --report to a terminal
        without -o
  99    a fatal error, after the "ERROR :" lines and a line on standard
        error that tells the cause and what to do
  157   ended with Escape

See listdel(1) for more.
)";

constexpr std::array<test_option, 4> options = {{
    {"--csv", export_results},
    {"--items", export_items},
    {"--json", export_json},
    {"--report", export_report, "the report page", "class.html"},
}};

constexpr std::array<option_flag, 2> flags = {{
    {"--anonymous", "--report", export_anonymous_report},
    {"--summary", "--csv", export_summary},
}};

}  // namespace

const command_line listdel_command_line = {
    .program_name = listdel_name,
    .usage = usage,
    .keys = keys,
    .files = files,
    .settings = settings,
    .closing = closing,
    .options = options,
    .flags = flags,
};

// listdel's command line: --help tells the keys, the disks and the settings;
// --csv and --items write a test's results as CSV, --json all of its figures
// as JSON, --report a page with charts as HTML, --sheets a sheet per
// student as HTML, --matrix the item matrix as CSV and --progress the
// progress from test #1 to test #2 as a page, CSV or JSON, without the
// terminal, each to standard output or to the file of -o; --trash,
// --restore and --class-name work on the MANAGEMENT disk.
#include "listdel/options.h"

#include <array>

#include "frame/class_name_option.h"
#include "frame/trash_options.h"
#include "listdel/csv_export.h"
#include "listdel/json_export.h"
#include "listdel/listdel_texts.h"
#include "listdel/report_run.h"
#include "listdel/sheet_run.h"

namespace {

// Declares, as constant data, which options the program takes, which function runs for each and
// what the help text says; listdel_command_line at the end gathers it all, and main hands that to
// take_command_line before frame_main starts the menu. A row of options names a function taking a
// test, a row of word_options one taking a word, and modifiers describes the flags that may go
// with an option. Small adapter functions pick between output forms or bind the MANAGEMENT disk.
// The help is plain text with no link to the tables, so a new option needs both its table row and
// its lines here.
constexpr std::string_view usage = R"(Usage: listdel
       listdel --csv 1|2 [--summary] [-o FILE] [FOLDER...]
       listdel --items 1|2 [-o FILE] [FOLDER...]
       listdel --json 1|2 [-o FILE] [FOLDER...]
       listdel --report 1|2 [--anonymous] [-o FILE] [FOLDER...]
       listdel --sheets 1|2 [--slot S] [--anonymous] [-o FILE] [FOLDER...]
       listdel --matrix 1|2 [-o FILE] [FOLDER...]
       listdel --progress [--csv | --json | --anonymous] [-o FILE] [FOLDER...]
       listdel --trash [1|2]
       listdel --restore ID
       listdel --class-name [NAME]
       listdel -h | --help | -V | --version

List & Delete Students, of the English management programs for the ACT
English practice tests #1 and #2. Start it in the folder of the MANAGEMENT
disk, on a terminal of at least 80 x 25: it lists the students of a test,
prints a score report for every student who finished the test and the class
average, and deletes students. manage.exe starts it with no options.

Every export reads the MANAGEMENT disk of the current folder, or of each
FOLDER named after its options: several classes in one output, their item
and test statistics over all of their students together (a class per
MANAGEMENT disk, named by its class.txt or its folder).

Options:
  --csv N       write the class results of test #N (1 or 2) as CSV: a row
                per used roster slot, the students alone; the terminal is
                not used
  --summary     with --csv: one row per class instead, the class average
                and how many students finished, are in progress, have lost
                their score file, and how many slots are empty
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
  --anonymous   with --report, --sheets or --progress: slot numbers in
                place of the names, for showing the class on a projector
  --sheets N    write a sheet for each student who finished test #N as
                one HTML page, each sheet printed on a page of its own:
                the score, the topics and categories beside the class's
                with those to practise, the 75 questions with the key of
                each one wrong or not answered, and those by category; to
                a terminal only with -o
  --slot S      with --sheets: the sheet of the student in slot S alone
                (of one class)
  --matrix N    write the item matrix of test #N as CSV: a row per
                finished student, 1 (right), 0 (wrong) or empty (not
                answered) for each of the 75 questions
  --progress    write the progress of the class from test #1 to test #2 as
                one HTML page in the style of --report: the class's means
                and gains, a chart of each student from #1 to #2, the topics
                and categories on both tests, the students, and those left
                out with the reason; to a terminal only with -o
  --progress --csv, --progress --json
                the same figures as CSV (a row per student) or as JSON
  --trash [N]   list what the trash of the MANAGEMENT disk keeps (the
                students deleted, the score files a save replaced), of
                test #N or of both, newest first, one a line: the ID, the
                test, the slot, the name, the state and score, when (ISO
                8601) and the command that took it away, tab-separated
  --restore ID  put item ID of the trash back: the student into the slot
                it had when that is free, else the first free slot of its
                test; the roster line and the score file as they were
)";

// After the class name's rows, which both programs share.
constexpr std::string_view usage_rest = R"(  -o FILE, --output FILE
                write the export to FILE instead of standard output: all
                of it, or nothing when the run fails; - is standard output
  -h, --help    show this text and end
  -V, --version show the name and version and end
  --            the end of the options

Progress: a student is the same on both tests when the names match in
capitals, a run of blanks as one, with no blank beside a comma or a full
stop and none at either end; only a name that stands once on each test and
is finished on both is compared. The gain is the percent correct on test #2
less that on test #1, in points. The normalized gain is the gain over what
there was left to gain, 100 less the percent on test #1: 0.5 is half of the
missing points made up; it is undefined at 100 % on test #1.

Menu entries (type the letter, or move the X and press Enter):
  A, B          list the students of test #1 or #2; F9 prints a report for
                each student who finished and the class average
  C, D          delete a student from test #1 or #2: pick the name and
                press Enter; the roster line and the score file go at once,
                to the disk's trash, and Ctrl-U brings them back
  E             the management system menu (manage.exe)

)";

// The keys of this program alone, after those of the menu and the grids.
constexpr std::string_view keys = R"(  F9                print (List/Print)
  Ctrl-U            right after a delete, in the grid or at the menu: put the
                    student back (again: the delete before)
  Escape            back to the menu; at the menu, or at a
                    "<SPACE BAR> CONTINUE :  <ESC> EXIT" prompt, end listdel
  Ctrl-F4           put the next disk in the drive, when the folder is a
                    symlink (also ESC [ 25 ~: F13 on a VT220, Shift-F3 on
                    the Linux console); a 26th terminal row and the title
                    name the disk in the drive
)";

// Text alone: the file names and the slot range 01 to 32 are typed out here, while the range that
// --slot accepts comes from slot_total in modifiers. A change to either has to be carried over by
// hand.
constexpr std::string_view files = R"(Files on the MANAGEMENT disk (the current folder):
  eng1.dat, eng2.dat        the rosters of test #1 and #2, a line per slot
  se_act.xNN, se_ac2.xNN    the score file of roster slot NN (01 to 32)
  ae_act.dat, ae_ac2.dat    the answer keys and item categories
  mang2.hlp                 the help page of F1
  manage.exe                the management system menu
  trash/                    what a delete or a save took away (NNNNNNNN.dat
                            the score file, NNNNNNNN.txt where it was)
  class.txt                 the class's name, when it is not the folder's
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
     "set and not empty: the date of the exports (the headings of\n"
     "--report, --sheets and --progress, --csv's Date) is the UTC\n"
     "day of that many seconds since 1970-01-01, for files made\n"
     "again byte for byte; unset, today's date\n"},
}};

// Nothing ties these numbers to the values that the run functions return, so a new kind of failure
// has to be entered here as well. The line between 1 and 2 is whether the arguments themselves are
// wrong: --sheets 1 --slot 40 is a wrong slot number and ends with 2, while --sheets 1 --slot 5 is
// a proper request that ends with 1 when slot 5 has no finished test.
constexpr std::string_view closing = R"(Exit status:
  0     --help, --version, an export (--csv, --items, --json, --report,
        --sheets, --matrix, --progress), --trash, --restore or
        --class-name done
  1     an export failed: no roster or answer key in the folder, a FOLDER
        that is no MANAGEMENT disk or is named twice, classes whose answer
        keys differ, a score file that cannot be read, a read error, the
        output (standard output, or the file of -o) not writable,
        SOURCE_DATE_EPOCH not a number of seconds, or (--sheets --slot) a
        slot with no finished test; --trash or --restore failed: not the
        MANAGEMENT disk, no such item, the roster full, a file that cannot
        be read or written; --class-name failed: no MANAGEMENT disk in the
        folder, a disk that takes no lock, class.txt not writable
  2     a wrong argument, test number, slot number or ID, --slot with
        several FOLDERs, a class name that cannot be one, or a page
        (--report, --sheets, --progress) to a terminal without -o
  99    a fatal error, after the "ERROR :" lines and a line on standard
        error that tells the cause and what to do
  157   ended with Escape

See listdel(1) for more.
)";

// The trash of the MANAGEMENT disk, and the options that work on it.
const trash_disk management_trash = {listdel_name, "MANAGEMENT disk",
                                     std::span(management_label_file.data(), 1)};
// Binds the disk, so that the --trash row can name a function that takes a test alone. The number
// is optional there, and test goes on unchanged: whatever value stands for no number has to mean
// both tests to list_trash.
int list_management_trash(int16_t test) {
  return list_trash(management_trash, test);
}
// The parameter is optional because the functions of word_options share one signature, the one
// class_name needs. --restore itself cannot do without its word: *id is read without a test, so id
// must hold a value, and calling this with an empty one is undefined behaviour.
int restore_management_item(std::optional<std::string_view> id) {
  return restore_to_roster(management_trash, *id);
}
// The optional is passed on as it is, not unwrapped as for --restore, since NAME may be left out:
// run_class_name_option can then tell no name given from a name that is an empty word.
int class_name(std::optional<std::string_view> name) {
  return run_class_name_option(listdel_name, name);
}

// One constant for the three places that must agree on the spelling: the lookup in
// export_results_as, the list of what --csv takes, and the row in modifiers. The usage text spells
// it out separately.
constexpr std::string_view summary_flag = "--summary";

// The class results, or with --summary the class in one row.
int export_results_as(int16_t test, const option_modifiers& given) {
  // Choosing here lets --csv stay a single row of options: --csv 2 --summary goes to
  // export_summary, --csv 2 alone to export_results. Both get given whole, so other modifiers are
  // not lost on the way.
  return given.has(summary_flag) ? export_summary(test, given) : export_results(test, given);
}

// The progress in the form its modifiers ask for: the page, CSV or JSON.
int export_progress_as(int16_t test, const option_modifiers& given) {
  // Here --csv is the modifier after --progress, not the option of the same name that takes a test
  // number. It shares the group "form" with --json and --anonymous, which the usage shows as
  // alternatives; were both --csv and --json present, this order would make it CSV.
  if (given.has("--csv")) return export_progress_csv(test, given);
  // Unlike summary_flag, the two names are literals, repeated in progress_modifiers and in
  // modifiers. A new spelling in one place alone would make has() miss the flag, and the run would
  // fall through to the page.
  if (given.has("--json")) return export_progress_json(test, given);
  // Reached with no modifier and with --anonymous alike, so hiding the names is left to
  // export_progress, which finds the flag in given.
  return export_progress(test, given);
}

// What may follow --csv. A name listed for an option also needs its row in modifiers, which holds
// its group or its range of values. The array sizes are written out: one entry too many does not
// compile, but one too few leaves an empty name at the end.
constexpr std::array<std::string_view, 1> results_modifiers = {summary_flag};
// --report takes no --slot, since its page shows the class as a whole; only the sheets can be cut
// down to one student.
constexpr std::array<std::string_view, 1> report_modifiers = {anonymous_flag};
// The student sheets: one student's alone, names hidden.
constexpr std::array<std::string_view, 2> sheet_modifiers = {slot_modifier, anonymous_flag};
// The progress: as CSV or JSON in place of the page, or the page with names hidden.
constexpr std::array<std::string_view, 3> progress_modifiers = {"--csv", "--json", anonymous_flag};

// Each row sets one of two functions: run_with for the exports, which also get the modifiers, or
// run for --trash, which gets the test alone. The rows with page and page_file are the three HTML
// pages, those the usage sends to a terminal only with -o; the CSV and JSON rows leave both out.
// --progress as CSV or JSON starts from a page row too, which is why those modifiers carry
// writes_text. The designated names must keep the order in which test_option declares its members.
constexpr std::array<test_option, 8> options = {{
    {.name = "--csv",
     .run = nullptr,
     .run_with = export_results_as,
     .modifiers = results_modifiers},
    {.name = "--items", .run = nullptr, .run_with = export_items},
    {.name = "--json", .run = nullptr, .run_with = export_json},
    {.name = "--report",
     .run = nullptr,
     .run_with = export_report,
     .modifiers = report_modifiers,
     .page = "the report page",
     .page_file = "class.html"},
    // The student sheets and the item matrix.
    {.name = "--sheets",
     .run = nullptr,
     .run_with = export_sheets,
     .modifiers = sheet_modifiers,
     .page = "the sheets page",
     .page_file = "sheets.html"},
    {.name = "--matrix", .run = nullptr, .run_with = export_matrix},
    // Both tests at once: no test number.
    {.name = "--progress",
     .run = nullptr,
     .run_with = export_progress_as,
     .modifiers = progress_modifiers,
     .no_number = true,
     .page = "the progress page",
     .page_file = "progress.html"},
    {.name = "--trash", .run = list_management_trash, .number_optional = true, .no_export = true},
}};

// The options followed by a word instead of a test number. The first row is filled by position:
// the option, what its word is, the check of that word, and the function to run. The second is
// built by a call within a constexpr array, so class_name_word_option has to stay usable at
// compile time.
constexpr std::array<word_option, 2> word_options = {{
    {"--restore", "an item ID of the trash (listdel --trash lists them)", is_trash_id,
     restore_management_item},
    class_name_word_option(class_name),
}};

// --csv and --json are modifiers only after --progress, and each of the
// three changes what the progress is written as: the first two as text in
// place of the page.
constexpr std::array<option_modifier, 5> modifiers = {{
    {.name = anonymous_flag, .group = "form"},
    {slot_modifier, 1, slot_total, "a slot number"},
    {.name = "--csv", .group = "form", .writes_text = true},
    {.name = "--json", .group = "form", .writes_text = true},
    {.name = summary_flag},
}};

}  // namespace

// A const object at namespace scope is private to its source file unless declared extern before;
// the declaration in options.h gives this one external linkage, so main.cpp can link to it. Keep
// that include, and keep the object outside the unnamed namespace. A new text or table has no
// effect until it is named here.
const command_line listdel_command_line = {
    .program_name = listdel_name,
    .usage = usage,
    .usage_rest = usage_rest,
    .keys = keys,
    .files = files,
    .settings = settings,
    .closing = closing,
    .options = options,
    .modifiers = modifiers,
    .word_options = word_options,
};

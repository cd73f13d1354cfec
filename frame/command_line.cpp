// The command line of both programs: the options are checked and handled
// before the frame starts, and a program started with none runs as it
// always has.
#include "frame/command_line.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "console/console.h"
#include "drive/drive_output.h"
#include "platform/stdstream.h"
#include "platform/text.h"

namespace {

constexpr std::string_view package_name = "english-management";
// The keys of the menu and the grids, which both programs share.
constexpr std::string_view shared_keys =
    "Keys:\n"
    "  Space, Down, Up   move the X over the menu entries\n"
    "  Enter             run the marked entry; pick the marked name\n"
    "  arrow keys        move over the names (Left and Right between the columns)\n"
    "  F1                the help page; Space closes it\n";
constexpr std::string_view settings_heading = "Settings (environment variables):\n";
constexpr std::string_view setting_indent = "                ";  // 16 columns

// A setting as --help lists it: the name in a column of its own, the lines
// of its text beside and below it.
std::string setting_lines(const setting& entry) {
  std::string name = "  " + std::string(entry.name);
  if (name.size() + 1 > setting_indent.size()) {
    name += '\n';
    name += setting_indent;
  } else {
    name.resize(setting_indent.size(), ' ');
  }
  std::string lines;
  std::string_view text = entry.text;
  for (bool first = true; !text.empty(); first = false) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    lines += first ? name : std::string(setting_indent);
    lines += line;
    lines += '\n';
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

// One line on standard error, the reason and where the options are told,
// and nothing on standard output.
[[noreturn]] void usage_error(const command_line& line, std::string_view reason) {
  stdstream_err(std::string(line.program_name) + ": " + std::string(reason) + "; see '" +
                std::string(line.program_name) + " --help'\n");
  std::exit(exit_usage);
}

// An argument the program does not take, and the option it comes nearest.
[[noreturn]] void unknown_argument(const command_line& line, std::string_view argument) {
  const std::string_view near = nearest_option(line, argument);
  usage_error(line, "unknown argument '" + std::string(argument) + "'" +
                        (near.empty() ? "" : " (did you mean " + std::string(near) + "?)"));
}

// Ends the process after writing the text to standard output.
[[noreturn]] void answer(const command_line& line, const std::string& text) {
  std::exit(write_output(line.program_name, text));
}

const test_option* find_option(const command_line& line, std::string_view name) {
  for (const test_option& option : line.options) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

const option_flag* find_flag(const command_line& line, std::string_view name) {
  for (const option_flag& flag : line.flags) {
    if (flag.name == name) return &flag;
  }
  return nullptr;
}

// The test number as the option is given it: "1" is test #1 (0), "2" test #2 (1).
std::optional<int16_t> test_number(std::string_view text) {
  if (text == "1") return 0;
  if (text == "2") return 1;
  return std::nullopt;
}

// The options that -o goes with: "--csv, --items, --json or --report".
std::string option_names(const command_line& line) {
  std::string names;
  for (size_t k = 0; k < line.options.size(); ++k) {
    if (k > 0) names += k + 1 == line.options.size() ? " or " : ", ";
    names += line.options[k].name;
  }
  return names;
}

// The edits (a letter put in, left out, changed, or two swapped) that make
// one word of the other, in any case.
size_t edit_distance(std::string_view a, std::string_view b) {
  const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; };
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      const bool same = lower(a[i - 1]) == lower(b[j - 1]);
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same ? 0 : 1)});
      if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) &&
          lower(a[i - 2]) == lower(b[j - 1]))
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// What the arguments ask for, once every one of them has been checked.
struct request {
  bool help = false;
  bool version = false;
  const test_option* option = nullptr;
  int16_t test = 0;
  const option_flag* flag = nullptr;
  std::optional<std::string_view> output;
  std::vector<std::string_view> operands;  // the words that are no option
};

// The value of an option that takes one: after '=' in the same argument,
// else the next argument, unless that is another option. none when there is
// no value; k then stays.
std::optional<std::string_view> value_of(std::string_view argument, size_t equals, int& k, int argc,
                                         const char* const* argv) {
  if (equals != std::string_view::npos) return argument.substr(equals + 1);
  if (k + 1 >= argc) return std::nullopt;
  const std::string_view next = argv[k + 1];
  if (next.size() > 1 && next[0] == '-' && !test_number(next)) return std::nullopt;
  ++k;
  return next;
}

// The file of -o, --output FILE, --output=FILE or -oFILE.
void take_output(const command_line& line, request& asked, std::optional<std::string_view> file) {
  if (!file || file->empty()) usage_error(line, "-o needs a file name (or - for standard output)");
  if (asked.output) usage_error(line, "one -o at a time");
  asked.output = file;
}

// Every argument checked and taken, or the process ended with the one line
// of a usage error.
request read_arguments(const command_line& line, int argc, const char* const* argv) {
  request asked;
  bool options_ended = false;
  for (int k = 1; k < argc; ++k) {
    const std::string_view argument = argv[k];
    if (options_ended || argument.size() < 2 || argument[0] != '-') {
      asked.operands.push_back(argument);
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    const size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const bool has_value = equals != std::string_view::npos;
    if (name == "-h" || name == "--help" || name == "-V" || name == "--version") {
      if (has_value) usage_error(line, std::string(name) + " takes no value");
      (name == "-h" || name == "--help" ? asked.help : asked.version) = true;
      continue;
    }
    if (!line.options.empty() && (name == "-o" || name == "--output")) {
      take_output(line, asked, value_of(argument, equals, k, argc, argv));
      continue;
    }
    if (!line.options.empty() && argument.starts_with("-o") && !argument.starts_with("--")) {
      take_output(line, asked, argument.substr(2));
      continue;
    }
    if (const option_flag* given = find_flag(line, name)) {
      if (has_value) usage_error(line, std::string(name) + " takes no value");
      asked.flag = given;
      continue;
    }
    const test_option* option = find_option(line, name);
    if (option == nullptr) unknown_argument(line, argument);
    const std::optional<std::string_view> value = value_of(argument, equals, k, argc, argv);
    if (!value) usage_error(line, std::string(name) + " needs a test number, 1 or 2");
    const std::optional<int16_t> test = test_number(*value);
    if (!test) {
      usage_error(
          line, std::string(name) + " takes test number 1 or 2, not '" + std::string(*value) + "'");
    }
    if (asked.option != nullptr) usage_error(line, "one option with a test number at a time");
    asked.option = option;
    asked.test = *test;
  }

  // No option takes a word of its own yet: a word is a slip ("csv 1").
  if (!asked.operands.empty()) unknown_argument(line, asked.operands.front());
  if (asked.flag != nullptr &&
      (asked.option == nullptr || asked.option->name != asked.flag->option))
    usage_error(line,
                std::string(asked.flag->name) + " goes with " + std::string(asked.flag->option));
  if (asked.output && asked.option == nullptr && !asked.help && !asked.version)
    usage_error(line, "-o goes with " + option_names(line));
  return asked;
}

// The file of -o, for write_output; none for standard output.
std::optional<std::string> output_file;

}  // namespace

int write_output(std::string_view program_name, std::string_view text) {
  if (!output_file) {
    if (stdstream_out(text)) return 0;
    stdstream_err(std::string(program_name) + ": cannot write to standard output\n");
    return exit_run_failed;
  }
  const drive_output_fault fault = drive_write_output(*output_file, text);
  if (fault.error == 0) return 0;
  const std::string path = drive_output_path(*output_file);
  const size_t slash = path.find_last_of('/');
  const std::string cause = fault.no_folder
                                ? "there is no folder " + path.substr(0, slash == 0 ? 1 : slash)
                                : system_words(fault.error);
  stdstream_err(std::string(program_name) + ": " + text_shown(*output_file) +
                " cannot be written: " + text_shown(cause) + "\n");
  return exit_run_failed;
}

std::string_view nearest_option(const command_line& line, std::string_view argument) {
  const auto bare = [](std::string_view word) {
    word = word.substr(0, word.find('='));
    while (word.starts_with('-')) word.remove_prefix(1);
    return word;
  };
  std::vector<std::string_view> names = {"--help", "--version"};
  if (!line.options.empty()) names.push_back("--output");
  for (const test_option& option : line.options) names.push_back(option.name);
  for (const option_flag& flag : line.flags) names.push_back(flag.name);
  const std::string_view given = bare(argument);
  std::string_view nearest;
  size_t best = 0;
  for (std::string_view name : names) {
    if (name == argument) return {};  // the option itself, after "--"
    const std::string_view word = bare(name);
    // Short names take one slip, longer ones two.
    const size_t allowed = word.size() <= 4 ? 1 : 2;
    const size_t distance = edit_distance(given, word);
    if (distance <= allowed && (nearest.empty() || distance < best)) {
      nearest = name;
      best = distance;
    }
  }
  return nearest;
}

std::string help_text_of(const command_line& line) {
  std::string text(line.usage);
  text += shared_keys;
  text += line.keys;
  text += '\n';
  text += line.files;
  text += '\n';
  text += settings_heading;
  for (const setting& entry : line.settings) text += setting_lines(entry);
  text += '\n';
  text += line.closing;
  return text;
}

std::string version_text_of(const command_line& line) {
  return std::string(line.program_name) + " (" + std::string(package_name) + ") " +
         PACKAGE_VERSION + "\n";
}

void take_command_line(const command_line& line, int argc, const char* const* argv) {
  if (argc <= 1 || (argc == 2 && std::string_view(argv[1]) == "exec")) return;
  const request asked = read_arguments(line, argc, argv);
  if (asked.help) answer(line, help_text_of(line));
  if (asked.version) answer(line, version_text_of(line));
  if (asked.option == nullptr) return;  // "--" alone: no option at all
  const test_option& option = *asked.option;
  if (!option.page.empty() && !asked.output && stdstream_out_is_terminal()) {
    stdstream_err(std::string(line.program_name) + ": " + std::string(option.page) +
                  " is HTML; give a file: " + std::string(line.program_name) + " " +
                  std::string(option.name) + " " + std::to_string(asked.test + 1) +
                  (asked.flag != nullptr ? " " + std::string(asked.flag->name) : "") + " -o " +
                  std::string(option.page_file) + "\n");
    std::exit(exit_usage);
  }
  if (asked.output && *asked.output != "-") output_file = std::string(*asked.output);
  std::exit(asked.flag != nullptr ? asked.flag->run(asked.test) : option.run(asked.test));
}

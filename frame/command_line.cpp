// The command line of both programs: the options are handled before the
// frame starts, and a program started with none runs as it always has.
#include "frame/command_line.h"

#include <cstdlib>
#include <optional>

#include "console/console.h"
#include "platform/stdstream.h"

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

[[noreturn]] void usage_error(const command_line& line, std::string_view reason) {
  stdstream_err(std::string(line.program_name) + ": " + std::string(reason) + "\n\n" +
                help_text_of(line));
  std::exit(exit_usage);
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

const word_option* find_word_option(const command_line& line, std::string_view name) {
  for (const word_option& option : line.word_options) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// The flag of that name that goes with the option of that name, if any.
const option_flag* find_flag(const command_line& line, std::string_view name,
                             std::string_view option) {
  for (const option_flag& flag : line.flags) {
    if (flag.name == name && flag.option == option) return &flag;
  }
  return nullptr;
}

// The options a flag goes with: "--report or --progress"; empty for no flag.
std::string flag_options(const command_line& line, std::string_view name) {
  std::string options;
  for (const option_flag& flag : line.flags) {
    if (flag.name != name) continue;
    if (!options.empty()) options += " or ";
    options += flag.option;
  }
  return options;
}

// The test number as the option is given it: "1" is test #1 (0), "2" test #2 (1).
std::optional<int16_t> test_number(std::string_view text) {
  if (text == "1") return 0;
  if (text == "2") return 1;
  return std::nullopt;
}

}  // namespace

int write_output(std::string_view program_name, std::string_view text) {
  if (stdstream_out(text)) return 0;
  stdstream_err(std::string(program_name) + ": cannot write to standard output\n");
  return exit_run_failed;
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
  const test_option* chosen = nullptr;
  const word_option* chosen_word = nullptr;
  std::string_view word;
  std::string_view flag;  // its entry is found once the option is known
  int16_t chosen_test = 0;
  for (int k = 1; k < argc; ++k) {
    const std::string_view argument = argv[k];
    if (argument.empty() || argument[0] != '-') continue;
    if (argument == "--help") answer(line, help_text_of(line));
    if (argument == "--version") answer(line, version_text_of(line));

    // "--csv 1" or "--csv=1".
    const size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const test_option* option = find_option(line, name);
    const bool after_its_option =
        chosen != nullptr && find_flag(line, name, chosen->name) != nullptr;
    if (after_its_option || (option == nullptr && !flag_options(line, name).empty())) {
      if (equals != std::string_view::npos)
        usage_error(line, std::string(name) + " takes no value");
      if (!flag.empty() && flag != name)
        usage_error(line, std::string(flag) + " and " + std::string(name) + " do not go together");
      flag = name;
      continue;
    }
    const word_option* word_taker = find_word_option(line, name);
    if (option == nullptr && word_taker == nullptr)
      usage_error(line, "unknown option '" + std::string(argument) + "'");
    if (chosen != nullptr && (chosen->no_number || (option != nullptr && option->no_number)))
      usage_error(line,
                  std::string(chosen->name) + " and " + std::string(name) + " do not go together");
    if (chosen != nullptr && option != nullptr)
      usage_error(line, "one option with a test number at a time");
    if (chosen != nullptr || chosen_word != nullptr)
      usage_error(line, "one option with a value at a time");
    if (option != nullptr && option->no_number) {
      if (equals != std::string_view::npos)
        usage_error(line, std::string(name) + " takes no value");
      chosen = option;
      chosen_test = every_test;
      continue;
    }
    // A number that may be left out is the next argument only when that is
    // no option itself.
    const bool next_is_value =
        k + 1 < argc && (option == nullptr || !option->number_optional || argv[k + 1][0] != '-');
    std::string_view value;
    bool given = true;
    if (equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
    } else if (next_is_value) {
      value = argv[++k];
    } else if (option != nullptr && option->number_optional) {
      given = false;
    } else if (option != nullptr) {
      usage_error(line, std::string(name) + " needs a test number, 1 or 2");
    } else {
      usage_error(line, std::string(name) + " needs " + std::string(word_taker->what));
    }
    if (word_taker != nullptr) {
      if (!word_taker->valid(value)) {
        usage_error(line, std::string(name) + " takes " + std::string(word_taker->what) +
                              ", not '" + std::string(value) + "'");
      }
      chosen_word = word_taker;
      word = value;
      continue;
    }
    const std::optional<int16_t> test = given ? test_number(value) : every_test;
    if (!test) {
      usage_error(
          line, std::string(name) + " takes test number 1 or 2, not '" + std::string(value) + "'");
    }
    chosen = option;
    chosen_test = *test;
  }
  if (!flag.empty()) {
    const option_flag* given = chosen != nullptr ? find_flag(line, flag, chosen->name) : nullptr;
    if (given == nullptr)
      usage_error(line, std::string(flag) + " goes with " + flag_options(line, flag));
    std::exit(given->run(chosen_test));
  }
  if (chosen_word != nullptr) std::exit(chosen_word->run(word));
  if (chosen != nullptr) std::exit(chosen->run(chosen_test));
}

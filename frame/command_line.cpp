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

const text_option* find_text_option(const command_line& line, std::string_view name) {
  for (const text_option& option : line.text_options) {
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

}  // namespace

int write_output(std::string_view program_name, std::string_view text) {
  if (stdstream_out(text)) return 0;
  stdstream_err(std::string(program_name) + ": cannot write to standard output\n");
  return exit_run_failed;
}

std::string help_text_of(const command_line& line) {
  std::string text(line.usage);
  for (const text_option& option : line.text_options) text += option.help;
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
  const option_flag* flag = nullptr;
  int16_t chosen_test = 0;
  const text_option* chosen_text = nullptr;
  std::optional<std::string_view> text;
  for (int k = 1; k < argc; ++k) {
    const std::string_view argument = argv[k];
    if (argument.empty() || argument[0] != '-') continue;
    if (argument == "--help") answer(line, help_text_of(line));
    if (argument == "--version") answer(line, version_text_of(line));

    // "--csv 1" or "--csv=1".
    const size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    if (const option_flag* given = find_flag(line, name)) {
      if (equals != std::string_view::npos)
        usage_error(line, std::string(name) + " takes no value");
      flag = given;
      continue;
    }
    if (const text_option* given = find_text_option(line, name)) {
      if (chosen != nullptr || chosen_text != nullptr) usage_error(line, "one option at a time");
      chosen_text = given;
      if (equals != std::string_view::npos) {
        text = argument.substr(equals + 1);
      } else if (k + 1 < argc && argv[k + 1][0] != '-') {
        text = argv[++k];
      }
      continue;
    }
    if (chosen_text != nullptr) usage_error(line, "one option at a time");
    const test_option* option = find_option(line, name);
    if (option == nullptr) usage_error(line, "unknown option '" + std::string(argument) + "'");
    std::string_view value;
    if (equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
    } else if (k + 1 < argc) {
      value = argv[++k];
    } else {
      usage_error(line, std::string(name) + " needs a test number, 1 or 2");
    }
    const std::optional<int16_t> test = test_number(value);
    if (!test) {
      usage_error(
          line, std::string(name) + " takes test number 1 or 2, not '" + std::string(value) + "'");
    }
    if (chosen != nullptr) usage_error(line, "one option with a test number at a time");
    chosen = option;
    chosen_test = *test;
  }
  if (flag != nullptr) {
    if (chosen == nullptr || chosen->name != flag->option)
      usage_error(line, std::string(flag->name) + " goes with " + std::string(flag->option));
    std::exit(flag->run(chosen_test));
  }
  if (chosen != nullptr) std::exit(chosen->run(chosen_test));
  if (chosen_text != nullptr) std::exit(chosen_text->run(text));
}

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

const option_modifier* find_modifier(const command_line& line, std::string_view name) {
  for (const option_modifier& modifier : line.modifiers) {
    if (modifier.name == name) return &modifier;
  }
  return nullptr;
}

bool takes_modifier(const test_option& option, std::string_view name) {
  for (std::string_view modifier : option.modifiers) {
    if (modifier == name) return true;
  }
  return false;
}

// "--anonymous goes with --report, --sheets or --progress": the options
// that take it.
std::string goes_with(const command_line& line, std::string_view name) {
  std::vector<std::string_view> takers;
  for (const test_option& option : line.options) {
    if (takes_modifier(option, name)) takers.push_back(option.name);
  }
  std::string options;
  for (size_t i = 0; i < takers.size(); ++i) {
    if (i > 0) options += i + 1 == takers.size() ? " or " : ", ";
    options += takers[i];
  }
  return std::string(name) + " goes with " + options;
}

// A modifier of the same group as modifier among those given; none when
// modifier has no group or none of its group was given.
const option_modifier* same_group(const command_line& line, const option_modifiers& given,
                                  const option_modifier& modifier) {
  if (modifier.group.empty()) return nullptr;
  for (const option_modifier& other : line.modifiers) {
    if (other.name != modifier.name && other.group == modifier.group && given.has(other.name))
      return &other;
  }
  return nullptr;
}

// A modifier's number: digits only, from lowest to highest.
std::optional<int16_t> modifier_number(const option_modifier& modifier, std::string_view text) {
  if (text.empty() || text.size() > 5 ||
      text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  int value = 0;
  for (char digit : text) value = 10 * value + (digit - '0');
  if (value < modifier.lowest || value > modifier.highest) return std::nullopt;
  return static_cast<int16_t>(value);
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
  for (const word_option& option : line.word_options) text += option.help;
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

bool option_modifiers::has(std::string_view name) const {
  return number(name).has_value();
}

std::optional<int16_t> option_modifiers::number(std::string_view name) const {
  for (const auto& [given, value] : given_) {
    if (given == name) return value;
  }
  return std::nullopt;
}

void option_modifiers::add(std::string_view name, int16_t number) {
  given_.emplace_back(name, number);
}

void take_command_line(const command_line& line, int argc, const char* const* argv) {
  const test_option* chosen = nullptr;
  const word_option* chosen_word = nullptr;
  std::optional<std::string_view> word;
  int16_t chosen_test = 0;
  option_modifiers given;
  for (int k = 1; k < argc; ++k) {
    const std::string_view argument = argv[k];
    if (argument.empty() || argument[0] != '-') continue;
    if (argument == "--help") answer(line, help_text_of(line));
    if (argument == "--version") answer(line, version_text_of(line));

    // "--csv 1" or "--csv=1".
    const size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    // The value after the "=", else the next argument, which the loop then passes.
    const auto value_of = [&](std::string_view needs) -> std::string_view {
      if (equals != std::string_view::npos) return argument.substr(equals + 1);
      if (k + 1 < argc) return argv[++k];
      usage_error(line, std::string(name) + " needs " + std::string(needs));
    };
    const test_option* option = find_option(line, name);
    const option_modifier* modifier = find_modifier(line, name);
    if (modifier != nullptr && option != nullptr &&
        (chosen == nullptr || !takes_modifier(*chosen, name)))
      modifier = nullptr;
    if (modifier != nullptr) {
      const bool flag = modifier->lowest == 0 && modifier->highest == 0;
      if (const option_modifier* other = same_group(line, given, *modifier))
        usage_error(line, std::string(other->name) + " and " + std::string(name) +
                              " do not go together");
      if (flag) {
        if (equals != std::string_view::npos)
          usage_error(line, std::string(name) + " takes no value");
        if (!given.has(name)) given.add(name, 0);
        continue;
      }
      const std::string_view value = value_of(modifier->what_number);
      const std::optional<int16_t> number = modifier_number(*modifier, value);
      if (!number) {
        usage_error(line, std::string(name) + " takes " + std::string(modifier->what_number) +
                              " from " + std::to_string(modifier->lowest) + " to " +
                              std::to_string(modifier->highest) + ", not '" + std::string(value) +
                              "'");
      }
      if (given.has(name)) usage_error(line, std::string(name) + " given twice");
      given.add(name, *number);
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
    if (chosen != nullptr || chosen_word != nullptr) usage_error(line, "one option at a time");
    if (option != nullptr && option->no_number) {
      if (equals != std::string_view::npos)
        usage_error(line, std::string(name) + " takes no value");
      chosen = option;
      chosen_test = every_test;
      continue;
    }
    // A value that may be left out is the next argument only when that is
    // no option itself.
    const bool optional =
        option != nullptr ? option->number_optional : word_taker->word_optional;
    const bool next_is_value = k + 1 < argc && (!optional || argv[k + 1][0] != '-');
    std::string_view value;
    bool taken = true;
    if (equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
    } else if (next_is_value) {
      value = argv[++k];
    } else if (optional) {
      taken = false;
    } else if (option != nullptr) {
      usage_error(line, std::string(name) + " needs a test number, 1 or 2");
    } else {
      usage_error(line, std::string(name) + " needs " + std::string(word_taker->what));
    }
    if (word_taker != nullptr) {
      if (taken && word_taker->valid != nullptr && !word_taker->valid(value)) {
        usage_error(line, std::string(name) + " takes " + std::string(word_taker->what) +
                              ", not '" + std::string(value) + "'");
      }
      chosen_word = word_taker;
      if (taken) word = value;
      continue;
    }
    const std::optional<int16_t> test = taken ? test_number(value) : every_test;
    if (!test) {
      usage_error(
          line, std::string(name) + " takes test number 1 or 2, not '" + std::string(value) + "'");
    }
    chosen = option;
    chosen_test = *test;
  }
  for (const option_modifier& modifier : line.modifiers) {
    if (given.has(modifier.name) && (chosen == nullptr || !takes_modifier(*chosen, modifier.name)))
      usage_error(line, goes_with(line, modifier.name));
  }
  if (chosen_word != nullptr) std::exit(chosen_word->run(word));
  if (chosen == nullptr) return;
  std::exit(chosen->run_with != nullptr ? chosen->run_with(chosen_test, given)
                                        : chosen->run(chosen_test));
}

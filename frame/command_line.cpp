// The command line of both programs: the options are checked and handled
// before the frame starts, and a program started with none runs as it
// always has.
#include "frame/command_line.h"

#include <algorithm>
#include <cstdlib>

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
  return std::find(option.modifiers.begin(), option.modifiers.end(), name) !=
         option.modifiers.end();
}

// "--a, --b or --c": the names of the options that pass the test.
template <typename Test>
std::string option_names(const command_line& line, Test passes) {
  std::vector<std::string_view> names;
  for (const test_option& option : line.options) {
    if (passes(option)) names.push_back(option.name);
  }
  std::string text;
  for (size_t k = 0; k < names.size(); ++k) {
    if (k > 0) text += k + 1 == names.size() ? " or " : ", ";
    text += names[k];
  }
  return text;
}

bool writes_export(const test_option& option) {
  return !option.no_export;
}

bool has_exports(const command_line& line) {
  return std::any_of(line.options.begin(), line.options.end(), writes_export);
}

// A modifier that takes no number.
bool is_flag(const option_modifier& modifier) {
  return modifier.lowest == 0 && modifier.highest == 0;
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
  option_modifiers given;
  const word_option* word_taker = nullptr;
  std::optional<std::string_view> word;
  std::optional<std::string_view> output;
  std::vector<std::string_view> operands;  // the words that are no option, and no export's folder
};

// The arguments, walked over once: each one taken in turn, a value with
// the option it belongs to.
class argument_reader {
 public:
  argument_reader(const command_line& line, int argc, const char* const* argv)
      : line_(line), argc_(argc), argv_(argv) {}

  request read();

 private:
  // The value of an option that takes one: after '=' in the same argument,
  // else the next argument, unless that is another option; a value that may
  // be left out is never one that begins with '-'. none when there is no
  // value; the next argument is then left for itself.
  std::optional<std::string_view> value(bool optional = false) {
    if (equals_ != std::string_view::npos) return argument_.substr(equals_ + 1);
    if (k_ + 1 >= argc_) return std::nullopt;
    const std::string_view next = argv_[k_ + 1];
    if (optional ? next.starts_with('-') : next.size() > 1 && next[0] == '-' && !test_number(next))
      return std::nullopt;
    ++k_;
    return next;
  }
  bool has_value() const { return equals_ != std::string_view::npos; }
  void no_value() const {
    if (has_value()) usage_error(line_, std::string(name_) + " takes no value");
  }

  // -o, --output FILE, --output=FILE or -oFILE.
  void take_output(std::optional<std::string_view> file);
  void take_modifier(const option_modifier& modifier);
  void take_option(const test_option* option, const word_option* word_taker);
  // The checks that need every argument: words left over, modifiers and -o
  // without an option they go with.
  void check_whole() const;

  const command_line& line_;
  const int argc_;
  const char* const* argv_;
  int k_ = 0;
  std::string_view argument_;
  std::string_view name_;  // the argument up to its '='
  size_t equals_ = std::string_view::npos;
  request asked_;
};

request argument_reader::read() {
  const bool exports = has_exports(line_);
  bool options_ended = false;
  for (k_ = 1; k_ < argc_; ++k_) {
    argument_ = argv_[k_];
    if (options_ended || argument_.size() < 2 || argument_[0] != '-') {
      // A word after an export is a folder it reads.
      if (asked_.option != nullptr && writes_export(*asked_.option)) {
        asked_.given.add_folder(argument_);
      } else {
        asked_.operands.push_back(argument_);
      }
      continue;
    }
    if (argument_ == "--") {
      options_ended = true;
      continue;
    }
    equals_ = argument_.find('=');
    name_ = argument_.substr(0, equals_);
    if (name_ == "-h" || name_ == "--help" || name_ == "-V" || name_ == "--version") {
      no_value();
      (name_ == "-h" || name_ == "--help" ? asked_.help : asked_.version) = true;
      continue;
    }
    if (exports && (name_ == "-o" || name_ == "--output")) {
      take_output(value());
      continue;
    }
    if (exports && argument_.starts_with("-o") && !argument_.starts_with("--")) {
      take_output(argument_.substr(2));
      continue;
    }
    const test_option* option = find_option(line_, name_);
    const option_modifier* modifier = find_modifier(line_, name_);
    // An option's name is its modifier only after an option that takes it.
    if (modifier != nullptr && option != nullptr &&
        (asked_.option == nullptr || !takes_modifier(*asked_.option, name_)))
      modifier = nullptr;
    if (modifier != nullptr) {
      take_modifier(*modifier);
      continue;
    }
    const word_option* word_taker = find_word_option(line_, name_);
    if (option == nullptr && word_taker == nullptr) unknown_argument(line_, argument_);
    take_option(option, word_taker);
  }
  check_whole();
  return asked_;
}

void argument_reader::take_output(std::optional<std::string_view> file) {
  if (!file || file->empty()) usage_error(line_, "-o needs a file name (or - for standard output)");
  if (asked_.output) usage_error(line_, "one -o at a time");
  asked_.output = file;
}

void argument_reader::take_modifier(const option_modifier& modifier) {
  if (const option_modifier* other = same_group(line_, asked_.given, modifier))
    usage_error(line_,
                std::string(other->name) + " and " + std::string(name_) + " do not go together");
  if (is_flag(modifier)) {
    no_value();
    if (!asked_.given.has(name_)) asked_.given.add(modifier.name, 0);
    return;
  }
  const std::optional<std::string_view> text = value();
  if (!text) usage_error(line_, std::string(name_) + " needs " + std::string(modifier.what_number));
  const std::optional<int16_t> number = modifier_number(modifier, *text);
  if (!number) {
    usage_error(line_, std::string(name_) + " takes " + std::string(modifier.what_number) +
                           " from " + std::to_string(modifier.lowest) + " to " +
                           std::to_string(modifier.highest) + ", not '" + std::string(*text) + "'");
  }
  if (asked_.given.has(name_)) usage_error(line_, std::string(name_) + " given twice");
  asked_.given.add(modifier.name, *number);
}

void argument_reader::take_option(const test_option* option, const word_option* word_taker) {
  const test_option* chosen = asked_.option;
  if (chosen != nullptr && (chosen->no_number || (option != nullptr && option->no_number)))
    usage_error(line_,
                std::string(chosen->name) + " and " + std::string(name_) + " do not go together");
  if (chosen != nullptr && option != nullptr)
    usage_error(line_, "one option with a test number at a time");
  if (chosen != nullptr || asked_.word_taker != nullptr) usage_error(line_, "one option at a time");

  if (option != nullptr && option->no_number) {
    no_value();
    // A test number right after it is a slip, not a folder: "./1" names one.
    if (k_ + 1 < argc_ && test_number(argv_[k_ + 1]))
      usage_error(line_, std::string(name_) + " takes no test number");
    asked_.option = option;
    asked_.test = every_test;
    return;
  }
  const bool optional = option != nullptr ? option->number_optional : word_taker->word_optional;
  const std::optional<std::string_view> text = value(optional);
  if (!text && !optional) {
    usage_error(line_,
                std::string(name_) + " needs " +
                    (option != nullptr ? "a test number, 1 or 2" : std::string(word_taker->what)));
  }
  if (word_taker != nullptr) {
    if (text && word_taker->valid != nullptr && !word_taker->valid(*text)) {
      usage_error(line_, std::string(name_) + " takes " + std::string(word_taker->what) +
                             ", not '" + std::string(*text) + "'");
    }
    asked_.word_taker = word_taker;
    asked_.word = text;
    return;
  }
  const std::optional<int16_t> test = text ? test_number(*text) : every_test;
  if (!test) {
    usage_error(line_,
                std::string(name_) + " takes test number 1 or 2, not '" + std::string(*text) + "'");
  }
  asked_.option = option;
  asked_.test = *test;
}

void argument_reader::check_whole() const {
  // Only an export takes words after it, its folders: any other word is a slip ("csv 1").
  if (!asked_.operands.empty()) unknown_argument(line_, asked_.operands.front());
  for (const option_modifier& modifier : line_.modifiers) {
    if (!asked_.given.has(modifier.name) ||
        (asked_.option != nullptr && takes_modifier(*asked_.option, modifier.name)))
      continue;
    usage_error(line_, std::string(modifier.name) + " goes with " +
                           option_names(line_, [&](const test_option& option) {
                             return takes_modifier(option, modifier.name);
                           }));
  }
  if (asked_.output && (asked_.option == nullptr || asked_.option->no_export))
    usage_error(line_, "-o goes with " + option_names(line_, writes_export));
}

// Whether what the option writes, with its modifiers, is its page.
bool writes_page(const command_line& line, const request& asked) {
  if (asked.option->page.empty()) return false;
  for (const auto& [name, number] : asked.given.given()) {
    const option_modifier* modifier = find_modifier(line, name);
    if (modifier != nullptr && modifier->writes_text) return false;
  }
  return true;
}

// The command again with -o, to say how the page is asked for:
// "listdel --sheets 1 --slot 5 -o sheets.html".
std::string with_output_file(const command_line& line, const request& asked) {
  std::string command = std::string(line.program_name) + " " + std::string(asked.option->name);
  if (asked.test != every_test) command += " " + std::to_string(asked.test + 1);
  for (const auto& [name, number] : asked.given.given()) {
    const option_modifier* modifier = find_modifier(line, name);
    command += " " + std::string(name);
    if (modifier != nullptr && !is_flag(*modifier)) command += " " + std::to_string(number);
  }
  for (std::string_view folder : asked.given.folders()) command += " " + std::string(folder);
  return command + " -o " + std::string(asked.option->page_file);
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
  if (has_exports(line)) names.push_back("--output");
  for (const test_option& option : line.options) names.push_back(option.name);
  for (const option_modifier& modifier : line.modifiers) names.push_back(modifier.name);
  for (const word_option& option : line.word_options) names.push_back(option.name);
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
  for (const word_option& option : line.word_options) text += option.help;
  text += line.usage_rest;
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
  if (argc <= 1 || (argc == 2 && std::string_view(argv[1]) == "exec")) return;
  const request asked = argument_reader(line, argc, argv).read();
  if (asked.help) answer(line, help_text_of(line));
  if (asked.version) answer(line, version_text_of(line));
  if (asked.word_taker != nullptr) std::exit(asked.word_taker->run(asked.word));
  if (asked.option == nullptr) return;  // "--" alone: no option at all
  const test_option& option = *asked.option;
  if (writes_page(line, asked) && !asked.output && stdstream_out_is_terminal()) {
    stdstream_err(std::string(line.program_name) + ": " + std::string(option.page) +
                  " is HTML; give a file: " + with_output_file(line, asked) + "\n");
    std::exit(exit_usage);
  }
  if (asked.output && *asked.output != "-") output_file = std::string(*asked.output);
  std::exit(option.run_with != nullptr ? option.run_with(asked.test, asked.given)
                                       : option.run(asked.test));
}

// The name of a class: the first line of its disk's class file, or the
// name of the disk's folder, made fit to show wherever a line shows it.
#include "drive/class_name.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "drive/dos_names.h"
#include "platform/cp437.h"
#include "platform/utf8.h"

namespace {

// Whether a character of a name is shown: no control, no direction control
// and no byte-order mark (which an editor puts before the first line).
bool is_shown(char32_t code) {
  return code >= 0x20 && !(code >= 0x7F && code <= 0x9F) && !utf8_is_direction_control(code) &&
         code != 0xFEFF;
}

bool is_utf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const utf8_char ch = utf8_decode_at(text, at);
    if (ch.length == 0) return false;
    at += ch.length;
  }
  return true;
}

// The characters of UTF-8 text that are shown, a byte that is no part of a
// character left out, without the blanks at either end, and cut after the
// limit.
std::string shown_characters(std::string_view text) {
  std::string out;
  size_t count = 0;
  for (size_t at = 0; at < text.size() && count < class_name_limit;) {
    const utf8_char ch = utf8_decode_at(text, at);
    if (ch.length == 0) {
      ++at;
      continue;
    }
    if (is_shown(ch.code) && !(out.empty() && ch.code == ' ')) {
      out += text.substr(at, ch.length);
      ++count;
    }
    at += ch.length;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The first line of a text file, without its line end: all of it, so that
// no character is cut in two before the name is decoded.
std::string first_line(drive_file& file) {
  std::string line;
  for (int ch = drive_getc(file); ch >= 0 && ch != '\n'; ch = drive_getc(file))
    line += static_cast<char>(ch);
  return line;
}

// The folder's own name: the last name of the path it has once every link
// on the way is followed. When it cannot be found so, the last name of the
// path as given, unless that is a link's: then none.
std::string folder_name(const std::string& folder) {
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.c_str(), nullptr),
                                                         &std::free);
  struct stat st {};
  if (!real && ::lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return "";
  std::string path = real ? std::string(real.get()) : folder;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const size_t slash = path.rfind('/');
  return slash == std::string::npos || path.size() == 1 ? path : path.substr(slash + 1);
}

}  // namespace

std::string class_name_shown(std::string_view text) {
  if (is_utf8(text)) return shown_characters(text);
  // Written on DOS: each byte a letter of code page 437, its controls none.
  std::string decoded;
  for (char byte : text) {
    const auto code = static_cast<uint8_t>(byte);
    if (code >= 0x20 && code != 0x7F) utf8_append(decoded, cp437_to_unicode(code));
  }
  return shown_characters(decoded);
}

class_naming class_naming_of(const std::string& folder) {
  class_naming naming;
  const std::string spelled = dos_spelling(folder, class_file_name);
  if (!spelled.empty()) {
    const std::string path = folder + "/" + spelled;
    if (drive_handle file = drive_open_read_path(path)) {
      naming.file = path;
      naming.read_as = drive_file_id_of(*file);
      naming.name = class_name_shown(first_line(*file));
    }
  }
  if (naming.name.empty()) naming.name = shown_characters(folder_name(folder));
  return naming;
}

std::string class_name_of(const std::string& folder) {
  return class_naming_of(folder).name;
}

bool class_naming_holds(const class_naming& naming) {
  if (naming.file.empty()) return true;
  const drive_handle file = drive_open_read_path(naming.file);
  return file && drive_file_id_of(*file) == naming.read_as;
}

std::string of_class(std::string_view class_name) {
  return class_name.empty() ? std::string() : " of " + std::string(class_name);
}

std::string_view class_name_trimmed(std::string_view name) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

std::string class_name_fault(std::string_view name) {
  if (!is_utf8(name)) return "the class name is not UTF-8 text";
  size_t count = 0;
  const std::string_view trimmed = class_name_trimmed(name);
  for (size_t at = 0; at < trimmed.size(); ++count) {
    const utf8_char ch = utf8_decode_at(trimmed, at);
    if (!is_shown(ch.code)) {
      return "the class name holds a control character (a tab, a line end, an escape or a "
             "direction control)";
    }
    at += ch.length;
  }
  if (count == 0) return "the class name is empty";
  if (count > class_name_limit) {
    return "the class name has " + std::to_string(count) + " characters, more than the " +
           std::to_string(class_name_limit) + " shown";
  }
  return "";
}

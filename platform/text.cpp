// Texts put together from parts.
#include "platform/text.h"

#include <cctype>
#include <cstring>

std::string text_join(std::initializer_list<std::string_view> parts) {
  size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  std::string text;
  text.reserve(size);
  for (std::string_view part : parts) text += part;
  return text;
}

std::string system_words(int error) {
  if (error == 0) return "the system gave no reason";
  std::string words = std::strerror(error);
  if (!words.empty())
    words[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[0])));
  return words;
}

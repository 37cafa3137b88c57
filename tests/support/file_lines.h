// The lines of a file as a reader of it sees them: split at CR LF, LF or a lone CR,
// without their ends, and no empty line after the last line end.
#pragma once

#include <string_view>
#include <vector>

inline std::vector<std::string_view> FileLines(std::string_view data) {
  std::vector<std::string_view> lines;
  size_t pos = 0;
  while (pos < data.size()) {
    size_t end = data.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
      lines.push_back(data.substr(pos));
      break;
    }
    lines.push_back(data.substr(pos, end - pos));
    pos = end + (data[end] == '\r' && end + 1 < data.size() && data[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

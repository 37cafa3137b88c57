// Reading and writing one value of a profile file: the settings file ("" stands for
// it) or the holiday data file.
#pragma once

#include <string>
#include <string_view>

#include "platform/text.h"
#include "platform/warning_box.h"

namespace tz {

struct ProfileContext {
  std::string IniPath;
  WarningBox& warn;
  // The settings file's folder where it may not exist yet: a write to the settings
  // file makes it first. "" for a folder that is there.
  std::string IniFolder = "";
};

// The value under `key` in `section`, or `def` when the file, the section or the key
// is missing. Never fails: a read that fails shows the warning box and gives "".
Text Ini_Get(const ProfileContext& ctx, std::u16string_view section, std::u16string_view key,
             std::u16string_view def, const std::string& file = "");

// Stores the value, creating the file, section and key as needed. A value that cannot
// be written is lost without a message.
void Ini_Put(const ProfileContext& ctx, std::u16string_view section, std::u16string_view key,
             std::u16string_view value, const std::string& file = "");

}  // namespace tz

// Where the fuzzers keep their scratch folders.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// TMPDIR when set (scripts/fuzz points it at a folder it removes afterwards, since a
// run that ends on a finding leaves its folder), else tmpfs where there is one.
inline std::string TempBase() {
  const char* tmp = std::getenv("TMPDIR");
  if (tmp != nullptr && *tmp != '\0') return tmp;
  if (::access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return std::filesystem::temp_directory_path().string();
}

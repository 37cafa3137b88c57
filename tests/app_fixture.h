// A whole program started headless with a fixed today, in a fresh program folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/startup.h"
#include "fake_host.h"

namespace tz::testing {

// A folder removed with the object; each test gets its own.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tezuca-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Writes raw bytes to a file of the folder.
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(File(name), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string path_;
};

class AppTest : public ::testing::Test {
 protected:
  AppTest() { host.folder = folder.path(); }

  // Starts the program as a user would, with the files the test has put in place.
  App& Start() {
    app = std::make_unique<App>(host);
    shown = Main(*app);
    return *app;
  }

  TempFolder folder;
  FakeHost host;
  std::unique_ptr<App> app;
  bool shown = false;
};

}  // namespace tz::testing

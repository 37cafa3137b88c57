// A host for tests: a fixed today, a program folder and config folder of the test's
// choosing, a window whose position is a plain pair of numbers, and a warning box
// that records its messages.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/host.h"

namespace tz::testing {

class FakeHost : public Host {
 public:
  Date today{2026, 5, 10};
  std::string folder = "/nonexistent-tezuca-folder";
  bool otherInstance = false;
  // Whether the user may write the program folder (the only folder asked about).
  bool folderWritable = true;
  std::string configFolder = "/nonexistent-tezuca-config";
  std::vector<ScreenArea> monitors = std::vector<ScreenArea>(1, ScreenArea{0, 0, 19200, 14400});
  TwipSize outer{3525 + 2 * 60, 3045 + 60 + 330};
  int top = 0;
  int left = 0;
  std::vector<Text> warnings;

  Date Today() const override { return today; }
  std::string ProgramFolder() const override { return folder; }
  bool AnotherInstanceRunning() override { return otherInstance; }
  bool Writable(const std::string&) const override { return folderWritable; }
  bool Exists(const std::string& path) const override { return std::filesystem::exists(path); }
  bool Readable(const std::string& path) const override {
    return std::filesystem::is_regular_file(path) && ::access(path.c_str(), R_OK) == 0;
  }
  std::string UserConfigFolder() const override { return configFolder; }
  std::vector<ScreenArea> Monitors() const override { return monitors; }
  TwipSize WindowOuterSize() const override { return outer; }
  int WindowTop() const override { return top; }
  int WindowLeft() const override { return left; }
  void SetWindowTop(int twips) override { top = twips; }
  void SetWindowLeft(int twips) override { left = twips; }
  void ShowWarning(const Text& message) override { warnings.push_back(message); }
};

}  // namespace tz::testing

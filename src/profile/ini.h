// Reading and writing one value of a profile file: the settings file ("" stands for
// it) or the holiday data file.
#pragma once

#include <exception>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text.h"
#include "platform/warning_box.h"

namespace tz {

// The files whose read has failed in a run: the first failure of each shows the
// warning box, the others of that file pass in silence.
class FailedReads {
 public:
  // True the first time a path is given.
  bool First(const std::string& path) { return paths_.insert(path).second; }

 private:
  std::set<std::string> paths_;
};

class ProfileSnapshot;

// The files of one load, each read once: while it is in a context, the first Ini_Get
// of a file reads it, and every later one takes its value from that reading, so that
// a change made by another program meanwhile is seen whole or not at all. A read
// that failed fails alike each time without reading again. An Ini_Put through the
// context lets the written file be read afresh.
class ProfileReadings {
 public:
  ProfileReadings();
  ~ProfileReadings();
  ProfileReadings(const ProfileReadings&) = delete;
  ProfileReadings& operator=(const ProfileReadings&) = delete;

  // The reading of the file, made now where there is none yet; rethrows the failure
  // of a reading that failed.
  ProfileSnapshot& Of(const std::string& path);
  void Forget(const std::string& path);

 private:
  struct Reading {
    std::unique_ptr<ProfileSnapshot> snapshot;
    std::exception_ptr failure;
  };
  std::map<std::string, Reading> files_;
};

// The files that could not be given a value in a run, each with the cause of its
// first failed write.
class FailedSaves {
 public:
  void Note(const std::string& path, Text cause);
  // One message naming each file and its cause, "" when every write went through;
  // the record is empty afterwards.
  Text TakeWarning();

 private:
  std::vector<std::pair<std::string, Text>> files_;
};

struct ProfileContext {
  std::string IniPath;
  WarningBox& warn;
  // The settings file's folder where it may not exist yet: a write to the settings
  // file makes it first. "" for a folder that is there.
  std::string IniFolder = "";
  // The run's record of failed reads; without one, every failed read warns.
  FailedReads* failed = nullptr;
  // The readings of the load in progress; without them, each read reads the file.
  ProfileReadings* readings = nullptr;
  // The run's record of failed writes; without one, they pass unrecorded.
  FailedSaves* unsaved = nullptr;
};

// The value under `key` in `section`, or `def` when the file, the section or the key
// is missing. Never fails: a read that fails gives "", and the first failed read of
// a file shows the warning box, naming the file and the cause.
Text Ini_Get(const ProfileContext& ctx, std::u16string_view section, std::u16string_view key,
             std::u16string_view def, const std::string& file = "");

// The warning of a file that is there but could not be read: the path and one
// statement of the cause. For a reader of another kind of file, too.
Text ReadWarning(const std::string& path, const std::exception& e);

// Stores the value, creating the file, section and key as needed. A value that cannot
// be written is lost without a message to the caller; the context's FailedSaves
// records the file and the cause.
void Ini_Put(const ProfileContext& ctx, std::u16string_view section, std::u16string_view key,
             std::u16string_view value, const std::string& file = "");

}  // namespace tz

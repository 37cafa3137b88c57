// What the file system says about the folders the program's files can live in.
#pragma once

#include <string>

namespace tz {

class Folders {
 public:
  virtual ~Folders() = default;
  // Whether this user may create and replace files in the folder.
  virtual bool Writable(const std::string& folder) const = 0;
  // Whether something is there by that path.
  virtual bool Exists(const std::string& path) const = 0;
  // Whether a regular file is there by that path that this user may read.
  virtual bool Readable(const std::string& path) const = 0;
  // The user's folder for the settings of programs: $XDG_CONFIG_HOME where it is an
  // absolute path, otherwise .config in the home folder; "" when there is no home.
  virtual std::string UserConfigFolder() const = 0;
};

}  // namespace tz

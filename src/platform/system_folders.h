// The folder services of a real run, from the system's own answers: the process's
// permissions, the environment and the user database.
#pragma once

#include "platform/folders.h"

namespace tz {

class SystemFolders : public Folders {
 public:
  bool Writable(const std::string& folder) const override;
  bool Exists(const std::string& path) const override;
  bool Readable(const std::string& path) const override;
  std::string UserConfigFolder() const override;
};

}  // namespace tz

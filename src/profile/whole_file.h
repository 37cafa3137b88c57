// A profile file read whole and replaced whole: the replacement is safe against a
// crash (a new file written beside the old, flushed and renamed over it), with a
// rewrite in place where a new file could not stand for the old one.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

namespace tz {

struct FileContents {
  std::string bytes;
  struct stat st;
};

// The whole file, or nothing when it does not exist. A missing folder on the way
// (ENOTDIR included) means a missing file, as it does for the Windows functions.
// Throws std::system_error when the file is there but cannot be read, or is not a
// regular file.
std::optional<FileContents> ReadWholeFile(const std::string& path);

// The file a write to `path` is meant for: a symbolic link is written through, so
// that the link stays and its target gets the value; a link to a link is followed,
// and a link to nothing names the file to create. A link loop fails (ELOOP).
std::string WriteTarget(const std::string& path);

// Gives `target` the contents `bytes`, so that a reader sees either the old file or
// the new one, never a part. `old` is the status of the file there, or null when
// there is none; the new file keeps its owner, mode, extended attributes and POSIX
// ACLs. Where a new file cannot have them all (another user's file, an attribute the
// writer may not set), where the folder takes no new file, and for a file with more
// than one hard link, the old file is rewritten in place instead, its room claimed
// first. A save killed halfway leaves a temporary file that the next save of the same
// file removes. Throws std::system_error when the contents cannot be stored; the file
// is then as it was.
void ReplaceFile(const std::string& target, std::string_view bytes, const struct stat* old);

}  // namespace tz

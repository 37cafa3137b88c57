// Runs part of a test in a forked child, for faults that must not reach the test
// process itself: a file-size limit, another user's permissions.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>

namespace tz::testing {

struct ChildOutcome {
  bool ran = true;     // false: the child could not take the identity asked for
  std::string failed;  // what the child found wrong; empty when all held
};

// The user and group "nobody" have on Debian; a number is enough, no entry needed.
inline constexpr uid_t kOtherUser = 65534;
inline constexpr gid_t kOtherGroup = 65534;

// Runs `body` in a child process and gives back the text it returns ("" when all
// held). With `asOtherUser`, a child of root first becomes an unprivileged user, so
// that permission bits apply to it; anyone else is unprivileged already.
inline ChildOutcome RunInChild(const std::function<std::string()>& body, bool asOtherUser = false) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {true, "pipe failed"};
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid < 0) return {true, "fork failed"};
  if (pid == 0) {
    ::close(pipeFds[0]);
    std::string report;
    char status = 'R';
    if (asOtherUser && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kOtherGroup) != 0 || ::setuid(kOtherUser) != 0))
      status = 'S';
    if (status == 'R') {
      try {
        report = body();
      } catch (const std::exception& e) {
        report = std::string("exception: ") + e.what();
      } catch (...) {
        report = "unknown exception";
      }
    }
    report.insert(report.begin(), status);
    for (size_t done = 0; done < report.size();) {
      ssize_t n = ::write(pipeFds[1], report.data() + done, report.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    // No exit handlers: they belong to the test process.
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string report;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status))
    return {true, "the child ended by signal " + std::to_string(WTERMSIG(status))};
  if (report.empty()) return {true, "the child reported nothing"};
  if (report[0] == 'S') return {false, ""};
  return {true, report.substr(1)};
}

}  // namespace tz::testing

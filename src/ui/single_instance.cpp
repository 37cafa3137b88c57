#include "ui/single_instance.h"

#include <string_view>

#include "ui/x11_window.h"

namespace tz::ui {
namespace {

// What a second start sends, followed by its startup id.
constexpr std::string_view kShowRequest = "show ";

// A startup id is printable ASCII without blanks; anything else is no id.
QByteArray ReadStartupId(std::string_view text) {
  if (text.size() > 512) return {};
  for (char c : text)
    if (c <= ' ' || c > '~') return {};
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

SingleInstance::SingleInstance(const QByteArray& startupId)
    : startupId_(ReadStartupId(std::string_view(startupId.constData(), startupId.size()))) {}

bool SingleInstance::AnotherInstanceRunning(const std::string& programFolder) {
  std::string name = InstanceLock::NameFor(programFolder);
  if (lock_.Acquire(name)) return false;
  std::string request(kShowRequest);
  request.append(startupId_.constData(), static_cast<size_t>(startupId_.size()));
  // A running copy too busy to take the request (its queue full) would never end
  // this start's launch feedback: the launcher's busy cursor would stay until it
  // gives up.
  if (!InstanceLock::SendToHolder(name, request)) EndLaunchFeedback(startupId_);
  return true;
}

void SingleInstance::ListenForSecondStarts(std::function<void(const QByteArray& startupId)> show) {
  if (lock_.Fd() < 0) return;
  secondStarts_ = std::make_unique<QSocketNotifier>(lock_.Fd(), QSocketNotifier::Read);
  QObject::connect(secondStarts_.get(), &QSocketNotifier::activated, secondStarts_.get(),
                   [this, show = std::move(show)] {
                     for (const std::string& message : lock_.Receive()) {
                       std::string_view text(message);
                       if (text.substr(0, kShowRequest.size()) != kShowRequest) continue;
                       show(ReadStartupId(text.substr(kShowRequest.size())));
                     }
                   });
}

}  // namespace tz::ui

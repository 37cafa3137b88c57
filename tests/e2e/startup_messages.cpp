// The launcher's side of startup notification: sends a message as a launcher does
// (new: ...), or listens to the root window and prints each message that any client
// sends there, once whole, with its values unquoted, so that a quoted and a bare ID
// read alike. The listener prints "ready" once it listens.
// Usage: startup_messages send MESSAGE
//        startup_messages listen
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

// A message is sent in pieces of 20 bytes, the first under _NET_STARTUP_INFO_BEGIN,
// and ends at its first zero byte.
void Send(Display* display, const std::string& text) {
  const Window root = DefaultRootWindow(display);
  // The sender's window names whose pieces belong together.
  const Window sender = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
  const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
  const std::string message = text + '\0';
  for (size_t at = 0; at < message.size(); at += 20) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = sender;
    event.xclient.message_type = at == 0 ? begin : more;
    event.xclient.format = 8;
    std::memcpy(event.xclient.data.b, message.data() + at,
                std::min<size_t>(20, message.size() - at));
    XSendEvent(display, root, False, PropertyChangeMask, &event);
  }
  XSync(display, False);
  XDestroyWindow(display, sender);
  XSync(display, False);
}

// "type: KEY=VALUE ..." with each value's quotes and backslashes taken out.
std::string Unquoted(const std::string& message) {
  std::string out;
  bool quoted = false;
  for (size_t i = 0; i < message.size(); ++i) {
    char c = message[i];
    if (c == '\\' && i + 1 < message.size()) out += message[++i];
    else if (c == '"') quoted = !quoted;
    else out += c;
  }
  return out;
}

void Listen(Display* display) {
  const Window root = DefaultRootWindow(display);
  const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
  const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
  XSelectInput(display, root, PropertyChangeMask);
  XSync(display, False);
  std::printf("ready\n");
  std::fflush(stdout);
  std::map<Window, std::string> partial;
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != ClientMessage || event.xclient.format != 8) continue;
    const Atom type = event.xclient.message_type;
    if (type != begin && type != more) continue;
    auto found = partial.find(event.xclient.window);
    // A continuation without a beginning is no message.
    if (type == more && found == partial.end()) continue;
    std::string& text = partial[event.xclient.window];
    if (type == begin) text.clear();
    const char* piece = event.xclient.data.b;
    const size_t length = strnlen(piece, 20);
    text.append(piece, length);
    if (length == 20) continue;
    std::printf("%s\n", Unquoted(text).c_str());
    std::fflush(stdout);
    partial.erase(event.xclient.window);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool send = argc == 3 && std::strcmp(argv[1], "send") == 0;
  const bool listen = argc == 2 && std::strcmp(argv[1], "listen") == 0;
  if (!send && !listen) {
    std::fprintf(stderr, "usage: startup_messages send MESSAGE | listen\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "startup_messages: no display\n");
    return 1;
  }
  if (send) Send(display, argv[2]);
  else Listen(display);
  XCloseDisplay(display);
  return 0;
}

// Sends a window what a window manager does: a WM_DELETE_WINDOW message, or with
// --ping a _NET_WM_PING, waiting for the answer. The client answers a ping only once
// it has read every event sent to it before, so after the answer it has taken in a
// move made before the ping.
// Usage: wm_close [--ping] WINDOW_ID
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void Send(Display* display, Window window, Atom protocol, long token) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(protocol);
  event.xclient.data.l[1] = token;
  event.xclient.data.l[2] = static_cast<long>(window);
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
}

// Whether the window answered the ping with the token within 30 seconds (a loaded
// machine of two cores may be that slow): the answer
// comes back to the root window, for those who watch its structure (Qt sends it so)
// or redirect it (the window manager).
bool Ping(Display* display, Window window) {
  const Window root = DefaultRootWindow(display);
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
  XSelectInput(display, root, StructureNotifyMask);
  const long token =
      static_cast<long>(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff);
  Send(display, window, ping, token);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == ClientMessage && event.xclient.message_type == protocols &&
          static_cast<Atom>(event.xclient.data.l[0]) == ping && event.xclient.data.l[1] == token &&
          static_cast<Window>(event.xclient.data.l[2]) == window)
        return true;
    }
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, 100);
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const bool ping = argc == 3 && std::strcmp(argv[1], "--ping") == 0;
  if (argc != 2 && !ping) {
    std::fprintf(stderr, "usage: wm_close [--ping] WINDOW_ID\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "wm_close: cannot open the display\n");
    return 1;
  }
  const Window window = std::strtoul(argv[argc - 1], nullptr, 0);
  int status = 0;
  if (ping) {
    if (!Ping(display, window)) {
      std::fprintf(stderr, "wm_close: no answer to the ping within 30 s\n");
      status = 1;
    }
  } else {
    Send(display, window, XInternAtom(display, "WM_DELETE_WINDOW", False), CurrentTime);
  }
  XCloseDisplay(display);
  return status;
}

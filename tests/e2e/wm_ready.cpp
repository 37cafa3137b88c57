// Waits until the window manager handles requests from its event loop: it asks, for
// a window of its own that it never maps, the frame that the window would get
// (_NET_REQUEST_FRAME_EXTENTS), until the answer (_NET_FRAME_EXTENTS) comes. A
// window manager announces itself (_NET_SUPPORTING_WM_CHECK) while it is still
// setting up, and openbox loses the map request of a window shown in that time:
// the window then stays unmapped for good.
// Usage: wm_ready   (exit code 0 once it answers, 1 after 60 seconds)
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "wm_ready: no display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  const Window probe = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(display, probe, PropertyChangeMask);
  const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    // Asked again and again: a request that comes before the window manager
    // selects the root window's requests is lost.
    XEvent ask{};
    ask.xclient.type = ClientMessage;
    ask.xclient.window = probe;
    ask.xclient.message_type = request;
    ask.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &ask);
    XFlush(display);
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, 100);
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == PropertyNotify && event.xproperty.atom == extents) {
        XCloseDisplay(display);
        return 0;
      }
    }
  }
  std::fprintf(stderr, "wm_ready: the window manager did not answer\n");
  XCloseDisplay(display);
  return 1;
}

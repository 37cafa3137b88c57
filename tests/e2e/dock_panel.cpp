// A panel as a desktop's task bar is one: a dock window along one side of the screen
// that reserves its strip with _NET_WM_STRUT_PARTIAL (and the older _NET_WM_STRUT).
// It stays until it is killed.
// Usage: dock_panel top|bottom|left|right THICKNESS FROM TO
//   FROM and TO: the first and last screen pixel it covers along its side.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: dock_panel top|bottom|left|right THICKNESS FROM TO\n");
    return 2;
  }
  const char* side = argv[1];
  long thickness = std::strtol(argv[2], nullptr, 10);
  long from = std::strtol(argv[3], nullptr, 10);
  long to = std::strtol(argv[4], nullptr, 10);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "dock_panel: cannot open the display\n");
    return 1;
  }
  int screen = DefaultScreen(display);
  long width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
  // left, right, top, bottom, then the start and end of each side's strip.
  long strut[12] = {};
  int x = 0, y = 0;
  unsigned w = 0, h = 0;
  if (!std::strcmp(side, "top")) {
    strut[2] = thickness, strut[8] = from, strut[9] = to;
    x = from, y = 0, w = to - from + 1, h = thickness;
  } else if (!std::strcmp(side, "bottom")) {
    strut[3] = thickness, strut[10] = from, strut[11] = to;
    x = from, y = height - thickness, w = to - from + 1, h = thickness;
  } else if (!std::strcmp(side, "left")) {
    strut[0] = thickness, strut[4] = from, strut[5] = to;
    x = 0, y = from, w = thickness, h = to - from + 1;
  } else if (!std::strcmp(side, "right")) {
    strut[1] = thickness, strut[6] = from, strut[7] = to;
    x = width - thickness, y = from, w = thickness, h = to - from + 1;
  } else {
    std::fprintf(stderr, "dock_panel: no side %s\n", side);
    return 2;
  }
  Window window =
      XCreateSimpleWindow(display, RootWindow(display, screen), x, y, w, h, 0, 0, 0x404040);
  Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
  Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
  XChangeProperty(display, window, type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&dock), 1);
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False),
                  XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(strut), 12);
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<unsigned char*>(strut), 4);
  XSizeHints hints{};
  hints.flags = USPosition | USSize;
  hints.x = x, hints.y = y, hints.width = static_cast<int>(w), hints.height = static_cast<int>(h);
  XSetWMNormalHints(display, window, &hints);
  XMapWindow(display, window);
  XFlush(display);
  for (XEvent event;;) XNextEvent(display, &event);
}

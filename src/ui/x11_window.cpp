#include "ui/x11_window.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstring>

namespace tz::ui {
namespace {

xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
  xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  free(reply);
  return atom;
}

xcb_window_t RootOf(xcb_connection_t* c, xcb_window_t window) {
  xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
  xcb_window_t root = reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
  free(reply);
  return root;
}

void SetText(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
             const QByteArray& text) {
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, type, 8,
                      static_cast<uint32_t>(text.size()), text.constData());
}

// The X server time at which the launcher started the second copy: the number after
// "_TIME" in the startup id; 0 (now) without one.
uint32_t LaunchTime(const QByteArray& startupId) {
  qsizetype at = startupId.lastIndexOf("_TIME");
  if (at < 0) return XCB_CURRENT_TIME;
  bool ok = false;
  uint32_t time = startupId.mid(at + 5).toUInt(&ok);
  return ok ? time : XCB_CURRENT_TIME;
}

// Ends the launcher's feedback of a second start, which no window of its own will
// end: a startup notification "remove" message for its id, sent from `window` to
// the root window in pieces of 20 bytes.
void SendRemove(xcb_connection_t* c, xcb_window_t window, xcb_window_t root,
                const QByteArray& startupId) {
  QByteArray quoted = startupId;
  quoted.replace('\\', "\\\\").replace('"', "\\\"");
  QByteArray message = "remove: ID=\"" + quoted + "\"";
  message.append('\0');
  xcb_atom_t begin = Atom(c, "_NET_STARTUP_INFO_BEGIN"), more = Atom(c, "_NET_STARTUP_INFO");
  for (qsizetype at = 0; at < message.size(); at += 20) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 8;
    event.window = window;
    event.type = at == 0 ? begin : more;
    std::memcpy(event.data.data8, message.constData() + at,
                static_cast<size_t>(std::min<qsizetype>(20, message.size() - at)));
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                   reinterpret_cast<const char*>(&event));
  }
}

}  // namespace

void NameTheWindow(QWidget& window, const QByteArray& latinName, const QByteArray& latinIconName,
                   const QString& iconName) {
  window.setWindowIconText(iconName);
  xcb_connection_t* c = X11Connection();
  if (!c) return;
  auto id = static_cast<xcb_window_t>(window.winId());
  SetText(c, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, latinName);
  SetText(c, id, XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, latinIconName);
  // Qt leaves the icon name of today's readers empty.
  SetText(c, id, Atom(c, "_NET_WM_ICON_NAME"), Atom(c, "UTF8_STRING"), iconName.toUtf8());
  xcb_flush(c);
}

void BringToFront(QWidget& window, const QByteArray& startupId) {
  if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
  window.raise();
  xcb_connection_t* c = X11Connection();
  if (!c) {
    window.activateWindow();
    return;
  }
  auto id = static_cast<xcb_window_t>(window.winId());
  xcb_window_t root = RootOf(c, id);
  if (root == XCB_WINDOW_NONE) return;
  // Asked as a pager asks, for the user: the user has just started the program, and a
  // window manager that guards the focus against programs would otherwise only mark
  // the window as wanting attention (Qt's own request comes from the program).
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = id;
  event.type = Atom(c, "_NET_ACTIVE_WINDOW");
  event.data.data32[0] = 2;
  event.data.data32[1] = LaunchTime(startupId);
  xcb_send_event(c, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&event));
  if (!startupId.isEmpty()) SendRemove(c, id, root, startupId);
  xcb_flush(c);
}

void EndLaunchFeedback(const QByteArray& startupId) {
  xcb_connection_t* c = X11Connection();
  if (!c || startupId.isEmpty()) return;
  // The launcher listens on its screen's root window, which the id does not name.
  for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(c)); screens.rem;
       xcb_screen_next(&screens)) {
    xcb_window_t root = screens.data->root;
    // The sender's window only ties the pieces of the message together: it is
    // never mapped.
    xcb_window_t sender = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, sender, root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    SendRemove(c, sender, root, startupId);
    xcb_destroy_window(c, sender);
  }
  xcb_flush(c);
}

}  // namespace tz::ui

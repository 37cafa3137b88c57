#!/usr/bin/python3
"""Reads the calendar's accessibility tree over AT-SPI, as a screen reader does.

    screen_reader_tree.py dump            prints the tree, one object a line
    screen_reader_tree.py press NAME      presses the button of that name
    screen_reader_tree.py watch NAME      presses it and prints meanwhile the
                                          children added ("add NAME") and the
                                          objects no longer showing ("hide NAME")

Each line is the object's depth in indentation, its role, its name in quotes and
its states in brackets. The application is found by its pid (TEZUCA_PID), or as
the child of that process.
"""
import os
import sys
import time

import pyatspi


def parent_pid(pid):
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return int(stat.read().rsplit(")", 1)[1].split()[1])
    except (OSError, ValueError, IndexError):
        return 0


def application(pid):
    """The application of that process or of its child (a wrapper such as faketime)."""
    for _ in range(200):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None or app.childCount == 0:
                continue
            own = app.get_process_id()
            if own == pid or parent_pid(own) == pid:
                return app
        time.sleep(0.05)
    sys.exit("no accessible application with pid %d" % pid)


STATES = [
    ("editable", pyatspi.STATE_EDITABLE),
    ("read-only", pyatspi.STATE_READ_ONLY),
    ("focused", pyatspi.STATE_FOCUSED),
    ("showing", pyatspi.STATE_SHOWING),
]


def line(node, depth):
    states = node.getState()
    shown = [name for name, state in STATES if states.contains(state)]
    return '%s%s "%s" [%s]' % ("  " * depth, node.getRoleName(), node.name, " ".join(shown))


def walk(node, depth, out):
    out.append(line(node, depth))
    for child in node:
        if child is not None:
            walk(child, depth + 1, out)


def find(node, name):
    if node.name == name:
        return node
    for child in node:
        if child is None:
            continue
        found = find(child, name)
        if found is not None:
            return found
    return None


def press(app, name):
    target = find(app, name)
    if target is None:
        sys.exit("nothing named %s" % name)
    action = target.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click"):
            action.doAction(i)
            return
    sys.exit("%s has no press action" % name)


def watch(app, name):
    from gi.repository import GLib

    seen = []

    def changed(event):
        if event.type.startswith("object:children-changed:add"):
            child = event.any_data
            seen.append("add %s" % (child.name if child is not None else ""))
        elif event.type.startswith("object:state-changed:showing") and not event.detail1:
            seen.append("hide %s" % event.source.name)

    pyatspi.Registry.registerEventListener(
        changed, "object:children-changed", "object:state-changed:showing")
    GLib.timeout_add(300, lambda: press(app, name) and False)
    GLib.timeout_add(1500, lambda: pyatspi.Registry.stop() and False)
    pyatspi.Registry.start()
    print("\n".join(seen))


def main():
    app = application(int(os.environ["TEZUCA_PID"]))
    if sys.argv[1] == "watch":
        watch(app, sys.argv[2])
    elif sys.argv[1] == "dump":
        out = []
        walk(app, 0, out)
        print("\n".join(out))
    elif sys.argv[1] == "press":
        press(app, sys.argv[2])


if __name__ == "__main__":
    main()

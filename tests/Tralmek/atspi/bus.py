"""What the checkers of the window share: waiting for answers from the bus,
walking the tree, selecting a tab, keys sent as a user types them, and the
events the application sends, collected as a screen reader receives them."""
import os
import sys
import time

import pyatspi
from gi.repository import GLib

# Deadlines a loaded machine meets: there the application takes many seconds
# to start and to answer. A check that passes does not wait them out.
TIMEOUT = 30.0
STARTUP_TIMEOUT = 120.0
# The bus library gives an application 0.8 s for each answer once it has run
# 15 s; on a busy machine an answer can take longer.
pyatspi.setTimeout(int(TIMEOUT * 1000), int(STARTUP_TIMEOUT * 1000))

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)
    sys.stdout.flush()


def retry(look, what, required=True, timeout=TIMEOUT, interval=0.1):
    """Asks until the answer is there: the application and Qt's bridge take
    their time. Past the timeout a required answer ends the check, another is None.
    Between two asks, `interval` seconds: a look that walks the tree costs the
    application many answers."""
    deadline = time.monotonic() + timeout
    while True:
        pump()
        try:
            found = look()
        except Exception:  # the tree changes under us while Qt builds it
            found = None
        if found is not None:
            return found
        if time.monotonic() > deadline:
            if required:
                raise SystemExit("timed out waiting for " + what)
            return None
        time.sleep(interval)


def find_application():
    desk = pyatspi.Registry.getDesktop(0)
    for i in range(desk.childCount):
        node = desk.getChildAtIndex(i)
        if node is not None and (node.name or "").lower() == "tralmek":
            return node
    return None


def application():
    """The application once it is on the bus with its window active, so that
    the keyboard reaches it. Focus events are asked for from the start: Qt
    sends only the events some listener has asked for, and learns of a new
    listener over the bus, in no order with the keys typed on the X server.
    It has learnt of this one once it answers the questions that follow."""
    app = retry(find_application, "the application on the accessibility bus", timeout=STARTUP_TIMEOUT)
    pyatspi.Registry.registerEventListener(lambda event: None, "object:state-changed:focused")
    retry(lambda: next((w for w in (app.getChildAtIndex(i) for i in range(app.childCount))
                        if w is not None and w.getState().contains(pyatspi.STATE_ACTIVE)), None),
          "the application's window to become active", timeout=STARTUP_TIMEOUT)
    return app


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def elements(root):
    """Every element of the tree under `root` with its role and name, each read
    once: [(node, role, name)]. Each read is a round trip to the application,
    so one list serves the look-ups that follow, while the tree stays as it is."""
    return [(n, n.getRoleName(), n.name) for n in walk(root)]


def find(root, role, name):
    return next((n for n in walk(root) if n.getRoleName() == role and n.name == name and showing(n)), None)


def press(node):
    """The element's own press action, as a screen reader's user activates it."""
    actions = node.queryAction()
    names = [actions.getName(i).lower() for i in range(actions.nActions)]
    for wanted in ("press", "click", "switch"):
        if wanted in names:
            actions.doAction(names.index(wanted))
            return
    raise SystemExit("%s %r offers no press (actions %r)" % (node.getRoleName(), node.name, names))


_tab_bars = {}


def select_tab(app, name):
    """As a screen reader's user does: the tab list's selection, or the tab's own press."""
    if app not in _tab_bars:
        # The window keeps its tab bar: found once.
        _tab_bars[app] = retry(lambda: next((n for n in walk(app) if n.getRoleName() == "page tab list"), None),
                               "the tab bar")
    tabs = _tab_bars[app]
    index = next(i for i in range(tabs.childCount) if tabs.getChildAtIndex(i).name == name)
    try:
        tabs.querySelection().selectChild(index)
    except NotImplementedError:
        press(tabs.getChildAtIndex(index))


# Keys by their X key symbols.
TAB, DELETE = 0xff09, 0xffff


def key(symbol):
    """A key pressed and released on the X server, as from the keyboard."""
    pyatspi.Registry.generateKeyboardEvent(symbol, None, pyatspi.KEY_SYM)
    pump()


def keys(symbol, times, apart=0.012):
    """The key pressed `times` times, `apart` seconds apart (a held key
    repeats about every 0.03 s)."""
    for i in range(times):
        if i:
            time.sleep(apart)
        pyatspi.Registry.generateKeyboardEvent(symbol, None, pyatspi.KEY_SYM)
    pump()


def pump(seconds=0.0):
    """Delivers the events that have arrived (and those of the next `seconds`)."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= deadline:
            return
        time.sleep(0.02)


class Events:
    """The events of the given kinds that arrive while it listens, with the
    role and name their source had when each arrived, and their sources."""

    def __init__(self, *kinds):
        self.kinds = kinds
        self.seen = []
        self.sources = []
        self.last_at = time.monotonic()
        pyatspi.Registry.registerEventListener(self._on, *kinds)

    def _on(self, event):
        self.last_at = time.monotonic()
        try:
            role, name = event.source.getRoleName(), event.source.name
        except Exception:  # the source is gone already
            role, name = None, None
        self.seen.append((event.type, event.detail1, role, name))
        self.sources.append(event.source)

    def wait_for(self, match, what):
        """The first event that `match` accepts, within the timeout, or None."""
        found = retry(lambda: next((e for e in self.seen if match(*e)), None), what, required=False, interval=0.01)
        return found

    def clear(self):
        pump()
        self.seen = []
        self.sources = []

    def settle(self, app, quiet=0.6):
        """Waits until the application is idle: it has answered a question
        asked after its last event, and no event of these kinds came for
        `quiet` seconds since (longer than it waits for a value to settle).
        On a busy machine the events come late and the wait grows with
        them, up to the timeout. Whether it settled."""
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            asked = time.monotonic()
            try:
                app.getState()  # a round trip through the application's event loop
            except Exception:
                pass
            pump()
            if self.last_at < asked and time.monotonic() - self.last_at >= quiet:
                return True
            time.sleep(0.05)
        fail("the application never settled: events kept coming for %d s" % TIMEOUT)
        return False

    def heard(self):
        """The announcements (notifications that start showing), each named
        as a screen reader names it when it comes to the event, after the
        ones made since: by its name now."""
        names = []
        for (kind, shown, role, _), source in zip(self.seen, self.sources):
            if shown == 1 and role in ("notification", "alert"):
                try:
                    names.append(source.name)
                except Exception:  # gone: not heard
                    pass
        return names

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._on, *self.kinds)


def next_focus(events, what):
    """Where the focus lands next, as the focus event names it: (role, name)."""
    found = events.wait_for(lambda kind, gained, role, name: gained == 1, what)
    events.clear()
    return (found[2], found[3]) if found else None


def tab_to(role, name, presses=80):
    """Presses Tab until the focus lands on the element; its events stay open."""
    events = Events("object:state-changed:focused")
    for _ in range(presses):
        key(TAB)
        landed = next_focus(events, "the focus after Tab")
        if landed is None:
            raise SystemExit("Tab moved the focus nowhere on its way to %s %r" % (role, name))
        if landed == (role, name):
            return events
    events.close()
    raise SystemExit("Tab never reached %s %r" % (role, name))


def extents(node):
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def screen_size():
    """The X screen's width and height as the run script made it, in the
    application's own units (Qt's bridge gives extents in them): under a
    scale factor of 1.5 a screen 1280 pixels wide is 853 units wide."""
    width, height = os.environ.get("TRALMEK_TEST_SCREEN", "1280x900").split("x")
    scale = float(os.environ.get("TRALMEK_TEST_SCALE", "1"))
    return int(int(width) / scale), int(int(height) / scale)


# X modifier masks, for keys pressed with modifiers held.
SHIFT, CONTROL = 1 << 0, 1 << 2


def key_with(symbol, modifiers):
    """A key pressed and released while the modifiers are held (locked on the
    X server for the press, so no key code of theirs is needed)."""
    pyatspi.Registry.generateKeyboardEvent(modifiers, None, pyatspi.KEY_LOCKMODIFIERS)
    try:
        key(symbol)
    finally:
        pyatspi.Registry.generateKeyboardEvent(modifiers, None, pyatspi.KEY_UNLOCKMODIFIERS)
        pump(0.1)


def labels(node):
    """What labels the element (its labelled-by relation), shown or not."""
    found = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            found += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return found


def combo_box_as_heard(node):
    """A combo box as Orca 43 reads it: (label, value). The label is what
    labels it, else its name; the value the one selected item (Selection
    interface) of the box or of its first child, else the box's text, else None."""
    label = " ".join(target.name for target in labels(node)) or node.name
    holders = [node] + ([node.getChildAtIndex(0)] if node.childCount else [])
    for holder in holders:
        try:
            selection = holder.querySelection()
        except NotImplementedError:
            continue
        if selection.nSelectedChildren == 1:
            return label, selection.getSelectedChild(0).name
    try:
        text = node.queryText()
    except NotImplementedError:
        return label, None
    return label, text.getText(0, text.characterCount)

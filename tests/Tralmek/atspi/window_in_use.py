"""The window used as a blind user uses it, through the bus and the keyboard:
every Tab stop has a name, Tab on Settings visits the controls in the order
they are drawn, a picker's new value is heard once it is taken, Ctrl+Tab and
Ctrl+Shift+Tab switch tabs from a picker, an error is announced (a
notification that starts showing with the message as its name) once, not
again when its tab is shown again, and stays readable in place, a refused
Save announces its complaint and puts it in the field's description, and
deleting the last entry of a dictionary leaves the focus on "Add entry". The
window and the editor lie on the screen, with Speak and Cancel in sight."""
import pyatspi

from bus import (CONTROL, DELETE, SHIFT, TAB, Events, combo_box_as_heard, elements, extents, fail, find, key,
                 key_with, labels, next_focus, press, retry, screen_size, select_tab, showing, tab_to, walk)

# Keys by their X key symbols.
HOME, UP, DOWN, END = 0xff50, 0xff52, 0xff54, 0xff57
TABS = ["Main", "Settings", "Dictionaries", "About"]

SPEECH = ["Speech rate", "Acceleration", "Speech pitch", "Inflection", "Speech volume", "Head size",
          "Breathiness", "Roughness", "Brightness"]
RESTORE = ["Restore default speech rate", "Restore default acceleration", "Restore default speech pitch",
           "Restore default inflection", "Restore default speech volume", "Restore default head size",
           "Restore default breathiness", "Restore default roughness", "Restore default brightness"]
# The Settings tab as drawn, top to bottom.
SETTINGS_DRAWN = (
    [("combo box", "Voice"), ("combo box", "Language")]
    + [("slider", n) for n in SPEECH] + [("push button", n) for n in RESTORE]
    + [("check box", n) for n in ["Force Tralmek speech rate", "Force Tralmek speech pitch",
                                  "Force Tralmek speech volume", "Boost speech volume", "Enable emoji reading",
                                  "Digit-by-digit numbers", "Spell letters by their sounds"]]
    + [("slider", n) for n in ["Pause after sentences", "Pause after commas", "Pause at new lines",
                               "Spelling speed"]]
    + [("push button", "Restore default spelling speed"), ("check box", "Apply user dictionaries")])


def tab_stops_are_named(app, tab):
    """No control that takes the focus is read without a name."""
    for node in walk(app):
        state = node.getState()
        if state.contains(pyatspi.STATE_FOCUSABLE) and showing(node) and not (node.name or "").strip():
            fail("%s tab: a %s takes the focus without a name" % (tab, node.getRoleName()))


def settings_tab_order(app):
    select_tab(app, "Settings")
    retry(lambda: find(app, *SETTINGS_DRAWN[0]), "the voice picker")
    events = tab_to(*SETTINGS_DRAWN[0])
    visited = [SETTINGS_DRAWN[0]]
    for _ in range(len(SETTINGS_DRAWN) - 1):
        key(TAB)
        visited.append(next_focus(events, "the focus after Tab"))
        if visited[-1] is None:
            break
    events.close()
    if visited != SETTINGS_DRAWN:
        for i, (got, drawn) in enumerate(zip(visited, SETTINGS_DRAWN)):
            if got != drawn:
                fail("Settings: Tab stop %d is %r where %r is drawn" % (i, got, drawn))
                break
        return
    # The table above is the drawn order: each stop lies below the one before
    # or beside it to the right.
    drawn = {}
    for node, role, name in elements(app):
        if (role, name) in SETTINGS_DRAWN and (role, name) not in drawn and showing(node):
            drawn[(role, name)] = node
    boxes = [extents(drawn[stop]) for stop in SETTINGS_DRAWN]
    for a, b, stop in zip(boxes, boxes[1:], SETTINGS_DRAWN[1:]):
        if b.y < a.y or (b.y == a.y and b.x <= a.x):
            fail("Settings: %r is drawn before the stop that precedes it" % (stop,))


def check_picker(node, where, caption, value):
    """Labelled by its shown caption alone, heard with its value, and nothing
    of its list on screen while the list is closed."""
    captions = labels(node)
    if [c.name for c in captions] != [caption] or not showing(captions[0]):
        fail("%s is labelled by %r, not by its shown caption %r alone" % (where, [c.name for c in captions], caption))
    heard = combo_box_as_heard(node)
    if heard != (caption, value):
        fail("%s is heard as %r, not %r" % (where, heard, (caption, value)))
    closed_list_is_off_screen(node, where)


def closed_list_is_off_screen(node, where):
    if not node.getState().contains(pyatspi.STATE_EXPANDED):
        for inside in list(walk(node))[1:]:
            states = inside.getState()
            if states.contains(pyatspi.STATE_SHOWING) or states.contains(pyatspi.STATE_FOCUSED):
                fail("%s: the closed list's %s %r is showing or focused" % (where, inside.getRoleName(), inside.name))


def change_is_heard(app, picker, arrow, where):
    """The arrow moves the picker to another item, which is heard once it is
    taken, as a notification with the value the picker is then read with;
    nothing more is heard until the application is idle."""
    before = combo_box_as_heard(picker)[1]
    events = Events("object:state-changed:showing")
    key(arrow)
    events.wait_for(lambda kind, shown, role, name: shown == 1 and role == "notification", "the new value heard")
    events.settle(app)
    events.close()
    now = combo_box_as_heard(picker)[1]
    if now == before or events.heard() != [now]:
        fail("%s: from %r the picker went to %r and was heard as %r" % (where, before, now, events.heard()))


def focus_on(node, role, name):
    """The keyboard's focus on the element, with Tab unless it has it already."""
    if not node.getState().contains(pyatspi.STATE_FOCUSED):
        tab_to(role, name).close()


def picker_changes_are_heard(app):
    """Down, then Up, on each picker of the tabs: each new value is heard (the
    voice and the language once the model has taken them)."""
    for tab, caption in (("Settings", "Voice"), ("Settings", "Language"), ("Dictionaries", "Dictionary type")):
        select_tab(app, tab)
        picker = retry(lambda: find(app, "combo box", caption), "the picker %r" % caption)
        focus_on(picker, "combo box", caption)
        for arrow in (DOWN, UP):
            change_is_heard(app, picker, arrow, "%s: %r" % (tab, caption))


def accent_form_pickers(app):
    """The accent form's pickers read as the tabs' do, and a change is heard."""
    select_tab(app, "Dictionaries")
    picker = retry(lambda: find(app, "combo box", "Dictionary type"), "the type picker")
    focus_on(picker, "combo box", "Dictionary type")
    key(END)
    retry(lambda: combo_box_as_heard(picker)[1] == "Accent Dictionary" or None, "the accent dictionary")
    press(retry(lambda: find(app, "push button", "Add entry"), "the add button"))
    editor = retry(lambda: next((n for n in walk(app) if n.getRoleName() == "dialog" and n.name == "Add Entry"
                                 and showing(n)), None), "the editor")
    for caption, value in (("Kind of entry", "Word"), ("Language", "All languages")):
        node = retry(lambda: find(editor, "combo box", caption), "the editor's picker %r" % caption)
        check_picker(node, "editor: combo box %r" % caption, caption, value)
    kind = find(editor, "combo box", "Kind of entry")
    focus_on(kind, "combo box", "Kind of entry")
    change_is_heard(app, kind, DOWN, "editor: 'Kind of entry'")
    press(find(editor, "push button", "Cancel"))
    retry(lambda: None if find(app, "dialog", "Add Entry") else True, "the editor to close")
    focus_on(picker, "combo box", "Dictionary type")
    key(HOME)
    retry(lambda: combo_box_as_heard(picker)[1] == "Main Dictionary" or None, "the main dictionary")


def selected_tab(tabs):
    """The current tab of the tab list: Qt's bridge marks it selected, or focused (Qt 6.4)."""
    for i in range(tabs.childCount):
        tab = tabs.getChildAtIndex(i)
        states = tab.getState()
        if tab.getRoleName() == "page tab" and (states.contains(pyatspi.STATE_SELECTED)
                                                or states.contains(pyatspi.STATE_FOCUSED)):
            return tab.name
    return None


class FocusedElements:
    """Each element that takes the focus, as its focus event names it, with its role then."""

    def __init__(self):
        self.seen = []
        pyatspi.Registry.registerEventListener(self._on, "object:state-changed:focused")

    def _on(self, event):
        if event.detail1 == 1:
            self.seen.append((event.source, event.source.getRoleName()))

    def settled(self, what):
        """Where the focus stays: the last element named that still has it
        (on its way the focus may pass the tab bar), and the roles of all
        those that took it since the last call."""
        def last():
            if self.seen and self.seen[-1][0].getState().contains(pyatspi.STATE_FOCUSED):
                return self.seen[-1][0]
            return None
        found = retry(last, what, required=False)
        roles = [role for _, role in self.seen]
        self.seen = []
        return found, roles

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._on, "object:state-changed:focused")


def ctrl_tab_from_pickers(app):
    """From a picker, Ctrl+Tab and Ctrl+Shift+Tab switch to the next and the
    previous tab, twice in a row, and the focus lands on a named element that
    is showing there; no item of the picker's closed list takes it."""
    tabs = next(n for n in walk(app) if n.getRoleName() == "page tab list")
    for tab, caption in (("Settings", "Voice"), ("Settings", "Language"), ("Dictionaries", "Dictionary type")):
        for modifiers, step, keys in ((CONTROL, 1, "Ctrl+Tab"), (CONTROL | SHIFT, -1, "Ctrl+Shift+Tab")):
            select_tab(app, tab)
            picker = retry(lambda: find(app, "combo box", caption), "the picker %r" % caption)
            focus_on(picker, "combo box", caption)
            focus = FocusedElements()
            expected = tab
            for press_ in (1, 2):
                expected = TABS[(TABS.index(expected) + step) % len(TABS)]
                key_with(TAB, modifiers)
                where = "%s %d from the picker %r" % (keys, press_, caption)
                landed, roles = focus.settled("the focus after " + where)
                now = retry(lambda: expected if selected_tab(tabs) == expected else None,
                            "the %s tab" % expected, required=False)
                if now != expected:
                    fail("%s: the %r tab is selected, not %r" % (where, selected_tab(tabs), expected))
                if "list item" in roles:
                    fail("%s: the focus passed a list item (%r)" % (where, roles))
                if landed is None:
                    fail("%s: the focus went nowhere to stay (%r)" % (where, roles))
                    break
                states = landed.getState()
                if (not (landed.name or "").strip() or not states.contains(pyatspi.STATE_SHOWING)
                        or not states.contains(pyatspi.STATE_FOCUSED) or landed.getRoleName() == "list item"):
                    fail("%s: the focus went to %s %r (%s)" % (where, landed.getRoleName(), landed.name, ", ".join(
                        pyatspi.stateToString(state) for state in states.getStates())))
            focus.close()
            closed_list_is_off_screen(picker, "%s: combo box %r" % (tab, caption))


def on_screen(node, what):
    width, height = screen_size()
    box = extents(node)
    print("%s at %r on the %dx%d screen" % (what, (box.x, box.y, box.width, box.height), width, height))
    if box.x < 0 or box.y < 0 or box.x + box.width > width or box.y + box.height > height:
        fail("%s at %r lies outside the %dx%d screen" % (what, (box.x, box.y, box.width, box.height), width, height))


def window_of(node):
    while node is not None and node.getRoleName() not in ("frame", "dialog", "window"):
        node = node.parent
    return node


def error_is_announced(app):
    """With no sound card, Speak ends in the error line, and a screen reader
    hears it once; showing its tab again (Main, or Settings where the Voice
    section shows it too) does not announce it again, and it stays readable in
    place; Speak failing again is heard again."""
    select_tab(app, "Main")
    speak = retry(lambda: find(app, "push button", "Speak"), "the Speak button")
    on_screen(window_of(speak), "the window")
    on_screen(speak, "Speak")
    line = "Error: Error during speech synthesis"

    def speak_is_heard_to_fail(attempt):
        events = Events("object:state-changed:showing")
        press(speak)
        events.wait_for(lambda kind, shown, role, name: shown == 1 and role in ("notification", "alert")
                        and name == line, "the error announced")
        events.settle(app)  # and not twice
        events.close()
        if events.heard() != [line]:
            fail("Main: after %s %r was heard as %r, not once (events %r)"
                 % (attempt, line, events.heard(), events.seen))

    speak_is_heard_to_fail("Speak")
    events = Events("object:state-changed:showing")
    for tab in ("Main", "Settings", "Main", "Settings", "Main"):
        select_tab(app, tab)
        if retry(lambda: find(app, "label", line), "the error line on " + tab, False) is None:
            fail("%s: the error line %r is not there to be read" % (tab, line))
    events.settle(app)
    events.close()
    if events.heard():
        fail("switching between Main and Settings announced %r again" % events.heard())
    speak_is_heard_to_fail("Speak again")


def refused_save_is_announced(app):
    """Save on an empty entry: each required field's complaint is heard and is its description."""
    select_tab(app, "Dictionaries")
    press(retry(lambda: find(app, "push button", "Add entry"), "the add button"))
    editor = retry(lambda: next((n for n in walk(app) if n.getRoleName() == "dialog" and n.name == "Add Entry"
                                 and showing(n)), None), "the editor")
    on_screen(editor, "the editor")
    cancel = retry(lambda: find(editor, "push button", "Cancel"), "Cancel")
    on_screen(cancel, "Cancel")
    events = Events("object:state-changed:showing")
    press(find(editor, "push button", "Save"))
    message = "This field is required"
    def announced():
        return [e for e in events.seen if e[1] == 1 and e[2] in ("notification", "alert") and e[3] == message]
    # One per empty field, then a moment for any more to arrive.
    retry(lambda: True if len(announced()) >= 2 else None, "the announcements", required=False)
    events.settle(app)
    heard = announced()
    events.close()
    if len(heard) != 2:
        fail("editor: %d announcements of %r after Save, not one per empty field (events %r)"
             % (len(heard), message, events.seen))
    for field in ("Original text", "Replacement pronunciation"):
        node = find(editor, "text", field)
        if node is None:
            fail("editor: no field %r" % field)
        elif node.description != message:
            fail("editor: the field %r has the description %r, not %r" % (field, node.description, message))
    press(cancel)
    retry(lambda: None if find(app, "dialog", "Add Entry") else True, "the editor to close")


def focus_after_deleting_the_last_entry(app):
    """The dictionary's only row deleted with the Delete key: the focus goes to "Add entry"."""
    select_tab(app, "Dictionaries")
    retry(lambda: find(app, "list", "Dictionary entries"), "the entry list")
    events = tab_to("list", "Dictionary entries")
    key(DELETE)
    alert = retry(lambda: next((n for n in walk(app) if n.getRoleName() in ("alert", "dialog")
                                and showing(n) and find(n, "push button", "Delete")), None), "the confirmation")
    # Answered once it has the focus, as a user answers it: its own focus
    # event is then behind us, not taken for the one after the deletion.
    buttons = {name for _, role, name in elements(alert) if role == "push button"}
    events.wait_for(lambda kind, gained, role, name: gained == 1 and role == "push button" and name in buttons,
                    "the confirmation to take the focus")
    events.clear()
    press(find(alert, "push button", "Delete"))
    landed = next_focus(events, "the focus after the deletion")
    events.close()
    if landed != ("push button", "Add entry"):
        fail("Dictionaries: after deleting the last entry the focus went to %r, not to 'Add entry'" % (landed,))
    # And it stays there: Tab goes on from it to the type picker.
    events = Events("object:state-changed:focused")
    key(TAB)
    after = next_focus(events, "the focus after Tab")
    events.close()
    if after != ("combo box", "Dictionary type"):
        fail("Dictionaries: Tab after the deletion went to %r, not to the type picker" % (after,))

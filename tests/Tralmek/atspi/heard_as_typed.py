"""What a screen reader hears as keys are typed, counted on the bus. Keys
sent 12 ms apart move a picker one step each (Dictionary type Down x3,
Language Down x3, Voice Down x4), the value it stops on is heard once and no
value twice, each announcement read as a screen reader reads it: late, by
its name once the application has settled. A choice made in the open list
is heard once, as the focus comes back. And the focus is announced where it
is: after the entry list had the focus, going to the tab bar and through
another tab back to Dictionaries, or Ctrl+Tab from the voice picker onto
Dictionaries, names no element that does not hold the keyboard focus.

Run by run_on_the_bus.sh with the private folder the application uses."""
import sys

import pyatspi

from bus import (CONTROL, TAB, Events, application, combo_box_as_heard, fail, failures, find, key, key_with,
                 keys, retry, select_tab, tab_to)

# Keys by their X key symbols.
HOME, LEFT, UP, RIGHT, DOWN = 0xff50, 0xff51, 0xff52, 0xff53, 0xff54
ALT = 1 << 3


def items(picker):
    """The picker's items as its list reads them (its first child)."""
    listed = picker.getChildAtIndex(0)
    return [listed.getChildAtIndex(i).name for i in range(listed.childCount)]


def value(picker):
    return combo_box_as_heard(picker)[1]


def quick_steps(app, tab, caption, arrow, steps):
    """`steps` presses 12 ms apart: the picker lands that many items on, the
    last one heard once, no value heard twice, and only values passed over."""
    select_tab(app, tab)
    picker = retry(lambda: find(app, "combo box", caption), "the picker %r" % caption)
    if not picker.getState().contains(pyatspi.STATE_FOCUSED):
        tab_to("combo box", caption).close()
    listed = items(picker)
    start = listed.index(value(picker))
    wanted = listed[start + steps]
    events = Events("object:state-changed:showing")
    keys(arrow, steps)
    landed = retry(lambda: value(picker) if value(picker) == wanted else None, "%r on %r" % (caption, wanted),
                   required=False)
    events.wait_for(lambda kind, shown, role, name: shown == 1 and role == "notification" and name == wanted,
                    "%r heard" % wanted)
    events.settle(app)
    events.close()
    heard = events.heard()
    where = "%s: %r, %d presses 12 ms apart from %r" % (tab, caption, steps, listed[start])
    print("%s: landed on %r, heard %r" % (where, value(picker), heard))
    if landed is None:
        fail("%s: the picker stopped on %r, not %r: key presses were lost" % (where, value(picker), wanted))
        return picker
    passed = listed[start + 1:start + steps + 1]
    if not heard or heard[-1] != wanted:
        fail("%s: the value stopped on is not the last heard (%r)" % (where, heard))
    for name in set(heard):
        if heard.count(name) > 1 or name not in passed:
            fail("%s: %r heard %d times (heard %r)" % (where, name, heard.count(name), heard))
    return picker


def back_to_the_start(app, picker, caption):
    """Home: the first item, heard once."""
    first = items(picker)[0]
    events = Events("object:state-changed:showing")
    key(HOME)
    retry(lambda: value(picker) == first or None, "%r back on %r" % (caption, first))
    events.wait_for(lambda kind, shown, role, name: shown == 1 and role == "notification" and name == first,
                    "%r heard" % first)
    events.settle(app)
    events.close()
    if events.heard() != [first]:
        fail("%r: Home heard as %r, not once as %r" % (caption, events.heard(), first))


def choice_in_the_open_list(app, caption):
    """Alt+Down, Down, Return: the chosen value is heard once, as the focus
    comes back to the picker, and not announced again."""
    select_tab(app, "Settings")
    picker = retry(lambda: find(app, "combo box", caption), "the picker %r" % caption)
    if not picker.getState().contains(pyatspi.STATE_FOCUSED):
        tab_to("combo box", caption).close()
    listed = items(picker)
    at = listed.index(value(picker))
    step = 1 if at + 1 < len(listed) else -1
    wanted = listed[at + step]
    # Each key once the list has taken the focus, and the item before Return.
    focus = Events("object:state-changed:focused")
    key_with(DOWN, ALT)
    focus.wait_for(lambda kind, gained, role, name: gained == 1 and role == "list item", "the list to take the focus")
    focus.clear()
    key(DOWN if step == 1 else UP)
    if focus.wait_for(lambda kind, gained, role, name: gained == 1 and role == "list item" and name == wanted,
                      "%r in the open list" % wanted) is None:
        fail("Settings: %r: the open list never reached %r (%r)" % (caption, wanted, focus.seen))
    focus.close()
    events = Events("object:state-changed:showing", "object:state-changed:focused")
    key(0xff0d)  # Return
    retry(lambda: value(picker) == wanted or None, "%r on %r" % (caption, wanted))
    events.settle(app)
    events.close()
    back = [name for kind, gained, role, name in events.seen
            if kind.endswith("focused") and gained == 1 and role == "combo box" and name == caption]
    print("Settings: %r chosen in the open list: heard %r, the focus back %d times" % (caption, events.heard(),
                                                                                     len(back)))
    if events.heard() or len(back) != 1:
        fail("Settings: %r chosen in the open list is heard as %r with the focus back %d times, not once"
             % (caption, events.heard(), len(back)))


def focus_lands(app, events, where, expected_role):
    """After the keys, every focus event named an element that holds the
    focus now or lost it on the way, and none named the entry list or its
    rows unless the keys went there; the last names the focused element."""
    events.settle(app)
    events.close()
    gained = [(role, name, source) for (kind, got, role, name), source in zip(events.seen, events.sources)
              if got == 1]
    print("%s: focus events %r" % (where, [(role, name) for role, name, _ in gained]))
    for role, name, _ in gained:
        if role in ("list", "list item"):
            fail("%s: the focus was announced on %s %r, where the keys do not act" % (where, role, name))
    if not gained:
        fail("%s: no focus event at all" % where)
        return
    role, name, source = gained[-1]
    if role != expected_role or not source.getState().contains(pyatspi.STATE_FOCUSED):
        fail("%s: the last focus event names %s %r, which does not hold the focus" % (where, role, name))


def focus_through_the_tabs(app):
    """The entry list, Tab to the tab bar, Right (About), Left (Dictionaries):
    the focus stays on the tab bar and is announced there alone."""
    select_tab(app, "Dictionaries")
    retry(lambda: find(app, "list", "Dictionary entries"), "the entry list")
    tab_to("list", "Dictionary entries").close()
    tab_to("page tab list", "Dictionaries").close()
    events = Events("object:state-changed:focused")
    key(RIGHT)
    retry(lambda: find(app, "link", "Contact author via E-Mail"), "the About tab")
    key(LEFT)
    retry(lambda: find(app, "list", "Dictionary entries"), "the entry list again")
    focus_lands(app, events, "entry list, Tab, Right, Left", "page tab")


def ctrl_tab_onto_dictionaries(app):
    """Ctrl+Tab from the voice picker onto Dictionaries, where the entry list
    had the focus and then "Add entry": the focus goes back to "Add entry",
    and only that is announced."""
    select_tab(app, "Dictionaries")
    tab_to("push button", "Add entry").close()
    select_tab(app, "Settings")
    picker = retry(lambda: find(app, "combo box", "Voice"), "the voice picker")
    if not picker.getState().contains(pyatspi.STATE_FOCUSED):
        tab_to("combo box", "Voice").close()
    events = Events("object:state-changed:focused")
    key_with(TAB, CONTROL)
    retry(lambda: find(app, "list", "Dictionary entries"), "the entry list")
    focus_lands(app, events, "Ctrl+Tab from the voice picker", "push button")


def main():
    app = application()
    select_tab(app, "Dictionaries")
    picker = quick_steps(app, "Dictionaries", "Dictionary type", DOWN, 3)
    back_to_the_start(app, picker, "Dictionary type")
    quick_steps(app, "Settings", "Language", DOWN, 3)
    quick_steps(app, "Settings", "Voice", DOWN, 4)
    choice_in_the_open_list(app, "Voice")
    choice_in_the_open_list(app, "Language")
    focus_through_the_tabs(app)
    ctrl_tab_onto_dictionaries(app)
    print("%d failures" % len(failures))
    return 1 if failures else 0


sys.exit(main())

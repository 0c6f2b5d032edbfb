"""Reads the application's window as a screen reader does, through AT-SPI.

Run by run_on_the_bus.sh with the private folder the application uses: every
tab is selected over the bus and each control checked against one table of
expected rows (role, name, description, the Value interface's numbers); each
picker is read as Orca reads a combo box, labelled by its caption alone and
with its item as its value; the texts the rows hide must not show as labels,
and every Tab stop has a name; a slider set over the bus moves to the nearest
step and writes the setting to the settings file. Then the window is used with
the keyboard (window_in_use).
"""
import glob
import json
import os
import sys

from bus import application, elements, failures, fail, retry, select_tab, showing, walk
import window_in_use

WORK = sys.argv[1]


def value_numbers(node):
    try:
        v = node.queryValue()
    except NotImplementedError:
        return None
    return (round(v.currentValue, 6), round(v.minimumValue, 6), round(v.maximumValue, 6),
            round(v.minimumIncrement, 6))


TOGGLES = [
    ("Force Tralmek speech rate", "Ignore the rate the application asks for. Otherwise the application's rate "
     "speeds up or slows down the Tralmek rate"),
    ("Force Tralmek speech pitch", "Ignore the pitch the application asks for. Otherwise the application's pitch "
     "raises or lowers the Tralmek pitch"),
    ("Force Tralmek speech volume", "Use Tralmek volume settings instead of application settings"),
    ("Boost speech volume", "Louder speech for noisy places and the phone's earpiece. Much louder; the strongest "
     "peaks are rounded off so the sound never breaks up"),
    ("Enable emoji reading", "Convert emojis to their text descriptions"),
    ("Digit-by-digit numbers", "Read numbers as individual digits (123 \u2192 one two three)"),
    ("Spell letters by their sounds", "Off: letter names (be, ce, de). On: the letters' sounds (b, c, d), when "
     "spelling and typing"),
    ("Apply user dictionaries", "Use custom word pronunciations from user dictionaries"),
]

# (title, hint, (current, minimum, maximum, increment)) of every slider at the
# stored defaults; the default voice is a formant voice.
SLIDERS = [
    ("Speech rate", "", (1.0, 0.25, 4.0, 0.05)),
    ("Acceleration", "Multiplies the speech rate, so the top of the rate range reaches a higher or lower rate",
     (1.0, 0.5, 3.0, 0.1)),
    ("Speech pitch", "", (1.0, 0.25, 4.0, 0.05)),
    ("Inflection", "Size of the pitch movements: 0% is a monotone, 50% the natural movements, 100% the maximum",
     (50.0, 0.0, 100.0, 5.0)),
    ("Speech volume", "", (100.0, 0.0, 100.0, 5.0)),
    ("Head size", "Length of the vocal tract: 0% much longer (lower formants, a giant), 50% the voice as it is, "
     "100% much shorter (higher formants, a child)", (50.0, 0.0, 100.0, 5.0)),
    ("Breathiness", "Breath in the voice: 0% a pressed, hard voice, 50% the voice as it is, 100% a whisper "
     "(formant voices)", (50.0, 0.0, 100.0, 5.0)),
    ("Roughness", "Roughness of the voice: 0% perfectly steady, 50% the voice as it is, above 50% a rasp that "
     "grows up to 100% (formant voices)", (50.0, 0.0, 100.0, 5.0)),
    ("Brightness", "Tone of the voice: 0% dull, 50% the voice as it is, 100% sharp; lower values also soften "
     "sounds such as s and \u0161", (50.0, 0.0, 100.0, 5.0)),
    ("Pause after sentences", "Duration of silence after periods, exclamation marks, and question marks",
     (100.0, 0.0, 2000.0, 50.0)),
    ("Pause after commas", "Duration of silence after commas for natural breathing rhythm",
     (100.0, 0.0, 2000.0, 50.0)),
    ("Pause at new lines", "Duration of silence when moving to a new line or paragraph",
     (100.0, 0.0, 2000.0, 50.0)),
    ("Spelling speed", "Lower values add longer pauses after each character. Characters always use the normal "
     "speech rate. 100% adds no extra pause; default 50%.", (50.0, 0.0, 100.0, 5.0)),
]

RESTORES = ["Restore default speech rate", "Restore default acceleration", "Restore default speech pitch",
            "Restore default inflection", "Restore default speech volume", "Restore default head size",
            "Restore default breathiness", "Restore default roughness", "Restore default brightness",
            "Restore default spelling speed"]

# One table per tab: (role, name, description, value numbers or None, caption).
# A picker is named after its caption and labelled by it; other controls carry
# no caption of their own.
TABLES = {
    "Main": [
        ("text", "Text to speak", "Text input field for text that will be spoken", None, None),
        ("push button", "Speak", "Speaks the entered text", None, None),
    ],
    "Settings": (
        [("combo box", "Voice", "Select voice for speech synthesis", None, "Voice"),
         ("combo box", "Language", "Select the language spoken by every voice", None, "Language")]
        + [("slider", t, h, v, None) for t, h, v in SLIDERS]
        + [("push button", r, "", None, None) for r in RESTORES]
        + [("check box", t, h, None, None) for t, h in TOGGLES]),
    "Dictionaries": [
        ("combo box", "Dictionary type", "Select dictionary type", None, "Dictionary type"),
        ("push button", "Add entry", "", None, None),
        ("list", "Dictionary entries", "", None, None),
        ("list item", "zdravo, zdravo-x", "Edit", None, None),
    ],
    "About": [
        ("link", "Read the Privacy Policy Online", "", None, None),
        ("link", "Read the GPL 3.0 License Online", "", None, None),
        ("link", "Contact author via E-Mail", "", None, None),
    ],
}

# Each picker's value at the stored defaults, as a screen reader hears it.
PICKED = {"Voice": "Gorjan, Male, Adult, Formant voice", "Language": "Croatian",
          "Dictionary type": "Main Dictionary"}

# What the rows show to the eye only: the control carries it.
HIDDEN = ({t for t, _, _ in SLIDERS} | {h for _, h, _ in SLIDERS if h} | {h for _, h in TOGGLES}
          | {"1.0x", "50%", "100%", "100 ms", "1.0x (up to 744 WPM)"})


def check_tab(page, name):
    nodes = elements(page)
    for role, title, hint, numbers, caption in TABLES[name]:
        matches = [n for n, r, t in nodes if r == role and t == title and showing(n)]
        where = "%s tab: %s %r" % (name, role, title)
        if len(matches) != 1:
            fail("%s found %d times" % (where, len(matches)))
            continue
        node = matches[0]
        if (node.description or "") != hint:
            fail("%s has description %r, not %r" % (where, node.description, hint))
        if numbers is not None and value_numbers(node) != numbers:
            fail("%s has the value numbers %r, not %r" % (where, value_numbers(node), numbers))
        if caption is not None:
            window_in_use.check_picker(node, where, caption, PICKED[caption])
        if role == "link" and node.childCount != 0:
            fail("%s is not one element: %d children" % (where, node.childCount))
    for n, role, title in nodes:
        if role == "label" and title in HIDDEN and showing(n):
            fail("%s tab: the text %r shows as a label of its own" % (name, title))


def stored_settings():
    for path in glob.glob(os.path.join(WORK, "**", "*.json"), recursive=True):
        try:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError):
            continue
        if isinstance(data, dict) and "sentence_pause" in data:
            return data
    return {}


def set_slider(page, title, value, shown, key, stored):
    slider = next(n for n in walk(page) if n.getRoleName() == "slider" and n.name == title)
    slider.queryValue().currentValue = value
    got = retry(lambda: value_numbers(slider)[0] if value_numbers(slider)[0] == shown else None,
                "%s to read %r" % (title, shown), required=False)
    if got != shown:
        fail("%s set to %r reads %r, not %r" % (title, value, value_numbers(slider)[0], shown))
    def written():
        value = stored_settings().get(key)
        return value if isinstance(value, (int, float)) and abs(value - stored) < 1e-6 else None
    if retry(written, "%s = %r in the settings file" % (key, stored), required=False) is None:
        fail("%s set over the bus stored %r, not %r" % (title, stored_settings().get(key), stored))


def main():
    app = application()
    tabs = retry(lambda: next((n for n in walk(app) if n.getRoleName() == "page tab list"), None),
                 "the tab bar")
    names = [tabs.getChildAtIndex(i).name for i in range(tabs.childCount)
             if tabs.getChildAtIndex(i).getRoleName() == "page tab"]
    if names != ["Main", "Settings", "Dictionaries", "About"]:
        fail("the tabs are %r" % names)
        return 1
    for name in names:
        select_tab(app, name)
        # The tab's controls once they show.
        first_role, first_name = TABLES[name][-1][0], TABLES[name][-1][1]
        retry(lambda: next((n for n in walk(app) if n.getRoleName() == first_role and n.name == first_name
                            and showing(n)), None), "the %s tab's %r" % (name, first_name))
        check_tab(app, name)
        window_in_use.tab_stops_are_named(app, name)
        if name == "Settings":
            # The nearest step, in the row's own units, written to the store.
            set_slider(app, "Pause after sentences", 310.0, 300.0, "sentence_pause", 300)
            set_slider(app, "Speech volume", 42.0, 40.0, "volume", 0.4)
            set_slider(app, "Speech rate", 1.52, 1.5, "speed", 1.5)
    window_in_use.settings_tab_order(app)
    window_in_use.picker_changes_are_heard(app)
    window_in_use.ctrl_tab_from_pickers(app)
    window_in_use.error_is_announced(app)
    window_in_use.refused_save_is_announced(app)
    window_in_use.accent_form_pickers(app)
    window_in_use.focus_after_deleting_the_last_entry(app)
    print("%d failures" % len(failures))
    return 1 if failures else 0


sys.exit(main())

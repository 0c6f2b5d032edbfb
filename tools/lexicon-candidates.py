#!/usr/bin/env python3
"""Candidate words for the built-in accent lists, from Debian's spelling dictionaries.

A developer's aid, never run by the build or by CI. It reads the hunspell
dictionaries of Croatian, Serbian and Bosnian (Debian packages hunspell-hr,
hunspell-sr, hunspell-bs; LGPL/GPL/MPL, see /usr/share/doc/hunspell-*/copyright)
and prints the words that are not yet in our lists, so that a person who knows
the standard accent can pick real words and names and write their accents.
Nothing is copied into the lists automatically and no accent is guessed: the
dictionaries carry no accents, only spellings.

  tools/lexicon-candidates.py names hr        capitalised entries (names) of hr_HR
  tools/lexicon-candidates.py names sr        ... of sr_Latn_RS
  tools/lexicon-candidates.py words bs        lower-case entries of bs_BA
  tools/lexicon-candidates.py missing hr FILE words of FILE (one a line, e.g.
                                              from real text) absent from the
                                              lists the language loads
Output: one word a line, sorted, with the words the language's lists already
hold left out.
"""
import os
import re
import sys

HUNSPELL = "/usr/share/hunspell"
DICTS = {"hr": "hr_HR", "sr": "sr_Latn_RS", "bs": "bs_BA"}
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "engine", "frontend", "data")
LISTS = {
    "hr": ["common", "croatian", "places_common", "places_croatian", "persons_common", "persons_croatian"],
    "sr": ["common", "serbian", "places_common", "places_serbian", "persons_common", "persons_serbian"],
    "bs": ["common", "bosnian", "places_common", "places_bosnian", "persons_common", "persons_bosnian"],
}
LETTERS = re.compile(r"^[a-zčćđšž]+$")


def encoding_of(aff_path):
    with open(aff_path, "rb") as f:
        for raw in f:
            line = raw.decode("latin-1").strip()
            if line.startswith("SET "):
                return line.split()[1]
    return "utf-8"


def stems(lang):
    base = os.path.join(HUNSPELL, DICTS[lang])
    enc = encoding_of(base + ".aff")
    enc = {"microsoft-cp1250": "cp1250"}.get(enc.lower(), enc)
    with open(base + ".dic", "rb") as f:
        lines = f.read().decode(enc, errors="replace").splitlines()
    for line in lines[1:]:
        word = line.split("/", 1)[0].strip()
        if word:
            yield word


def forms_of(entry):
    """The letters of every form a list entry stands for (marks removed)."""
    entry = entry.lstrip("=")
    parts = entry.split("|")
    pieces = [parts[0]] if len(parts) == 1 else [parts[0] + p for p in parts[1:]]
    return {re.sub(r"[\'/^:*]", "", p).lower() for p in pieces}


def known(lang):
    out = set()
    for name in LISTS[lang]:
        with open(os.path.join(DATA, name + ".txt"), encoding="utf-8") as f:
            for line in f:
                line = line.strip()
                if line and not line.startswith("#"):
                    out |= forms_of(line)
    return out


def main(argv):
    if len(argv) < 3 or argv[1] not in ("names", "words", "missing") or argv[2] not in DICTS:
        sys.stderr.write(__doc__)
        return 2
    mode, lang = argv[1], argv[2]
    have = known(lang)
    if mode == "missing":
        if len(argv) < 4:
            sys.stderr.write(__doc__)
            return 2
        with open(argv[3], encoding="utf-8") as f:
            words = {w.lower() for w in re.findall(r"[A-Za-zČĆĐŠŽčćđšž]+", f.read())}
    else:
        want_upper = mode == "names"
        words = set()
        for w in stems(lang):
            if w[:1].isupper() == want_upper and not w.isupper():
                words.add(w.lower() if not want_upper else w)
    for w in sorted(words):
        if LETTERS.match(w.lower()) and w.lower() not in have:
            print(w)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

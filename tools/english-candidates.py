#!/usr/bin/env python3
"""English words and names that translators left as they are, from Debian's message catalogues.

A developer's aid, never run by the build or by CI. It reads the compiled
message catalogues (.mo) of the hr, sr, sr@latin, bs and sl locales found
under a folder of unpacked Debian packages (apt-get download, then
dpkg-deb -x into DIR/<package>/), decompiles each with msgunfmt, and counts
every Latin-script word of a translation that also stands in its English
source: the English words, brands and acronyms a reader meets in those
languages' software messages. Markup, URLs, printf and shell placeholders,
command-line options and mnemonics are left out first; a translation equal
to its source (an untranslated entry) is skipped.

  tools/english-candidates.py DIR      one line a word: messages it occurs
                                       in, packages, locales, the word

Nothing is copied into the base dictionary automatically: each candidate is
read through the engine and judged by a person, and only words the letter
rules read badly get a respelling there.
"""
import collections
import glob
import os
import re
import subprocess
import sys

LOCALES = {"hr", "sr", "sr@latin", "bs", "sl"}
WORD = re.compile(r"(?<![\w%$@./\\-])[A-Za-z][A-Za-z0-9]*(?:[-'][A-Za-z0-9]+)*(?![\w/\\@])")


def messages(mo):
    """(source, first translation) pairs of one catalogue."""
    out = subprocess.run(["msgunfmt", "--no-wrap", mo], capture_output=True).stdout
    source, translation, part = [], [], None
    for line in out.decode("utf-8", "replace").splitlines():
        if line.startswith("msgid "):
            if source and translation:
                yield "".join(source), "".join(translation)
            source, translation, part = [], [], "id"
            line = line[6:]
        elif line.startswith("msgid_plural") or line.startswith("msgctxt"):
            part = None
            continue
        elif line.startswith("msgstr"):
            first = line.startswith("msgstr ") or line.startswith("msgstr[0]")
            part = "str" if first else None
            line = line.split(" ", 1)[1]
        if not line.startswith('"'):
            continue
        text = line[1:-1].replace("\\n", " ").replace("\\t", " ").replace('\\"', '"')
        if part == "id":
            source.append(text)
        elif part == "str":
            translation.append(text)
    if source and translation:
        yield "".join(source), "".join(translation)


def clean(text):
    text = re.sub(r"<[^>]*>", " ", text)
    text = re.sub(r"\S*://\S*", " ", text)
    text = re.sub(r"%[-+ #0-9.]*[a-zA-Z]", " ", text)
    text = re.sub(r"\{[^}]*\}|\$\w+|\$\{[^}]*\}", " ", text)
    text = re.sub(r"--?[a-z][\w-]*", " ", text)
    return re.sub(r"[_&](?=\w)", "", text)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = sys.argv[1]
    count = collections.Counter()
    packages = collections.defaultdict(set)
    locales = collections.defaultdict(set)
    for mo in glob.glob(os.path.join(root, "*", "**", "LC_MESSAGES", "*.mo"), recursive=True):
        parts = os.path.relpath(mo, root).split(os.sep)
        locale = parts[-3]
        if locale not in LOCALES:
            continue
        for source, translation in messages(mo):
            if translation == source:
                continue
            english = set(WORD.findall(clean(source)))
            for word in set(WORD.findall(clean(translation))):
                if word in english and len(word) > 1:
                    count[word] += 1
                    packages[word].add(parts[0])
                    locales[word].add(locale)
    for word, n in count.most_common():
        print(f"{n}\t{len(packages[word])}\t{' '.join(sorted(locales[word]))}\t{word}")


if __name__ == "__main__":
    main()

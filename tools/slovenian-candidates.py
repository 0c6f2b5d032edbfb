#!/usr/bin/env python3
"""Candidate lists for the Slovenian word tables, from Debian packages.

Run by a developer only (never by the build or CI) when a table is to be grown
or audited. It reads the Slovenian morphological analyser of the Debian package
apertium-hbs-slv (GPL-2+) through lttoolbox's lt-paradigm (package
lttoolbox-dev), and the Slovenian message catalogues under /usr/share/locale/sl
through msgunfmt (package gettext). Its output is a set of candidate lists, never
data: every row is reviewed by hand before it goes into
engine/frontend/slovenian/data/, and every reading is authored by hand.

    apt-get install apertium-hbs-slv lttoolbox-dev gettext
    tools/slovenian-candidates.py OUTDIR

Files written to OUTDIR:
  neuter_nouns_o.txt   nominative singular of neuter nouns that ends in -o
  nouns_a_kind1.txt    genitive singular in -a of masculine nouns
  nouns_a_kind2.txt    nominative singular of masculine nouns that ends in -a
  adjectives_i.txt     masculine definite or comparative forms in -i that the
                       adjective-ending test (-ni from five letters, -ski, -ški,
                       -čki, -nji, -oči, -eči) does not catch
  nouns_l_final.txt    nominative singular of nouns ending in -al, -el, -il, -ul
  given_names.txt      given names (lower case)
  surnames.txt, places.txt   proper names with every case form
  catalogue_words.txt  words of the Slovenian message catalogues by frequency
"""

import collections
import glob
import os
import re
import subprocess
import sys
import tempfile

ANALYSER = "/usr/share/apertium/apertium-hbs-slv/slv-hbs.automorf.bin"
CATALOGUES = "/usr/share/locale/sl/LC_MESSAGES"
# Lists of language and script names say little about everyday text.
SKIPPED_CATALOGUES = re.compile(r"iso_639|iso_15924")
ADJECTIVE_ENDINGS = ("ski", "ški", "čki", "nji", "oči", "eči")


def paradigm(pattern):
    """Pairs (analysis, surface form) whose analysis matches the pattern."""
    result = subprocess.run(["lt-paradigm", "-a", ANALYSER], input=pattern + "\n",
                            capture_output=True, text=True, check=True)
    pairs = []
    for line in result.stdout.splitlines():
        analysis, sep, surface = line.partition(":")
        if sep and surface:
            pairs.append((analysis, surface))
    return pairs


def lemma(analysis):
    return analysis.split("<", 1)[0]


def plain(word):
    return re.fullmatch(r"[a-zčšž]+", word) is not None


def write(outdir, name, words):
    with open(os.path.join(outdir, name), "w", encoding="utf-8") as out:
        for word in sorted(set(words), key=lambda w: w.encode("utf-8")):
            out.write(word + "\n")


def nouns(outdir):
    neuter = [s for a, s in paradigm("*<n><nt><sg><nom>") if s.endswith("o")]
    write(outdir, "neuter_nouns_o.txt", [w for w in neuter if plain(w)])
    kind1, kind2, l_final = [], [], []
    for gender in ("mi", "ma"):
        kind1 += [s for a, s in paradigm(f"*<n><{gender}><sg><gen>") if s.endswith("a")]
        for a, s in paradigm(f"*<n><{gender}><sg><nom>"):
            if s.endswith("a"):
                kind2.append(s)
            if s[-2:] in ("al", "el", "il", "ul"):
                l_final.append(s)
    for a, s in paradigm("*<n><nt><sg><nom>") + paradigm("*<n><f><sg><nom>"):
        if s[-2:] in ("al", "el", "il", "ul"):
            l_final.append(s)
    write(outdir, "nouns_a_kind1.txt", [w for w in kind1 if plain(w)])
    write(outdir, "nouns_a_kind2.txt", [w for w in kind2 if plain(w)])
    write(outdir, "nouns_l_final.txt", [w for w in l_final if plain(w)])


def adjectives(outdir):
    forms = []
    for pattern in ("*<adj><comp><m><sg><nom><def>", "*<adj><m><sg><nom><def>"):
        forms += [s for a, s in paradigm(pattern) if s.endswith("i")]

    def caught(word):
        return (len(word) >= 5 and word.endswith("ni")) or word.endswith(ADJECTIVE_ENDINGS)

    write(outdir, "adjectives_i.txt", [w for w in forms if plain(w) and not caught(w)])


def names(outdir):
    given = []
    for gender in ("m", "f", "mi", "ma"):
        given += [s.lower() for a, s in paradigm(f"*<np><ant><{gender}><sg><nom>")]
    write(outdir, "given_names.txt", [w for w in given if plain(w)])
    for kind, name in (("cog", "surnames.txt"), ("top", "places.txt")):
        forms = []
        for gender in ("f", "mi", "ma", "nt"):
            for number in ("sg", "du", "pl"):
                for case in ("nom", "gen", "dat", "acc", "loc", "ins"):
                    forms += [s.lower() for a, s in paradigm(f"*<np><{kind}><{gender}><{number}><{case}>")]
        write(outdir, name, [w for w in forms if plain(w)])


def catalogue_words(outdir):
    counts = collections.Counter()
    with tempfile.TemporaryDirectory() as tmp:
        for path in sorted(glob.glob(os.path.join(CATALOGUES, "*.mo"))):
            if SKIPPED_CATALOGUES.search(path):
                continue
            po = os.path.join(tmp, "c.po")
            if os.path.exists(po):
                os.remove(po)
            if subprocess.run(["msgunfmt", path, "-o", po], stderr=subprocess.DEVNULL).returncode != 0 or not os.path.exists(po):
                continue
            text = open(po, encoding="utf-8", errors="replace").read()
            for block in re.finditer(r'^msgstr(?:\[\d+\])? ((?:".*"\n?)+)', text, re.M):
                message = "".join(re.findall(r'"(.*)"', block.group(1)))
                message = re.sub(r"\\[nt]", " ", message)
                # Format directives, markup and entities are not words.
                message = re.sub(r"%[-#0-9.*lhzjt]*[a-zA-Z]|\$\{?\w+\}?|<[^>]*>|&\w+;", " ", message)
                for word in re.findall(r"[A-Za-zČŠŽčšžĆćĐđ]+", message):
                    if len(word) > 1 and word.isupper():
                        continue
                    counts[word.lower()] += 1
    with open(os.path.join(outdir, "catalogue_words.txt"), "w", encoding="utf-8") as out:
        for word, count in counts.most_common():
            out.write(f"{count} {word}\n")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: slovenian-candidates.py OUTDIR")
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    nouns(outdir)
    adjectives(outdir)
    names(outdir)
    catalogue_words(outdir)


if __name__ == "__main__":
    main()

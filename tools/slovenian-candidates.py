#!/usr/bin/env python3
"""Candidate lists for the Slovenian word tables, from Debian packages.

Run by a developer only (never by the build or CI) when a table is to be grown
or audited. It reads the Slovenian morphological analyser of the Debian package
apertium-hbs-slv (GPL-2+) through lttoolbox's lt-paradigm (package
lttoolbox-dev), the Slovenian spelling dictionary of hunspell-sl (GPL or LGPL)
expanded into all its word forms by unmunch (package hunspell-tools), the
Slovenian-English dictionary of dict-freedict-slv-eng (GPL-3+) for the gender of
its nouns, the Slovenian thesaurus of mythes-sl (GPL or LGPL) for which words
are nouns, the word list of tesseract-ocr-slv (Apache-2.0, taken from real text)
through combine_tessdata and dawg2wordlist (package tesseract-ocr), and running
Slovenian text: the message catalogues under /usr/share/locale/sl and of
libreoffice-l10n-sl through msgunfmt (package gettext), and the help pages of
libreoffice-help-sl and gimp-help-sl (GPL, LGPL and MPL; the GIMP help under the
GFDL). Its output is a set of candidate lists, never data: every row is reviewed
by hand before it goes into engine/frontend/slovenian/data/, and every reading is
authored by hand.

    apt-get install apertium-hbs-slv lttoolbox-dev hunspell-sl hunspell-tools \
        dict-freedict-slv-eng mythes-sl tesseract-ocr tesseract-ocr-slv \
        libreoffice-l10n-sl libreoffice-help-sl gimp-help-sl gettext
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
  help_words.txt       words of the help pages and of the Slovenian manual
                       pages by frequency, kept to the spelling dictionary's
                       forms: "rank count word", the list the everyday
                       readings (lexicon_everyday.txt) are checked against
  hunspell_neuter_nouns_o.txt, hunspell_nouns_a_kind1.txt
                       the same two noun criteria read from the spelling
                       dictionary's word forms (see hunspell_nouns)
  freedict_neuter_nouns_o.txt, freedict_nouns_a_kind1.txt,
  freedict_nouns_a_kind2.txt
                       neuter nouns in -o, genitives in -a of masculine nouns
                       (the forms the spelling dictionary knows) and masculine
                       nouns in -a from the Slovenian-English dictionary
  hunspell_flagged_nouns_o.txt
                       spelling-dictionary entries in -o that carry an affix
                       flag declining them into -a, -u, -om (S or N); those
                       flags serve masculine nouns too (hrasto/S, kino/N)
  thesaurus_nouns_o.txt
                       nouns in -o of the thesaurus, headwords and synonyms
                       (masculine ones such as avto among them)
  tesseract_neuter_nouns_o.txt, text_neuter_nouns_o.txt
                       words of the OCR word list and of the running text that
                       pass the loose paradigm-shape test (see neuter_shape),
                       with the source's own forms added to the dictionary's
  audit.txt            rows of the two noun lists that no source above offers
"""

import collections
import glob
import gzip
import html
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
HUNSPELL = "/usr/share/hunspell/sl_SI"
FREEDICT = "/usr/share/dictd/freedict-slv-eng.dict.dz"
THESAURUS = "/usr/share/mythes/th_sl_SI_v2.dat"
TESSDATA = "/usr/share/tesseract-ocr/*/tessdata/slv.traineddata"
OFFICE_CATALOGUES = "/usr/lib/libreoffice/program/resource/sl/LC_MESSAGES"
HELP_PAGES = ("/usr/share/libreoffice/help/sl", "/usr/share/gimp/2.0/help/sl")
MANUAL_PAGES = "/usr/share/man/sl/man*/*.gz"
# The affix flags of sl_SI.aff that turn a word in -o into -a, -u and -om.
NEUTER_O_FLAGS = set("SN")
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "engine", "frontend", "slovenian", "data")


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


def catalogue_messages(directory):
    """The translated messages of every catalogue in a directory."""
    messages = []
    with tempfile.TemporaryDirectory() as tmp:
        for path in sorted(glob.glob(os.path.join(directory, "*.mo"))):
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
                messages.append(re.sub(r"%[-#0-9.*lhzjt]*[a-zA-Z]|\$\{?\w+\}?|<[^>]*>|&\w+;", " ", message))
    return messages


def help_texts():
    """The visible text of the Slovenian help pages."""
    texts = []
    for root in HELP_PAGES:
        for path in sorted(glob.glob(os.path.join(root, "**", "*.html"), recursive=True)):
            page = open(path, encoding="utf-8", errors="replace").read()
            page = re.sub(r"(?s)<script.*?</script>|<style.*?</style>", " ", page)
            texts.append(html.unescape(re.sub(r"<[^>]*>", " ", page)))
    return texts


def manual_texts():
    """The text of the Slovenian manual pages, roff requests and font changes
    left out."""
    texts = []
    for path in sorted(glob.glob(MANUAL_PAGES)):
        with gzip.open(path, "rt", encoding="utf-8", errors="replace") as f:
            texts.append(re.sub(r"\\f[BIRP]|\\-|^\.\w+", " ", f.read(), flags=re.M))
    return texts


def count_words(texts, counts):
    for text in texts:
        for word in re.findall(r"[A-Za-zČŠŽčšžĆćĐđ]+", text):
            if len(word) > 1 and word.isupper():
                continue
            counts[word.lower()] += 1


def catalogue_words(outdir):
    counts = collections.Counter()
    count_words(catalogue_messages(CATALOGUES), counts)
    with open(os.path.join(outdir, "catalogue_words.txt"), "w", encoding="utf-8") as out:
        for word, count in counts.most_common():
            out.write(f"{count} {word}\n")


def help_words(outdir, forms):
    counts = collections.Counter()
    count_words(help_texts() + manual_texts(), counts)
    with open(os.path.join(outdir, "help_words.txt"), "w", encoding="utf-8") as out:
        rank = 0
        for word, count in counts.most_common():
            if word in forms:
                rank += 1
                out.write(f"{rank} {count} {word}\n")


def hunspell_forms():
    """Every lower-case word form the Slovenian spelling dictionary accepts.

    The dictionary's affix flags were made by compressing a word list, not by
    declension class (hrasto/S stands for hrasta, hrastu, ...), so a word's class
    is read from which of its forms exist, never from its flags."""
    result = subprocess.run(["unmunch", HUNSPELL + ".dic", HUNSPELL + ".aff"],
                            capture_output=True, check=True)
    words = result.stdout.decode("iso-8859-2").split()
    return {w for w in words if plain(w)}


def neuter_shape(word, has, loose=False):
    """A neuter noun in -o has the singular forms -a, -u, -om and none of the
    feminine -ah or the adjective's -ega (nouns in -stvo are taken as they are);
    one that grows -es- (kolo, kolesa; oko, očesa) has -esa and -esu or -esom.
    Loose asks for -a and only one of -u and -om, for word lists from real text,
    which seldom show every case of a rarer noun."""
    if not word.endswith("o") or len(word) < 3:
        return False
    stem = word[:-1]
    if word.endswith(("stvo", "štvo")):
        return True
    grown = stem[:-1] + {"k": "č", "h": "š"}.get(stem[-1], stem[-1]) + "es"
    if has(grown + "a") and (has(grown + "u") or has(grown + "om")):
        return True
    cases = [has(stem + e) for e in ("u", "om")]
    return (has(stem + "a") and (any(cases) if loose else all(cases))
            and not any(has(stem + e) for e in ("ah", "ega")))


def hunspell_nouns(outdir, forms):
    """Noun candidates from the shape of a paradigm.

    Neuter nouns in -o as neuter_shape has them. A genitive in -a is a masculine
    one when the stem also has -u, -om or -em,
    -ih and the masculine plural -ov or -ev, and none of the feminine -ah or
    -ama, the neuter or adverb -o, the adjective's -ega or -emu, or a verb's
    -mo, -jo, -š or -ti after the -a (napada, dolga, mesta are left out)."""
    has = forms.__contains__
    neuter, kind1 = [], []
    for w in forms:
        stem = w[:-1]
        if neuter_shape(w, has):
            neuter.append(w)
        elif w.endswith("a") and len(w) >= 4:
            if (has(stem + "u") and (has(stem + "om") or has(stem + "em")) and has(stem + "ih")
                    and (has(stem + "ov") or has(stem + "ev"))
                    and not any(has(stem + e) for e in ("ah", "ama", "o", "ega", "emu"))
                    and not any(has(w + e) for e in ("mo", "jo", "š", "ti"))):
                kind1.append(w)
    write(outdir, "hunspell_neuter_nouns_o.txt", neuter)
    write(outdir, "hunspell_nouns_a_kind1.txt", kind1)


def hunspell_flagged_nouns(outdir):
    """Entries in -o whose affix flags decline them like mesto or okno."""
    words = []
    with open(HUNSPELL + ".dic", encoding="iso-8859-2") as f:
        next(f)  # the entry count
        for line in f:
            word, _, flags = line.strip().partition("/")
            if word.endswith("o") and plain(word) and NEUTER_O_FLAGS & set(flags):
                words.append(word)
    write(outdir, "hunspell_flagged_nouns_o.txt", words)


def thesaurus_nouns(outdir):
    """Nouns in -o of the thesaurus: headwords with a noun sense and every
    synonym on a noun line (its register note such as "(starinsko)" dropped)."""
    with open(THESAURUS, encoding="iso-8859-2") as f:
        lines = f.read().split("\n")[1:]
    nouns, headword = [], None
    for line in lines:
        if line.startswith("(sam.)|"):
            nouns.append(headword)
            nouns += [re.sub(r"\s*\(.*?\)", "", part).strip() for part in line.split("|")[1:]]
        elif line and not line.startswith("("):
            headword = line.rsplit("|", 1)[0]
    write(outdir, "thesaurus_nouns_o.txt", [w for w in nouns if w and w.endswith("o") and plain(w)])


def tesseract_words():
    """The word list of the Slovenian OCR model, gathered from real text."""
    model = glob.glob(TESSDATA)[0]
    with tempfile.TemporaryDirectory() as tmp:
        prefix = os.path.join(tmp, "slv.")
        subprocess.run(["combine_tessdata", "-u", model, prefix], capture_output=True, check=True)
        listing = os.path.join(tmp, "words.txt")
        subprocess.run(["dawg2wordlist", prefix + "lstm-unicharset", prefix + "lstm-word-dawg", listing],
                       capture_output=True, check=True)
        with open(listing, encoding="utf-8") as f:
            return {w for w in f.read().split() if plain(w)}


def running_text_words():
    """Lower-case words of the message catalogues and help pages."""
    counts = collections.Counter()
    count_words(catalogue_messages(CATALOGUES) + catalogue_messages(OFFICE_CATALOGUES) + help_texts(), counts)
    return {w for w in counts if plain(w)}


def shaped_neuter_nouns(outdir, name, words, forms):
    """Words of a source that pass the loose neuter_shape when the source's
    forms are added to the spelling dictionary's."""
    has = (forms | words).__contains__
    write(outdir, name, [w for w in words if neuter_shape(w, has, loose=True)])


def freedict_nouns(outdir, forms):
    """Nouns by the gender the Slovenian-English dictionary gives them. The
    genitive of a masculine noun is offered only in the shapes the spelling
    dictionary knows: -a, -ja, or -a with the e of a final -ek, -el, -er, -ec
    ... dropped."""
    with gzip.open(FREEDICT, "rt", encoding="utf-8") as f:
        text = f.read()
    neuter, kind1, kind2 = [], [], []
    for word, grammar in re.findall(r"^(\S+) /[^/\n]*/ <n, ([mfn]), sg>", text, re.M):
        if not plain(word):
            continue
        if grammar == "n" and word.endswith("o"):
            neuter.append(word)
        elif grammar == "m" and word.endswith("a"):
            kind2.append(word)
        elif grammar == "m":
            shapes = [word + "a", word + "ja"]
            if len(word) > 3 and word[-2] == "e":
                shapes.append(word[:-2] + word[-1] + "a")
            kind1 += [s for s in shapes if s in forms]
    write(outdir, "freedict_neuter_nouns_o.txt", neuter)
    write(outdir, "freedict_nouns_a_kind1.txt", kind1)
    write(outdir, "freedict_nouns_a_kind2.txt", kind2)


def audit(outdir):
    """Rows of the two noun lists that no candidate file offers, for a second look."""
    def offered(*names):
        words = set()
        for name in names:
            words.update(open(os.path.join(outdir, name), encoding="utf-8").read().split())
        return words

    def rows(name):
        with open(os.path.join(DATA, name), encoding="utf-8") as f:
            return [line.split()[0] for line in f if line.strip() and not line.startswith("#")]

    neuter = offered("neuter_nouns_o.txt", "hunspell_neuter_nouns_o.txt", "freedict_neuter_nouns_o.txt",
                     "hunspell_flagged_nouns_o.txt", "thesaurus_nouns_o.txt",
                     "tesseract_neuter_nouns_o.txt", "text_neuter_nouns_o.txt")
    nouns_a = offered("nouns_a_kind1.txt", "nouns_a_kind2.txt", "hunspell_nouns_a_kind1.txt",
                      "freedict_nouns_a_kind1.txt", "freedict_nouns_a_kind2.txt")
    with open(os.path.join(outdir, "audit.txt"), "w", encoding="utf-8") as out:
        for word in rows("neuter_nouns_o.txt"):
            if word not in neuter:
                out.write(f"neuter_nouns_o {word}\n")
        for word in rows("noun_a_kind.txt"):
            if word not in nouns_a:
                out.write(f"noun_a_kind {word}\n")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: slovenian-candidates.py OUTDIR")
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    nouns(outdir)
    forms = hunspell_forms()
    hunspell_nouns(outdir, forms)
    freedict_nouns(outdir, forms)
    hunspell_flagged_nouns(outdir)
    thesaurus_nouns(outdir)
    shaped_neuter_nouns(outdir, "tesseract_neuter_nouns_o.txt", tesseract_words(), forms)
    shaped_neuter_nouns(outdir, "text_neuter_nouns_o.txt", running_text_words(), forms)
    audit(outdir)
    adjectives(outdir)
    names(outdir)
    catalogue_words(outdir)
    help_words(outdir, forms)


if __name__ == "__main__":
    main()

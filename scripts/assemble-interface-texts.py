#!/usr/bin/env python3
"""Writes a language's interface texts from its translated parts.

    scripts/assemble-interface-texts.py FOLDER [LANGUAGE ...]

FOLDER holds source/ui1.strings, ui2.strings and def.strings (the English texts: every entry of
resources/en.lproj/UI.strings plus the unit keys, and the default table's keys that are not an
exercise's) and, for each language, LANGUAGE/ui1.strings, ui2.strings and def.strings with the same
keys. Without LANGUAGE, every language of the folder is written.

For each language it writes resources/LANGUAGE.lproj/UI.strings whole (in the order and with the
comments of the English parts) and puts the default-table texts into the section of
resources/LANGUAGE.lproj/Localizable.strings that this script owns: everything above that section
(the exercises' names and descriptions, edited by hand) is kept byte for byte. A language without
exercise texts gets a table with that section alone.

A part is refused, with nothing written, when a line is neither an entry, a comment nor empty, a key
is written twice, missing or not in English, a text is empty, holds "-|-" (the separator of stored
plans) or differs from English in its "%@" count or its %1, %2 markers.

A text corrected in a table after assembly must be corrected in the parts as well: the script prints
every text it changes, so a run that would undo a correction shows it.
"""
import os
import re
import sys

LANGUAGES = {
    "de": "German", "ru": "Russian", "fr": "French", "es": "Spanish", "pt": "Portuguese", "tr": "Turkish",
    "it": "Italian", "nl": "Dutch", "ja": "Japanese", "zh-Hans": "Simplified Chinese",
    "zh-Hant": "Traditional Chinese", "ar": "Arabic", "he": "Hebrew", "pl": "Polish", "el": "Greek",
}
PARTS = ("ui1", "ui2", "def")
# Its text depends on the update step that shows it: every table leaves it to the code's defaults.
EXCLUDED = {"WarningExerciseUpdate"}
ENTRY = re.compile(r'^"((?:[^"\\]|\\.)*)"\s*=\s*"((?:[^"\\]|\\.)*)";$')
SECTION = ("/* The default table's texts other than the exercises': the sample workout, the extras, the "
           "personal plan's\n   questionnaire and generator. Written by scripts/assemble-interface-texts.py "
           "from translated parts;\n   keep edits above this comment. */")
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")


def read_part(path):
    """The lines of a part: ("entry", key, text) or ("comment", text); refuses a broken line or a key twice."""
    lines, keys = [], set()
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text = line.rstrip("\n").rstrip("\r").strip()
            if not text:
                continue
            if text.startswith("/*") and text.endswith("*/"):
                lines.append(("comment", text))
                continue
            m = ENTRY.match(text)
            if not m:
                raise SystemExit(f"{path}:{number}: not an entry: {text[:80]}")
            if m.group(1) in keys:
                raise SystemExit(f"{path}:{number}: the key {m.group(1)} twice")
            keys.add(m.group(1))
            lines.append(("entry", m.group(1), m.group(2)))
    return lines


def entries(lines):
    return {line[1]: line[2] for line in lines if line[0] == "entry"}


def faults(language, part, english, texts):
    out = []
    for key, source in english.items():
        where = f"{language} {part}: \"{key}\""
        if key not in texts:
            out.append(f"{where} is missing")
            continue
        text = texts[key]
        if not text.strip() and source.strip():
            out.append(f"{where} is empty")
        if "-|-" in text:
            out.append(f"{where} holds \"-|-\"")
        if text.count("%@") != source.count("%@"):
            out.append(f"{where} has {text.count('%@')} \"%@\" where English has {source.count('%@')}")
        if sorted(set(re.findall(r"%\d", text))) != sorted(set(re.findall(r"%\d", source))):
            out.append(f"{where} has the markers {sorted(set(re.findall(r'%[0-9]', text)))} "
                       f"where English has {sorted(set(re.findall(r'%[0-9]', source)))}")
    out += [f"{language} {part}: \"{key}\" is not in English" for key in texts if key not in english]
    out += [f"{language} {part}: \"{key}\" belongs in no table" for key in texts if key in EXCLUDED]
    return out


def body(source_lines, texts):
    """The English part's comments and order with the language's texts; the part's own heading is left out."""
    out = []
    for i, line in enumerate(source_lines):
        if line[0] == "comment":
            if i == 0:
                continue
            if out:
                out.append("")
            out.append(line[1])
        elif line[1] not in EXCLUDED:
            out.append(f'"{line[1]}" = "{texts[line[1]]}";')
    return out


def report_changes(language, table, path, new_lines):
    if not os.path.exists(path):
        return
    old = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = ENTRY.match(line.strip())
            if m:
                old[m.group(1)] = m.group(2)
    for line in new_lines:
        m = ENTRY.match(line)
        if m and m.group(1) in old and old[m.group(1)] != m.group(2):
            print(f"{language} {table}: \"{m.group(1)}\" was \"{old[m.group(1)]}\", now \"{m.group(2)}\"")


def write(path, text):
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


def assemble(folder, language):
    name = LANGUAGES[language]
    sources = {p: read_part(os.path.join(folder, "source", f"{p}.strings")) for p in PARTS}
    parts = {p: entries(read_part(os.path.join(folder, language, f"{p}.strings"))) for p in PARTS}
    problems = [f for p in PARTS for f in faults(language, p, entries(sources[p]), parts[p])]
    if problems:
        raise SystemExit("\n".join(problems))

    directory = os.path.join(ROOT, f"{language}.lproj")
    os.makedirs(directory, exist_ok=True)

    ui = [f"/* The interface texts in {name} (table \"UI\"). They were machine-translated from the English\n"
          "   table; no native speaker has reviewed them. Written by scripts/assemble-interface-texts.py from\n"
          "   translated parts. \"WarningExerciseUpdate\" stays out of every table: each update step shows its\n"
          "   own text. */"]
    for p in ("ui1", "ui2"):
        ui += [""] + body(sources[p], {**parts["ui1"], **parts["ui2"]})
    ui_path = os.path.join(directory, "UI.strings")
    report_changes(language, "UI", ui_path, ui)
    write(ui_path, "\n".join(ui) + "\n")

    section = [SECTION, ""] + body(sources["def"], parts["def"])
    table_path = os.path.join(directory, "Localizable.strings")
    kept = ""
    if os.path.exists(table_path):
        with open(table_path, encoding="utf-8") as f:
            kept = f.read()
        kept = kept.split(SECTION, 1)[0]
        doubled = [k for k in entries(sources["def"]) if re.search(r'^"' + re.escape(k) + r'"\s*=', kept, re.M)]
        if doubled:
            raise SystemExit(f"{table_path} holds {', '.join(doubled)} above the section this script writes")
    if not kept.strip():
        kept = (f"/* The default string table in {name}. The texts were machine-translated from the English\n"
                "   table; no native speaker has reviewed them. The built-in exercises' names and descriptions\n"
                "   are not translated: they read in English. */\n")
    report_changes(language, "Localizable", table_path, section)
    write(table_path, kept.rstrip("\n") + "\n\n" + "\n".join(section) + "\n")
    print(f"{language}: {len(parts['ui1']) + len(parts['ui2'])} interface texts, {len(parts['def'])} default-table texts")


def main():
    if len(sys.argv) < 2 or any(a not in LANGUAGES for a in sys.argv[2:]):
        sys.exit(__doc__)
    folder = sys.argv[1]
    languages = sys.argv[2:] or [l for l in LANGUAGES if os.path.isdir(os.path.join(folder, l))]
    for language in languages:
        assemble(folder, language)


if __name__ == "__main__":
    main()

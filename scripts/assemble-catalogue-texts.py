#!/usr/bin/env python3
"""Assembles a language's default string table from its translated parts.

    scripts/assemble-catalogue-texts.py FOLDER LANGUAGE

reads FOLDER/LANGUAGE/part1.strings ... part4.strings (the catalogue exercises' names and
descriptions, in the order of the English table) and writes resources/LANGUAGE.lproj/Localizable.strings.
Refuses a part with a line that is neither an entry, a comment nor empty, and a key written twice.
"""
import os
import re
import sys

NAMES = {
    "de": "German", "ru": "Russian", "fr": "French", "es": "Spanish", "pt": "Portuguese", "tr": "Turkish",
    "it": "Italian", "ja": "Japanese", "zh-Hans": "Simplified Chinese", "zh-Hant": "Traditional Chinese",
}
ENTRY = re.compile(r'^"((?:[^"\\]|\\.)*)"\s*=\s*"((?:[^"\\]|\\.)*)";$')


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in NAMES:
        sys.exit(__doc__)
    folder, language = sys.argv[1], sys.argv[2]
    header = (
        f"/* The default string table in {NAMES[language]}.\n"
        "   Catalogue exercises: the name under the text key followed by \"N\", the description under the\n"
        "   text key followed by \"D\". The texts were machine-translated from the English table; no native\n"
        "   speaker has reviewed them. Keys this table lacks read in English. */\n"
    )
    out, keys = [header], set()
    for part in range(1, 5):
        path = os.path.join(folder, language, f"part{part}.strings")
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                text = line.rstrip("\n").rstrip("\r").strip()
                if not text or (text.startswith("/*") and text.endswith("*/")):
                    out.append(text)
                    continue
                m = ENTRY.match(text)
                if not m:
                    sys.exit(f"{path}:{number}: not an entry: {text[:80]}")
                if m.group(1) in keys:
                    sys.exit(f"{path}:{number}: the key {m.group(1)} twice")
                keys.add(m.group(1))
                out.append(text)
        out.append("")
    while out and out[-1] == "":
        out.pop()
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", f"{language}.lproj")
    os.makedirs(root, exist_ok=True)
    with open(os.path.join(root, "Localizable.strings"), "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    print(f"{language}: {len(keys)} entries")


if __name__ == "__main__":
    main()

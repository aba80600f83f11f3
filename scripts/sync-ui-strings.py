#!/usr/bin/env python3
"""Adds to resources/en.lproj/UI.strings every key that the code uses with uiText("Key", "Default")
and that the table lacks, with the code's default as its English text. Run it after adding texts;
the resources test fails while a key is missing. Existing entries are never changed.
Then it lists, for every other language, the keys its tables lack (a report only: their texts come
from translated parts through scripts/assemble-interface-texts.py)."""
import os, re, sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
table = os.path.join(root, "resources", "en.lproj", "UI.strings")
call = re.compile(r'uiText\(\s*"((?:[^"\\]|\\.)*)"\s*,\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\)')
literal = re.compile(r'"((?:[^"\\]|\\.)*)"')

def unescape_cpp(s):
    return bytes(s, "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")

def escape_strings(s):
    return s.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t")

# Keys whose call sites keep their own defaults (the string-table test's kCallSiteDefaultKeys).
call_site_default_keys = {"WarningExerciseUpdate", "Kg", "Lb", "Stone", "Km", "Mile", "kcal", "kj", "Centimeter", "Inch"}
existing = set(re.findall(r'^\s*"((?:[^"\\]|\\.)*)"\s*=', open(table, encoding="utf-8").read(), re.M))
found = {}
for base, _, files in os.walk(os.path.join(root, "src")):
    for name in sorted(files):
        if not name.endswith((".cpp", ".h")):
            continue
        text = open(os.path.join(base, name), encoding="utf-8").read()
        text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
        text = re.sub(r"^\s*//.*$", "", text, flags=re.M)
        for m in call.finditer(text):
            key = m.group(1)
            default = "".join(literal.findall(m.group(2)))
            if key not in existing and key not in found and key not in call_site_default_keys:
                found[key] = unescape_cpp(default)

if not found:
    print("UI.strings has every key the code uses.")
else:
    with open(table, "a", encoding="utf-8") as out:
        out.write("\n/* Added from the code's defaults */\n")
        for key in sorted(found):
            out.write('"%s" = "%s";\n' % (key, escape_strings(found[key])))
    print("Added %d keys: %s" % (len(found), ", ".join(sorted(found))))


def keys_of(path):
    if not os.path.exists(path):
        return set()
    return set(re.findall(r'^\s*"((?:[^"\\]|\\.)*)"\s*=', open(path, encoding="utf-8").read(), re.M))


# What every other language must hold: the English UI keys and the unit keys, and the default table's
# keys that are not an exercise's (those fall back to English by design).
resources = os.path.join(root, "resources")
exercise_keys = set()
catalogue = os.path.join(resources, "catalogue")
for name in os.listdir(catalogue):
    for line in open(os.path.join(catalogue, name), encoding="utf-8").read().split("\n")[1:]:
        fields = line.split(";")
        if len(fields) >= 10:
            exercise_keys.update((fields[0], fields[7]))
required = {
    "UI.strings": (keys_of(table) | (call_site_default_keys - {"WarningExerciseUpdate"})),
    "Localizable.strings": keys_of(os.path.join(resources, "en.lproj", "Localizable.strings")) - exercise_keys,
}
for folder in sorted(os.listdir(resources)):
    if not folder.endswith(".lproj") or folder == "en.lproj":
        continue
    for name, keys in required.items():
        missing = sorted(keys - keys_of(os.path.join(resources, folder, name)))
        if missing:
            print("%s/%s lacks %d keys: %s" % (folder[:-6], name, len(missing), ", ".join(missing)))

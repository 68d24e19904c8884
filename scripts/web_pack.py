#!/usr/bin/python3
"""Lays out the data of the browser build, made small for the download.

    scripts/web_pack.py OUT --data FOLDER... --font FILE...

Copies the data folders into OUT/data as one folder, the way the installed game lays them out (a name
in two folders is refused), with every .json file written without its spacing: the game reads the
same values from it. Each font goes to OUT/fonts with only the letters the game can show (Latin,
Cyrillic, punctuation and the symbols its texts use). A file is written only when its content
changed, and files that are no longer in the sources are removed; OUT/changed is touched whenever
anything changed, so the build packs the data again exactly then.
"""
import argparse
import io
import json
import os
import sys

# What the game's texts, key names and player names may hold. The game draws a missing letter as a box.
FONT_RANGES = [
    (0x0020, 0x024F),  # Latin, with its supplements and extensions
    (0x0300, 0x036F),  # combining accents
    (0x0400, 0x052F),  # Cyrillic
    (0x2000, 0x206F),  # punctuation: dashes, quotes, the ellipsis
    (0x20A0, 0x20CF),  # currency
    (0x2100, 0x215F),  # letter-like symbols, number forms
    (0x2190, 0x22FF),  # arrows, mathematical operators
    (0x2300, 0x23FF),  # technical symbols (keys)
    (0x2460, 0x24FF),  # enclosed numbers
    (0x2500, 0x25FF),  # box drawing, blocks, shapes
    (0x2600, 0x26FF),  # miscellaneous symbols
    (0xFE00, 0xFE0F),  # variation selectors
    (0xFF01, 0xFF5E),  # full-width forms
]


class PackError(Exception):
    pass


def no_duplicate_keys(pairs):
    keys = [k for k, _ in pairs]
    if len(keys) != len(set(keys)):
        raise PackError(f"a key appears twice: {sorted(k for k in set(keys) if keys.count(k) > 1)}")
    return dict(pairs)


def compact_json(path):
    with open(path, "rb") as f:
        raw = f.read()
    try:
        value = json.loads(raw, object_pairs_hook=no_duplicate_keys)
    except (ValueError, PackError) as e:
        raise PackError(f"{path}: {e}") from None
    return json.dumps(value, ensure_ascii=False, separators=(",", ":")).encode("utf-8")


def subset_font(path):
    from fontTools import subset
    from fontTools.ttLib import TTFont
    font = TTFont(path)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]  # a font tool's time stamps
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[c for lo, hi in FONT_RANGES for c in range(lo, hi + 1)])
    subsetter.subset(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def wanted_files(args):
    """Each file of the output and a function making its content."""
    files = {}
    for folder in args.data:
        for base, dirs, names in os.walk(folder):
            dirs.sort()
            for name in sorted(names):
                source = os.path.join(base, name)
                target = os.path.join("data", os.path.relpath(source, folder))
                if target in files:
                    raise PackError(f"{target} is in two data folders")
                if name.endswith(".json"):
                    files[target] = lambda s=source: compact_json(s)
                else:
                    files[target] = lambda s=source: open(s, "rb").read()
    for font in args.font:
        files[os.path.join("fonts", os.path.basename(font))] = lambda s=font: subset_font(s)
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("out")
    parser.add_argument("--data", nargs="+", default=[])
    parser.add_argument("--font", nargs="+", default=[])
    args = parser.parse_args()
    try:
        files = wanted_files(args)
        changed = False
        for target, make in files.items():
            content = make()
            path = os.path.join(args.out, target)
            try:
                with open(path, "rb") as f:
                    if f.read() == content:
                        continue
            except FileNotFoundError:
                pass
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(content)
            changed = True
        for sub in ("data", "fonts"):
            for base, _, names in os.walk(os.path.join(args.out, sub)):
                for name in names:
                    path = os.path.join(base, name)
                    if os.path.relpath(path, args.out) not in files:
                        os.remove(path)
                        changed = True
        stamp = os.path.join(args.out, "changed")
        if changed or not os.path.exists(stamp):
            with open(stamp, "w") as f:
                f.write("the packed data changed\n")
    except (OSError, PackError) as e:
        print(f"web_pack: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

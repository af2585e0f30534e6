#!/usr/bin/env python3
"""Writes resources/Licenses/: one text per third-party piece the game ships with, taken from the
copyright records Debian installs with each package (who holds the copyright, under which
licence), plus the full texts of the long licences those records point to. Run it again after
a dependency changes; the licence screen lists every file of that folder by name."""
import argparse
import os
import sys

# Resource name -> Debian package whose copyright record is the piece's.
PIECES = {
    "SDL2": "libsdl2-2.0-0",
    "SDL2_image": "libsdl2-image-2.0-0",
    "SDL2_ttf": "libsdl2-ttf-2.0-0",
    "FreeType": "libfreetype6",
    "HarfBuzz": "libharfbuzz0b",
    "Fontconfig": "libfontconfig1",
    "libsndfile": "libsndfile1",
    "libogg": "libogg0",
    "libvorbis": "libvorbis0a",
    "FLAC": "libflac12",
    "Opus": "libopus0",
    "mpg123": "libmpg123-0",
    "LAME": "libmp3lame0",
    "OpenSSL": "libssl3",
    "FFmpeg": "libavcodec59",
    "nlohmann-json": "nlohmann-json3-dev",
    "glm": "libglm-dev",
    "fmt": "libfmt-dev",
    "spdlog": "libspdlog-dev",
    "CLI11": "libcli11-dev",
    "DejaVu fonts": "fonts-dejavu-core",
    "Noto Sans CJK": "fonts-noto-cjk",
}

# Long licences the records name by reference only.
COMMON = {
    "GNU Lesser General Public License 2.1": "LGPL-2.1",
    "GNU General Public License 2": "GPL-2",
    "Apache License 2.0": "Apache-2.0",
}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "resources", "Licenses"),
                        help="the folder to write (default: the checkout's resources/Licenses)")
    parser.add_argument("--doc", default="/usr/share/doc", help="where the packages' copyright records are")
    parser.add_argument("--licenses", default="/usr/share/common-licenses", help="where the common licences are")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    missing = []
    sources = {name: os.path.join(args.doc, package, "copyright") for name, package in PIECES.items()}
    sources.update({name: os.path.join(args.licenses, file) for name, file in COMMON.items()})
    for name, source in sorted(sources.items()):
        try:
            with open(source, encoding="utf-8") as f:
                text = f.read()
        except OSError as error:
            missing.append(f"{name}: {error}")
            continue
        with open(os.path.join(args.out, name + ".txt"), "w", encoding="utf-8") as f:
            f.write(text.strip() + "\n")
        print(f"{name}: {len(text.splitlines())} lines", file=sys.stderr)
    if missing:
        print("missing:\n  " + "\n  ".join(missing), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

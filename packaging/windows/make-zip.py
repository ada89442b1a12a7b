#!/usr/bin/env python3
"""Writes a zip whose bytes depend on nothing but the files and the date:
    make-zip.py OUTPUT YYYY-MM-DD FOLDER FILE...
Each FILE is the entry FOLDER/NAME (NAME its own name), in the order given,
dated the day at 00:00, deflated, with no time stamps of the file system
(a zip written from the files' own data would carry their access and change
times, which differ every build); .exe files are marked executable."""
import os
import sys
import zipfile

output, date, folder, *files = sys.argv[1:]
day = tuple(int(part) for part in date.split("-")) + (0, 0, 0)
with zipfile.ZipFile(output, "w") as archive:
    for path in files:
        entry = zipfile.ZipInfo(f"{folder}/{os.path.basename(path)}", day)
        entry.compress_type = zipfile.ZIP_DEFLATED
        entry.create_system = 3  # Unix, so that the modes below are read
        mode = 0o755 if path.endswith(".exe") else 0o644
        entry.external_attr = (0o100000 | mode) << 16
        with open(path, "rb") as data:
            archive.writestr(entry, data.read())

"""Generates what follows from the member tables.

Usage: python3 tools/members typelib|automation SOURCE_FOLDER OUTPUT_FOLDER
"""

import sys
from pathlib import Path

import declarations
import idl
import reference
from tables import TableError, Tables


def typelib_files(tables, _sources):
    return {
        "tovex.idl": idl.generate(tables),
        "identifiers.h": declarations.identifiers(tables),
        "catalogue_rows.cpp": declarations.catalogue(tables),
        "onec_interfaces.h": declarations.onec_interfaces(tables),
        "driver_client.h": declarations.client_header(tables),
        "driver_client.cpp": declarations.client_source(tables),
        "members.md": reference.generate(tables),
    }


def write_if_changed(path, lines):
    """A file that keeps its time stamp is not compiled again."""
    notice = "" if path.suffix == ".md" else "// Generated from src/typelib/tables by tools/members.\n"
    text = notice + "".join(f"{line}\n" for line in lines)
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


def main(room, sources, output):
    sources = Path(sources)
    files = {"typelib": typelib_files}[room]
    for name, lines in files(Tables(sources / "typelib/tables"), sources).items():
        write_if_changed(Path(output, room, name), lines)


try:
    main(*sys.argv[1:])
except TableError as error:
    sys.exit(f"error: {error}")

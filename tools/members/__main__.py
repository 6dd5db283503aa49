"""Generates what follows from the member tables.

Usage: python3 tools/members typelib|automation SOURCE_FOLDER OUTPUT_FOLDER
"""

import sys
from pathlib import Path

import declarations
import forwarding
import idl
import reference
from bindings import Bindings
from tables import TableError, Tables


def typelib_files(tables, _sources):
    return {
        "tovex.idl": idl.generate(tables),
        "identifiers.h": declarations.identifiers(tables),
        "catalogue_rows.cpp": declarations.catalogue(tables),
        "main_interface.h": declarations.main_interface(tables),
        "onec_interfaces.h": declarations.onec_interfaces(tables),
        "driver_client.h": declarations.client_header(tables),
        "driver_client.cpp": declarations.client_source(tables),
        "members.md": reference.generate(tables),
    }


def automation_files(tables, sources):
    bindings = Bindings(tables, sources)
    return {
        "member_overrides.inc": forwarding.overrides(tables),
        "forward_fields.cpp": forwarding.definitions(bindings, "field"),
        "forward_accessors.cpp": forwarding.definitions(bindings, "accessor"),
        "forward_methods.cpp": forwarding.definitions(bindings, "method"),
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
    files = {"typelib": typelib_files, "automation": automation_files}[room]
    for name, lines in files(Tables(sources / "typelib/tables"), sources).items():
        write_if_changed(Path(output, room, name), lines)


try:
    main(*sys.argv[1:])
except TableError as error:
    sys.exit(f"error: {error}")

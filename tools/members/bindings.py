"""Finds what each member of the main driver object reaches: a function or a field of the sources."""

import re
from typing import NamedTuple

from tables import TableError

# Where fields are declared, and the way to them from the engine. Of two fields with one name the later counts.
FIELD_HEADERS = {
    "devicelink/logic_devices.h": "Devices.",
    "devicelink/connection_params.h": "ConnectionParams.",
    "engine/fiscal_printer.h": "",
    "engine/state/*.h": "",
}

FUNCTION = re.compile(
    r"^\w[\w:<>& ]* (?P<name>\w+)\((?:const )?(?P<receiver>TFiscalPrinter|TDriverState|TTovex)&[^,()]*(?P<value>,[^,()]*)?\)"
    r"\s*(?:noexcept\s*)?(?P<end>;|\{|try)",
    re.MULTILINE,
)
FIELD = re.compile(r"^    \w[\w:<>, ]* (\w+)(?: = .*|\{.*)?;", re.MULTILINE)


class Binding(NamedTuple):
    kind: str  # "field", "accessor" or "method"
    name: str  # empty while unbound, which fails the check
    header: str = ""


class Bindings:
    def __init__(self, tables, sources):
        self._fields, self._declared = {}, {}
        self._scan(sources)

        self.members = tables.main_members
        self.slots = [(slot, self._bind(slot)) for slot in tables.main_slots]
        self._check()

    def _scan(self, sources):
        for pattern, way in FIELD_HEADERS.items():
            for path in sources.glob(pattern):
                for name in FIELD.findall(path.read_text(encoding="utf-8")):
                    self._fields[name.lower()] = way + name
        for path in sorted([*sources.rglob("*.h"), *sources.rglob("*.cpp")]):
            for match in FUNCTION.finditer(path.read_text(encoding="utf-8")):
                key = match["name"].lower(), bool(match["value"])
                if path.suffix == ".h":
                    self._declared[key] = match["name"], path.relative_to(sources).as_posix()

    def _bind(self, slot):
        member = slot.member
        kind = "accessor" if slot.prefix else "method"
        key = (slot.prefix + member.target).lower(), not slot.parameters[0].pointer
        if key in self._declared:
            return Binding(kind, *self._declared[key])
        field, dot, part = member.target.partition(".")
        if (slot.prefix or member.type is None) and field.lower() in self._fields:
            return Binding("field", self._fields[field.lower()] + dot + part)
        return Binding(kind, "")

    def _check(self):
        if lost := [slot.prefix + slot.member.target for slot, binding in self.slots if not binding.name]:
            raise TableError(
                f"no header declares {', '.join(lost)} as a function of TFiscalPrinter&; see src/typelib/tables/README.md"
            )

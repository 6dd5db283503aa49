"""Reads the member tables of src/typelib/tables, whose README.md describes them."""

import re
from dataclasses import dataclass, field
from typing import NamedTuple


class TableError(Exception):
    pass


class Type(NamedTuple):
    idl: str
    com: str  # as it crosses a virtual table
    own: str  # as the rest of the library holds it
    vartype: str


LONG = Type("long", "LONG", "int", "VT_I4")
TYPES = {
    "result": LONG,
    "long": LONG,
    "int": Type("int", "LONG", "int", "VT_INT"),
    "ulong": Type("unsigned long", "ULONG", "std::uint32_t", "VT_UI4"),
    "boolean": Type("VARIANT_BOOL", "VARIANT_BOOL", "bool", "VT_BOOL"),
    "currency": Type("CURRENCY", "CY", "Currency", "VT_CY"),
    "double": Type("double", "double", "double", "VT_R8"),
    "float": Type("float", "float", "float", "VT_R4"),
    "date": Type("DATE", "DATE", "DateTime", "VT_DATE"),
    "string": Type("BSTR", "BSTR", "std::wstring", "VT_BSTR"),
    "variant": Type("VARIANT", "VARIANT", "Variant", "VT_VARIANT"),
    "dispatch": Type("IDispatch*", "IDispatch*", "IDispatch*", "VT_DISPATCH"),
    "void": None,
}
MEMBER_OPTIONS = {"bind", "keeps-bits", "log", "logged-as", "result"}


class Parameter(NamedTuple):
    name: str
    direction: str  # as the IDL spells it
    type: Type

    @property
    def pointer(self):
        return "*" if "out" in self.direction else ""


@dataclass
class Member:
    dispid: int
    name: str
    russian: str
    access: str
    type_name: str
    type: Type
    options: dict
    parameters: list

    @property
    def target(self):
        return self.options.get("bind", self.name)


class Slot(NamedTuple):
    """One function of a virtual table: a method, or one accessor of a property."""

    member: Member
    prefix: str  # "", "Get_" or "Set_"
    parameters: list

    @property
    def name(self):
        return self.prefix + self.member.name


@dataclass
class Declaration:
    """A library, class, enumeration or interface."""

    name: str
    guid: str
    options: dict
    rows: list = field(default_factory=list)

    def slots(self):
        for member in self.rows:
            if member.access == "method":
                name = member.options.get("result", self.options.get("result", "Res"))
                result = [Parameter(name, "out, retval", member.type)] if member.type else []
                yield Slot(member, "", member.parameters + result)
                continue
            yield Slot(member, "Get_", [Parameter("Value", "out, retval", member.type)])
            if member.access == "read/write":
                yield Slot(member, "Set_", [Parameter("Value", "in", member.type)])


class Tables:
    def __init__(self, folder):
        self.declarations = {"library": [], "class": [], "enum": [], "interface": []}
        self.types = dict(TYPES)
        for name in ("library.txt", "main_object.txt", "onec_objects.txt"):
            self._read(folder / name)

        [self.library] = self.declarations["library"]
        self.classes = self.declarations["class"]
        self.enums = self.declarations["enum"]
        self.interfaces = self.declarations["interface"]
        self.main_interfaces = self.family(self.classes[0].options["default"])
        self.onec_interfaces = [each for each in self.interfaces if each not in self.main_interfaces]
        self.main_members = [member for each in self.main_interfaces for member in each.rows]
        self.main_slots = [slot for each in self.main_interfaces for slot in each.slots()]
        for members in [self.main_members] + [each.rows for each in self.onec_interfaces]:
            _check_unique(member.dispid for member in members)
            _check_unique(member.name.lower() for member in members)

    def family(self, name):
        """The interface and those that it extends, oldest first."""
        if name == "IDispatch":
            return []
        [interface] = [each for each in self.interfaces if each.name == name]
        return self.family(interface.options["extends"]) + [interface]

    def _read(self, path):
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if line.strip() and not line.startswith("#"):
                try:
                    self._read_line(line)
                except (KeyError, ValueError) as error:
                    raise TableError(f"{path}:{number}: cannot read this line ({error})") from error

    def _read_line(self, line):
        line, _, parameters = line.partition("(")
        words = [word.replace('"', "") for word in re.findall(r'(?:[^\s"]|"[^"]*")+', line)]
        if words[0] in self.declarations:
            self._open(*words)
        elif self._kind == "enum":
            value, name = words
            self._rows.append((name, int(value)))
        else:
            self._rows.append(self._member(parameters.rstrip(")"), *words))

    def _open(self, kind, name, *words):
        guid = "" if kind == "enum" else words[0].strip("{}")
        declaration = Declaration(name, guid, _options(words[1:] if guid else words))
        self.declarations[kind].append(declaration)
        self._kind, self._rows = kind, declaration.rows
        if kind == "enum":
            self.types[name] = LONG._replace(idl=f"enum {name}", vartype="VT_USERDEFINED")

    def _member(self, parameters, dispid, name, russian, access, type_name, *words):
        options = _options(words)
        if access not in ("method", "read", "read/write") or not MEMBER_OPTIONS.issuperset(options):
            raise ValueError("unknown access or option")
        parameters = [self._parameter(text) for text in parameters.split(",") if text]
        russian = "" if russian == "-" else russian
        return Member(int(dispid), name, russian, access, type_name, self.types[type_name], options, parameters)

    def _parameter(self, text):
        name, *direction, type_name = text.replace(":", "").split()
        return Parameter(name, {"": "in", "out": "out", "in/out": "in, out"}["".join(direction)], self.types[type_name])


def _options(words):
    return dict(word.partition("=")[::2] for word in words)


def _check_unique(keys):
    seen = set()
    for key in keys:
        if key in seen:
            raise TableError(f"two members of one object are both {key}")
        seen.add(key)

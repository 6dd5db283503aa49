"""The member reference that ships with the library."""

INTRODUCTION = """\
# Tovex: member reference

A host sets properties, calls a method and reads properties back. A method of the type `result` takes no arguments and returns
a result code: 0 for success, 1 to 255 for the device's error, a negative number for the driver's own. `ResultCode` and
`ResultCodeDescription` keep the last one. 1C finds every member by its Russian name as well."""


def generate(tables):
    yield INTRODUCTION
    for coclass in tables.classes:
        family = tables.family(coclass.options["default"])
        if coclass is tables.classes[0] or family[0] in tables.onec_interfaces:
            yield f"\n## Addin.{coclass.name}"
            for interface in family:
                yield from _interface(interface)
    yield "\n## Enumerations"
    for enum in tables.enums:
        yield f"\n`{enum.name}`: " + ", ".join(f"`{name}` {value}" for name, value in enum.rows)


def _interface(interface):
    yield f"\n### {interface.name} {{{interface.guid}}}\n"
    yield "| name | Russian name | DISPID | access | type | parameters |"
    yield "|---|---|---:|---|---|---|"
    for member in interface.rows:
        parameters = ", ".join(f"[{each.direction}] {each.type.idl} {each.name}" for each in member.parameters)
        yield f"| `{member.name}` | {member.russian} | {member.dispid} | {member.access} | {member.type_name} | {parameters} |"

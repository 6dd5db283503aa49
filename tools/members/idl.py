"""The source of the type library."""

ACCESSOR_ATTRIBUTES = {"": [], "Get_": ["propget"], "Set_": ["propput"]}


def generate(tables):
    library = tables.library
    yield 'import "oaidl.idl";'
    yield _attributes(library, f"version({library.options['version']})", "lcid(0x0409)", "control")
    yield f"library {library.name} {{"
    yield 'importlib("stdole2.tlb");'
    for enum in tables.enums:
        constants = ", ".join(f"{name} = {value}" for name, value in enum.rows)
        yield f"{_attributes(enum)} enum {enum.name} {{ {constants} }};"
    for interface in tables.interfaces:
        yield from _interface(interface)
    for coclass in tables.classes:
        yield from _class(tables, coclass)
    yield "};"


def _attributes(declaration, *more):
    attributes = [f"uuid({declaration.guid})"] if declaration.guid else []
    attributes += _help(declaration.options.get("help")) + list(more)
    return f"[{', '.join(attributes)}]" if attributes else ""


def _help(text):
    return [f'helpstring("{text}")'] if text else []


def _interface(interface):
    yield _attributes(interface, "object", "dual", "oleautomation")
    yield f"interface {interface.name} : {interface.options['extends']} {{"
    for slot in interface.slots():
        member = slot.member
        attributes = [f"id({member.dispid})"] + ACCESSOR_ATTRIBUTES[slot.prefix] + _help(member.russian)
        parameters = ", ".join(f"[{each.direction}] {each.type.idl}{each.pointer} {each.name}" for each in slot.parameters)
        yield f"    [{', '.join(attributes)}] HRESULT {member.name}({parameters});"
    yield "};"


def _class(tables, coclass):
    options = coclass.options
    family = tables.family(options["default"])
    listed = {"descending": family[::-1], "ascending": family[:-1], None: []}[options.get("family")]
    yield _attributes(coclass, *(["control"] if "control" in options else []))
    yield f"coclass {coclass.name} {{"
    for interface in listed:
        yield f"    interface {interface.name};"
    yield f"    [default] interface {options['default']};"
    yield "};"

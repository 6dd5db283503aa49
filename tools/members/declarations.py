"""The generated C++ of the typelib room: identifiers, the catalogue, the interfaces and the client."""

ACCESS = {"method": "Method", "read": "Read", "read/write": "ReadWrite"}


def source(includes, body):
    yield from (f"#include {name}" for name in includes)
    yield "namespace tovex {"
    yield from body
    yield "}"


def header(includes, body):
    yield "#pragma once"
    yield from source(includes, body)


def com_parameters(slot):
    return ", ".join(f"{each.type.com}{each.pointer} {each.name}" for each in slot.parameters)


def identifiers(tables):
    def body():
        for prefix, declarations in ("LIBID", [tables.library]), ("CLSID", tables.classes), ("IID", tables.interfaces):
            for each in declarations:
                yield f"inline constexpr GUID {prefix}_{each.name} = {_guid(each.guid)};"
        family = ", ".join(f"IID_{each.name}" for each in tables.main_interfaces)
        yield f"inline constexpr GUID MainInterfaceIds[] = {{{family}}};"

    return header(["<guiddef.h>"], body())


def _guid(text):
    first, second, third, *rest = text.split("-")
    tail = ", ".join(f"0x{byte:02X}" for byte in bytes.fromhex("".join(rest)))
    return f"{{0x{first}, 0x{second}, 0x{third}, {{{tail}}}}}"


def catalogue(tables):
    def body():
        yield "static constexpr MemberInfo Rows[] = {"
        for each in tables.main_members:
            names = f'L"{each.name}", L"{each.russian}", L"{each.options.get("logged-as", each.name)}"'
            vartype = each.type.vartype if each.type else "VT_VOID"
            rule = each.options.get("log", "Plain")
            yield f"    {{{each.dispid}, {names}, MemberAccess::{ACCESS[each.access]}, {vartype}, LogRule::{rule}}},"
        yield "};"
        yield "constinit const std::span<const MemberInfo> MainMembers = Rows;"

    return source(['"typelib/catalogue.h"', '"platform/com.h"'], body())


def main_interface(tables):
    """The whole family as one type: an older interface is a prefix of its virtual table."""
    return header(['"platform/com.h"'], _interface(tables.main_interfaces[-1].name, tables.main_slots))


def onec_interfaces(tables):
    body = (line for each in tables.onec_interfaces for line in _interface(each.name, each.slots()))
    return header(['"platform/com.h"'], body)


def _interface(name, slots):
    yield f"struct {name} : IDispatch {{"
    for slot in slots:
        yield f"    virtual HRESULT {slot.name}({com_parameters(slot)}) = 0;"
    yield "};"


def client_header(tables):
    def body():
        yield "class DriverClient : public DriverReference {"
        yield "public:"
        yield "    using DriverReference::DriverReference;"
        for slot in tables.main_slots:
            yield f"    {_client_signature(slot, '')};"
        yield "};"

    return header(['"typelib/driver_reference.h"'], body())


def client_source(tables):
    def body():
        for slot in tables.main_slots:
            [value] = slot.parameters
            if value.pointer:
                call = f"return Take<{value.type.own}>(Object(), &ITovex51::{slot.name})"
            else:
                call = f"Give(Object(), &ITovex51::{slot.name}, value)"
            yield f"{_client_signature(slot, 'DriverClient::')} {{ {call}; }}"

    return source(['"typelib/driver_client.h"', '"typelib/client_calls.h"'], body())


def _client_signature(slot, scope):
    [value] = slot.parameters
    if value.pointer:
        return f"{value.type.own} {scope}{slot.name}() const"
    return f"void {scope}{slot.name}({value.type.own.replace('wstring', 'wstring_view')} value) const"

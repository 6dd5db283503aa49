"""The functions of TTovex's virtual table: one line each, over the templates of automation/forwarding.h."""

from declarations import com_parameters, source


def overrides(tables):
    for slot in tables.main_slots:
        yield f"HRESULT {slot.name}({com_parameters(slot)}) override;"


def definitions(bindings, kind):
    """One source for each kind of binding, so that a changed header of operations recompiles little."""
    rows = {member.name: row for row, member in enumerate(bindings.members)}
    chosen = [(slot, binding) for slot, binding in bindings.slots if binding.kind == kind]
    headers = sorted({"automation/forwarding.h"} | {binding.header for _, binding in chosen if binding.header})
    body = (_definition(slot, binding, rows[slot.member.name]) for slot, binding in chosen)
    return source((f'"{header}"' for header in headers), body)


def _definition(slot, binding, row):
    [value] = slot.parameters
    target = _target(slot.member, binding)
    if "keeps-bits" in slot.member.options:
        target = f"WordBool({target}, {slot.member.dispid})"
    call = f"{'ReadMember' if value.pointer else 'WriteMember'}(*this, {row}, {target}, {value.name})"
    return f"HRESULT TTovex::{slot.name}({com_parameters(slot)}) {{ return {call}; }}"


def _target(member, binding):
    if member.type_name == "result":
        return f"Operation(tovex::{binding.name})"
    if binding.kind != "field":
        return f"&tovex::{binding.name}"
    if "." in binding.name:
        return f"+[](TFiscalPrinter& printer) -> auto& {{ return printer.{binding.name}; }}"
    # As a member of the engine rather than of its own struct, a field shares its instantiation with all of its type.
    return f"Field<decltype(TFiscalPrinter::{binding.name})>{{&TFiscalPrinter::{binding.name}}}"

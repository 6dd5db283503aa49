// Owning COM types, and the step from a failed HRESULT to an exception.
#pragma once

#include "platform/bytes.h"
#include "platform/currency.h"
#include "platform/date_time.h"
#include "platform/win32.h"

#include <objbase.h>
#include <oleauto.h>
#include <utility>

namespace tovex
{

// Raises EOleSysError for a failure, with the thread's error description when the callee left one.
void OleCheck(HRESULT result);

template <class Interface>
class ComPtr
{
public:
    ComPtr() = default;
    // Takes a reference of its own.
    ComPtr(Interface* pointer) : FPointer(pointer)
    {
        if (FPointer)
            FPointer->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr(other.FPointer) {}
    ComPtr(ComPtr&& other) noexcept : FPointer(other.Detach()) {}
    ~ComPtr() { Reset(); }

    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(FPointer, other.FPointer);
        return *this;
    }

    Interface* Get() const { return FPointer; }
    Interface* operator->() const { return FPointer; }
    Interface& operator*() const { return *FPointer; }
    explicit operator bool() const { return FPointer != nullptr; }

    void Reset()
    {
        if (Interface* pointer = Detach())
            pointer->Release();
    }

    // Hands the reference to the caller.
    Interface* Detach() { return std::exchange(FPointer, nullptr); }

    // For an out parameter.
    Interface** Put()
    {
        Reset();
        return &FPointer;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }

    template <class Other>
    ComPtr<Other> As() const
    {
        ComPtr<Other> other;
        OleCheck(FPointer->QueryInterface(__uuidof(Other), other.PutVoid()));
        return other;
    }

private:
    Interface* FPointer = nullptr;
};

template <class Interface>
ComPtr<Interface> CreateComObject(const CLSID& classId, DWORD context = CLSCTX_INPROC_SERVER)
{
    ComPtr<Interface> object;
    OleCheck(CoCreateInstance(classId, nullptr, context, __uuidof(Interface), object.PutVoid()));
    return object;
}

// A null BSTR is an empty text, and zero characters inside one are part of it.
inline std::wstring_view BstrView(BSTR text)
{
    return {text ? text : L"", SysStringLen(text)};
}

class Bstr
{
public:
    Bstr() = default;
    explicit Bstr(std::wstring_view text);
    Bstr(Bstr&& other) noexcept : FText(other.Detach()) {}
    ~Bstr() { SysFreeString(FText); }

    Bstr& operator=(Bstr other) noexcept
    {
        std::swap(FText, other.FText);
        return *this;
    }

    BSTR Get() const { return FText; }
    std::wstring Text() const { return std::wstring(BstrView(FText)); }
    BSTR Detach() { return std::exchange(FText, nullptr); }

    BSTR* Put()
    {
        SysFreeString(Detach());
        return &FText;
    }

private:
    BSTR FText = nullptr;
};

// A VARIANT that owns its value. It adds no field, so an array of them is an array of VARIANTs.
class Variant : public VARIANT
{
public:
    Variant() : VARIANT{} {}
    Variant(bool value);
    Variant(std::int32_t value);
    Variant(double value);
    Variant(Currency value);
    Variant(DateTime value);
    Variant(std::wstring_view value);
    Variant(const std::wstring& value) : Variant(std::wstring_view(value)) {}
    Variant(const wchar_t* value) : Variant(std::wstring_view(value)) {}
    Variant(const void*) = delete; // it would pass as a Boolean
    // A copy of the value, also of one that is given by reference.
    explicit Variant(const VARIANT& value);
    Variant(const Variant& other) : Variant(static_cast<const VARIANT&>(other)) {}
    Variant(Variant&& other) noexcept : VARIANT(other.Detach()) {}
    ~Variant() { VariantClear(this); }

    Variant& operator=(Variant other) noexcept
    {
        std::swap<VARIANT>(*this, other);
        return *this;
    }

    VARIANT Detach() noexcept;
    VARIANT* Put();

    // Conversions by the rules of OLE Automation. They raise EOleSysError.
    Variant ConvertedTo(VARTYPE type) const;
    bool AsBool() const { return ConvertedTo(VT_BOOL).boolVal != VARIANT_FALSE; }
    std::int32_t AsInteger() const { return ConvertedTo(VT_I4).lVal; }
    double AsDouble() const { return ConvertedTo(VT_R8).dblVal; }
    Currency AsCurrency() const { return Currency::FromUnits(ConvertedTo(VT_CY).cyVal.int64); }
    std::wstring AsText() const { return std::wstring(BstrView(ConvertedTo(VT_BSTR).bstrVal)); }
};

// Keeps the calling thread in a single-threaded apartment, unless it already is in another.
class ComApartment
{
public:
    ComApartment() : FEntered(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment();

private:
    bool FEntered;
};

// Upper case, with braces and dashes.
std::wstring GuidToString(const GUID& guid);
GUID NewGuid();

} // namespace tovex

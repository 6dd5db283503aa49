// The interfaces through which 1C:Enterprise talks to a COM add-in.
#pragma once

#include "platform/com.h"

namespace tovex
{

struct IInitDone : IUnknown
{
    virtual HRESULT Init(IDispatch* connection) = 0;
    virtual HRESULT Done() = 0;
    virtual HRESULT GetInfo(SAFEARRAY** info) = 0;
};

// Members are addressed by their positions in two tables. Alias 0 is the English name, any other the Russian one.
struct ILanguageExtender : IUnknown
{
    virtual HRESULT RegisterExtensionAs(BSTR* name) = 0;
    virtual HRESULT GetNProps(LONG* count) = 0;
    virtual HRESULT FindProp(BSTR name, LONG* index) = 0;
    virtual HRESULT GetPropName(LONG index, LONG alias, BSTR* name) = 0;
    virtual HRESULT GetPropVal(LONG index, VARIANT* value) = 0;
    virtual HRESULT SetPropVal(LONG index, VARIANT* value) = 0;
    virtual HRESULT IsPropReadable(LONG index, BOOL* readable) = 0;
    virtual HRESULT IsPropWritable(LONG index, BOOL* writable) = 0;
    virtual HRESULT GetNMethods(LONG* count) = 0;
    virtual HRESULT FindMethod(BSTR name, LONG* index) = 0;
    virtual HRESULT GetMethodName(LONG index, LONG alias, BSTR* name) = 0;
    virtual HRESULT GetNParams(LONG index, LONG* count) = 0;
    virtual HRESULT GetParamDefValue(LONG index, LONG paramIndex, VARIANT* value) = 0;
    virtual HRESULT HasRetVal(LONG index, BOOL* hasResult) = 0;
    virtual HRESULT CallAsProc(LONG index, SAFEARRAY** arguments) = 0;
    virtual HRESULT CallAsFunc(LONG index, VARIANT* result, SAFEARRAY** arguments) = 0;
    virtual HRESULT SetLocale(BSTR locale) = 0;
};

} // namespace tovex

__CRT_UUID_DECL(tovex::IInitDone, 0xAB634001, 0xF13D, 0x11D0, 0xA4, 0x59, 0x00, 0x40, 0x95, 0xE1, 0xDA, 0xEA)
__CRT_UUID_DECL(tovex::ILanguageExtender, 0xAB634003, 0xF13D, 0x11D0, 0xA4, 0x59, 0x00, 0x40, 0x95, 0xE1, 0xDA, 0xEA)

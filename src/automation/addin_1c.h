// Answers 1C's add-in interfaces for an automation object: its type information lists the members, and its own
// IDispatch carries out every read, write and call.
#pragma once

#include "automation/addin_interfaces.h"
#include "automation/automation_class.h"
#include "automation/automation_object.h"
#include "foundation/logger.h"

namespace tovex
{

class Addin1C final : public ObjectPart<IInitDone, ILanguageExtender>
{
public:
    Addin1C(const AutomationObject& object, const TLogger& logger);

    HRESULT Init(IDispatch*) override { return S_OK; }
    HRESULT Done() override { return S_OK; }
    HRESULT GetInfo(SAFEARRAY** info) override;

    HRESULT RegisterExtensionAs(BSTR* name) override;
    HRESULT GetNProps(LONG* count) override;
    HRESULT FindProp(BSTR name, LONG* index) override;
    HRESULT GetPropName(LONG index, LONG alias, BSTR* name) override;
    HRESULT GetPropVal(LONG index, VARIANT* value) override;
    HRESULT SetPropVal(LONG index, VARIANT* value) override;
    HRESULT IsPropReadable(LONG index, BOOL* readable) override;
    HRESULT IsPropWritable(LONG index, BOOL* writable) override;
    HRESULT GetNMethods(LONG* count) override;
    HRESULT FindMethod(BSTR name, LONG* index) override;
    HRESULT GetMethodName(LONG index, LONG alias, BSTR* name) override;
    HRESULT GetNParams(LONG index, LONG* count) override;
    HRESULT GetParamDefValue(LONG index, LONG paramIndex, VARIANT* value) override;
    HRESULT HasRetVal(LONG index, BOOL* hasResult) override;
    HRESULT CallAsProc(LONG index, SAFEARRAY** arguments) override;
    HRESULT CallAsFunc(LONG index, VARIANT* result, SAFEARRAY** arguments) override;
    HRESULT SetLocale(BSTR) override { return S_OK; }

private:
    HRESULT Count(const wchar_t* operation, std::size_t size, LONG* count) const;
    HRESULT Find(const wchar_t* operation, const NameIndex& names, BSTR name, LONG* index) const;
    HRESULT Call(const TAddinFunc& method, VARIANT& result, SAFEARRAY* array) const;

    const AutomationObject& FObject;
    const AutomationClass& FClass;
    const TLogger& FLogger;
};

} // namespace tovex

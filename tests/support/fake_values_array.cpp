#include "support/fake_values_array.h"

#include "platform/com_object.h"
#include "platform/text.h"

namespace tovex::test
{
namespace
{

class ValuesArray : public ComObject<IDispatch>
{
public:
    explicit ValuesArray(std::vector<Variant> elements) : FElements(std::move(elements)) {}

    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }

    HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* id) override
    {
        *id = SameText(*names, L"Get") ? Get : SameText(*names, L"Set") ? Set : DISPID_UNKNOWN;
        return *id == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK;
    }

    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*, UINT*) override
    {
        if (params->cArgs != (id == Get ? 1 : 2))
            return DISP_E_BADPARAMCOUNT;
        return ComCall([&] {
            // Arguments come last first.
            Variant& element = FElements.at(Variant(params->rgvarg[params->cArgs - 1]).AsInteger());
            if (id == Get)
                Required(result) = Variant(element).Detach();
            else
                element = Variant(params->rgvarg[0]);
        });
    }

private:
    static constexpr DISPID Get = 1;
    static constexpr DISPID Set = 2;

    std::vector<Variant> FElements;
};

} // namespace

Variant MakeValuesArray(std::vector<Variant> elements)
{
    Variant array;
    array.pdispVal = MakeComObject<ValuesArray>(std::move(elements)).Detach();
    array.vt = VT_DISPATCH;
    return array;
}

} // namespace tovex::test

// A host compiled against the header that widl makes of the IDL, which shares no declaration with the library.

#include "support/checks.h"
#include "support/typelib/driver_rig.h"
#include "typelib/identifiers.h"

#include <gmock/gmock.h>
#include <tovex_host.h>

namespace tovex::test
{
namespace
{

class EarlyBinding : public testing::Test, public DriverRig
{
public:
    // Writes through the interface and reads through the library's own client.
    template <class Interface, class Declaring, class Value>
    void Check(HRESULT (Declaring::*put)(Value), std::type_identity_t<Value> value, auto get, auto expected)
    {
        const ComPtr<Interface> object = ComPtr(&Driver.Dispatch()).template As<Interface>();
        EXPECT_EQ(static_cast<IDispatch*>(object.Get()), &Driver.Dispatch());
        EXPECT_EQ((object.Get()->*put)(value), S_OK);
        EXPECT_EQ((Driver.*get)(), expected);
    }
};

TEST_F(EarlyBinding, AllTwentyOneInterfacesAreOneObject)
{
    ASSERT_EQ(std::size(MainInterfaceIds), 21u);
    for (const IID& id : MainInterfaceIds)
    {
        ComPtr<IDispatch> object;
        ASSERT_EQ(Driver.Dispatch().QueryInterface(id, object.PutVoid()), S_OK);
        EXPECT_EQ(object.Get(), &Driver.Dispatch());
    }
}

TEST_F(EarlyBinding, EachInterfaceReachesTheMembersThatItDeclares)
{
    const Bstr text(L"12");
    const std::wstring same = text.Text();
    using Client = DriverClient;

    Check<::ITovex>(&::ITovex::put_DiscountOnCheckSumOffset, 7, &Client::Get_DiscountOnCheckSumOffset, 7);
    Check<::ITovex2>(&::ITovex2::put_LDTimeout, 7, &Client::Get_LDTimeout, 7);
    Check<::ITovex3>(&::ITovex3::SetFieldMaxValue, 7, &Client::Get_MAXValueOfField, 7);
    Check<::ITovex4>(&::ITovex4::put_CPLog, VARIANT_TRUE, &Client::Get_CPLog, true);
    Check<::ITovex6>(&::ITovex6::put_CashControlPassword, 7, &Client::Get_CashControlPassword, 7);
    Check<::ITovex7>(&::ITovex7::put_LDTCPPort, 7, &Client::Get_LDTCPPort, 7);
    Check<::ITovex8>(&::ITovex8::put_CPLogFile, text.Get(), &Client::Get_CPLogFile, same);
    Check<::ITovex9>(&::ITovex9::put_LineData2, text.Get(), &Client::Get_LineData2, same);
    Check<::ITovex10>(&::ITovex10::put_MaxRecoverCount, 7, &Client::Get_MaxRecoverCount, 7);
    Check<::ITovex11>(&::ITovex11::put_OperationType, 7, &Client::Get_OperationType, 7);
    Check<::ITovex12>(&::ITovex12::put_OperationType, 8, &Client::Get_OperationType, 8);
    Check<::ITovex13>(&::ITovex13::put_ComLogOnlyErrors, VARIANT_TRUE, &Client::Get_ComLogOnlyErrors, false);
    Check<::ITovex14>(&::ITovex14::put_NewSCPassword, 7, &Client::Get_NewSCPassword, 7);
    Check<::ITovex44>(&::ITovex44::put_CommandIndex, 7, &Client::Get_CommandIndex, 7);
    Check<::ITovex45>(&::ITovex45::put_RealPayDepartment, 7, &Client::Get_RealPayDepartment, 7);
    Check<::ITovex46>(&::ITovex46::put_ReceiptOutputType, 7, &Client::Get_ReceiptOutputType, 7);
    Check<::ITovex47>(&::ITovex47::put_BarcodeAlignment, ::baRight, &Client::Get_BarcodeAlignment, 2);
    Check<::ITovex48>(&::ITovex48::put_Summ20, CY{.int64 = 15'000}, &Client::Get_Summ20, 1.5_rub);
    Check<::ITovex49>(&::ITovex49::put_MCCheckWithOSU, VARIANT_TRUE, &Client::Get_MCCheckWithOSU, true);
    Check<::ITovex50>(&::ITovex50::put_ProductAssignedStatus, 7, &Client::Get_ProductAssignedStatus, 7);
    Check<::ITovex51>(&::ITovex51::put_ArrayNumbers, text.Get(), &Client::Get_ArrayNumbers, same);
}

TEST_F(EarlyBinding, NamesKeepTheNumbersThatHostsHaveCompiledIn)
{
    const std::pair<std::wstring, DISPID> cases[] = {{L"Beep", 2},
                                                     {L"StringNumber", 11},
                                                     {L"CPLogFile", 511},
                                                     {L"SysAdminPassword", 514},
                                                     {L"ComLogOnlyErrors", 545},
                                                     {L"Summ17", 247200},
                                                     {L"ProductAssignedStatus", 247299},
                                                     {L"FNOpenCheckCorrectionNDS20", 247339}};
    for (auto [name, expected] : cases)
    {
        LPOLESTR names = name.data();
        DISPID id = DISPID_UNKNOWN;
        Driver.Dispatch().GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &id);
        EXPECT_EQ(id, expected);
    }
}

TEST_F(EarlyBinding, TheReducedClassIsDeclaredButCannotBeCreated)
{
    ComPtr<IUnknown> object;
    EXPECT_EQ(CoCreateInstance(tovex::CLSID_Tovex3, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.PutVoid()),
              REGDB_E_CLASSNOTREG);
}

} // namespace
} // namespace tovex::test

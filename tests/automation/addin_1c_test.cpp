/*
 * Drives a small COM object through the late-bound calls that a 1C host makes. Each test gets its
 * own object, built on Control1C from a type library, and AddinHost calls its methods by name.
 * Values go in as variants and come back in the argument list, while a failure comes back as an
 * HRESULT with its text in the COM error object. The log is checked as well, because arguments are
 * written to it and secrets must be masked there.
 */
#include "automation/active_x_control_1c.h"
#include "automation/addin_arguments.h"
#include "platform/late_bound.h"
#include "support/addin_host.h"
#include "support/checks.h"
#include "support/foundation/captured_log.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

namespace tovex::test
{

// As probe.idl declares it.
struct IProbe : IDispatch
{
    virtual HRESULT Fill(BSTR text, BSTR* first, BSTR* second, LONG* count, double* sum, VARIANT_BOOL* result) = 0;
    virtual HRESULT SetParameter(BSTR name, VARIANT value) = 0;
    virtual HRESULT Get_Broken(VARIANT_BOOL* value) = 0;
};

namespace
{

constexpr CLSID CLSID_Probe = {0x9D3A6E10, 0x52B7, 0x4C0E, {0x8F, 0x41, 0x6A, 0x1C, 0x0B, 0x7D, 0x2E, 0x03}};

struct Probe final : Control1C<IProbe>
{
    // The name given here shows up in the log lines ("Probe CallAsFunc") and in the error source
    // ("Addin.Probe") that the tests compare.
    explicit Probe(const AutomationClass& type) : Dual(type, L"Probe") {}

    // The strings are detached from their wrappers, so the caller owns them and has to free them.
    HRESULT Fill(BSTR text, BSTR* first, BSTR* second, LONG* count, double* sum, VARIANT_BOOL* result) override
    {
        *first = Bstr(BstrView(text)).Detach();
        *second = Bstr(L"second").Detach();
        *count = 7;
        *sum = 1.5;
        *result = VARIANT_TRUE;
        return S_OK;
    }
    HRESULT SetParameter(BSTR, VARIANT value) override
    {
        // Copying the variant may throw, and an exception must not cross a COM boundary, so
        // SafeCall turns it into an HRESULT.
        return SafeCall([&] { Parameter = Variant(value); });
    }
    HRESULT Get_Broken(VARIANT_BOOL*) override
    {
        return SafeCall([] { throw Exception(L"Сломано"); });
    }

    Variant Parameter;
};

class Addin : public testing::Test
{
protected:
    // Members are built in this order and destroyed in reverse: COM has to be running before the
    // type library is loaded, and until the object is released.
    ComApartment Apartment;
    AutomationClass Class{*LoadTypeLibrary(BuiltPath(L"probe.tlb")), CLSID_Probe};
    ComPtr<Probe> Object = MakeComObject<Probe>(Class);
    AddinHost Host{&Object->Dispatch()};
};

TEST_F(Addin, FillsOutParametersWhetherTheyComeEmptyOrNot)
{
    // The first case gives the input alone, as the integer 5; the second gives all five arguments,
    // with old values to be replaced. Both times Fill gets the text "5" and five arguments come
    // back.
    const std::vector<Variant> cases[] = {{5}, {L"5", L"old", L"", 1, 0.5}};
    for (const auto& given : cases)
    {
        const auto [result, arguments] = Host.Call(L"заполнить", given);
        EXPECT_EQ(result.vt, VT_BOOL);
        EXPECT_TRUE(result.AsBool());
        EXPECT_EQ(arguments[1].AsText(), L"5");
        EXPECT_EQ(arguments[2].AsText(), L"second");
        EXPECT_EQ(arguments[3].AsInteger(), 7);
        EXPECT_EQ(arguments[4].AsDouble(), 1.5);
    }
    // The same method answers to its English name too. The integer stands where Fill has a string
    // out-parameter, and the call throws.
    EXPECT_THROW(Host.Call(L"Fill", {L"", 1}), EOleSysError);
}

TEST_F(Addin, LogsArgumentsButNotSecrets)
{
    const CapturedLog log;
    Host.Call(L"SetParameter", {L"Port", 5});
    // The parameter's name gives nothing away here; the password is named inside the XML text, and
    // then the whole text is masked.
    Host.Call(L"SetParameter", {L"Settings", L"<Parameter Name='UserPassword' Value='1'/>"});
    Host.Call(L"SetParameter", {L"AdminPassword", 30});
    // Masking touches only the log: the object still receives the real 30.
    EXPECT_EQ(Object->Parameter.AsInteger(), 30);
    EXPECT_THAT(log.Lines(), testing::IsSupersetOf({
                                 L"[DEBUG] Probe CallAsFunc params (2): VT_BSTR:Port, VT_I4:5",
                                 L"[DEBUG] Probe CallAsFunc params (2): VT_BSTR:Settings, VT_BSTR:********",
                                 L"[DEBUG] Probe CallAsFunc params (2): VT_BSTR:AdminPassword, VT_I4:********",
                             }));
}

TEST_F(Addin, TurnsAnExceptionIntoAFailedCallWithItsText)
{
    Variant value;
    EXPECT_EQ(Host.Extender().GetPropVal(Host.PropIndex(L"Broken"), &value), DISP_E_EXCEPTION);
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(FailureOf([&] { LateBound(&Object->Dispatch()).Call(L"Broken"); }), L"Сломано");

    // A null pointer does no harm, as the body throws before it would use it. The direct call
    // shows the HRESULT and error object that SafeCall leaves.
    EXPECT_EQ(Object->Get_Broken(nullptr), E_UNEXPECTED);
    ComPtr<IErrorInfo> error;
    // GetErrorInfo hands over the thread's current error object and clears it, so it can be
    // fetched once per failure.
    ASSERT_EQ(GetErrorInfo(0, error.Put()), S_OK);
    Bstr source;
    error->GetSource(source.Put());
    EXPECT_EQ(source.Text(), L"Addin.Probe");
}

TEST(VariantTypeNames, ShowOneModifierAtMost)
{
    // The 3 in the low bits is VT_I4. 0x4000 alone is VT_BYREF and is named; 0x6003 has VT_ARRAY
    // (0x2000) set as well, and then neither modifier is named.
    EXPECT_EQ(vtToStr(0x4003), L"VT_BYREF+VT_I4");
    EXPECT_EQ(vtToStr(0x6003), L"VT_I4");
    EXPECT_EQ(vtToStr(0x0024), L"Unknown type: 0x0024");
}

} // namespace
} // namespace tovex::test

// The main driver object as its hosts meet it: from 1C, from scripts, on a form, and from careless callers.

#include "platform/code_page.h"
#include "platform/format.h"
#include "platform/late_bound.h"
#include "support/addin_host.h"
#include "support/control_container.h"
#include "support/script_host.h"
#include "support/typelib/driver_rig.h"
#include "typelib/identifiers.h"
#include "typelib/main_interface.h"

#include <gtest/gtest.h>

namespace tovex::test
{
namespace
{

class Hosts : public testing::Test, public DriverRig
{
protected:
    ComPtr<IUnknown> Object{&Driver.Object()};
};

// Checks COM identity on both sides: the interfaces of the family answer with one address, and
// parts reached through quite different interfaces still lead back to the same IUnknown.
TEST_F(Hosts, AllInterfacesOfTheFamilyAreOnePointerAndEveryPartSharesItsIdentity)
{
    for (const IID& id : MainInterfaceIds)
    {
        ComPtr<IUnknown> found;
        EXPECT_EQ(Object->QueryInterface(id, found.PutVoid()), S_OK);
        EXPECT_EQ(found.Get(), Object.Get());
        EXPECT_EQ(Object.As<ISupportErrorInfo>()->InterfaceSupportsErrorInfo(id), S_OK);
    }
    // COM compares objects by their IUnknown pointer, so the answer has to be the same after a
    // walk through the 1C, window and persistence parts.
    EXPECT_EQ(Object.As<IInitDone>().As<IOleWindow>().As<IPersist>().As<IUnknown>().Get(), Object.Get());
    // S_FALSE is the answer for an interface whose failures carry no error object.
    EXPECT_EQ(Object.As<ISupportErrorInfo>()->InterfaceSupportsErrorInfo(IID_IStream), S_FALSE);
}

TEST_F(Hosts, OneCFindsMembersByEitherNameAndGetsNumbersForBooleansAndMoney)
{
    const AddinHost host(Object);
    EXPECT_EQ(host.Info().vt, VT_BSTR);
    EXPECT_EQ(host.Info().AsText(), L"1000");
    // The Russian name comes with its case inverted and a trailing space; the lookup must overlook
    // both and reach the same index as the English name.
    EXPECT_EQ(host.PropIndex(L"рЕЗУЛЬТАТ "), host.PropIndex(L"resultcode"));
    EXPECT_EQ(host.PropIndex(L"НомерБлокаДанных"), host.PropIndex(L"DataBlockNumber"));
    // Beep is a method, and properties are looked up apart from methods.
    EXPECT_THROW(host.PropIndex(L"Beep"), EOleSysError);

    // Written by one name and read by the other. Money reaches 1C as a double, and a true boolean
    // as the integer 1, not as the -1 of VARIANT_BOOL.
    host.Set(L"Цена", 12.34);
    EXPECT_EQ(host.Get(L"Price").vt, VT_R8);
    EXPECT_EQ(host.Get(L"Price").dblVal, 12.34);
    EXPECT_EQ(host.Get(L"UseIPAddress").vt, VT_I4);
    EXPECT_EQ(host.Get(L"UseIPAddress").lVal, 1);
    EXPECT_THROW(host.Set(L"ResultCode", 1), EOleSysError);

    EXPECT_EQ(host.Call(L"Connect").Result.AsInteger(), 0);
    EXPECT_EQ(Device.Count(0xFC), 1u);
}

TEST_F(Hosts, OneCLearnsTheNameAccessAndResultOfEveryMember)
{
    const AddinHost host(Object);
    ILanguageExtender& extender = host.Extender();
    Bstr name;
    EXPECT_EQ(extender.RegisterExtensionAs(name.Put()), S_OK);
    EXPECT_EQ(name.Text(), L"Tovex");

    const LONG resultCode = host.PropIndex(L"ResultCode");
    const LONG price = host.PropIndex(L"Price");
    // Each flag starts as the opposite of the expected answer, so a call that leaves it untouched
    // fails the check.
    BOOL readable = FALSE;
    BOOL writable = TRUE;
    EXPECT_EQ(extender.IsPropReadable(resultCode, &readable), S_OK);
    EXPECT_EQ(extender.IsPropWritable(resultCode, &writable), S_OK);
    EXPECT_EQ(std::pair(readable, writable), std::pair(TRUE, FALSE));
    EXPECT_EQ(extender.IsPropWritable(price, &writable), S_OK);
    EXPECT_EQ(writable, TRUE);

    // Alias 1 is the Russian name and alias 0 the English one.
    EXPECT_EQ(extender.GetPropName(resultCode, 1, name.Put()), S_OK);
    EXPECT_EQ(name.Text(), L"Результат");
    EXPECT_EQ(extender.GetPropName(resultCode, 0, name.Put()), S_OK);
    EXPECT_EQ(name.Text(), L"ResultCode");
    // Indexes run from 0 to count - 1, so count is the first one past the end. The name left from
    // the call before must be emptied, not kept.
    LONG count = 0;
    extender.GetNProps(&count);
    EXPECT_EQ(extender.GetPropName(count, 0, name.Put()), S_FALSE);
    EXPECT_EQ(name.Text(), L"");
    // The lookup takes any case, but the name comes back in the spelling of the catalogue.
    EXPECT_EQ(extender.GetMethodName(host.MethodIndex(L"гудок"), 1, name.Put()), S_OK);
    EXPECT_EQ(name.Text(), L"Гудок");

    const struct
    {
        const wchar_t* Method;
        LONG Params; // a result through the dispatch interface is no parameter
        BOOL HasResult;
    } methods[] = {{L"Beep", 0, TRUE}, {L"SetIsString", 1, FALSE}, {L"MethodSupported", 0, TRUE}};
    for (const auto& [method, params, hasResult] : methods)
    {
        // Neither -1 is among the expected values, so an answer that was never written shows.
        LONG found = -1;
        BOOL answer = -1;
        EXPECT_EQ(extender.GetNParams(host.MethodIndex(method), &found), S_OK);
        EXPECT_EQ(extender.HasRetVal(host.MethodIndex(method), &answer), S_OK);
        EXPECT_EQ(std::pair(found, answer), std::pair(params, hasResult)) << ToUtf8(method);
    }
}

TEST_F(Hosts, ScriptsDriveTheDevice)
{
    // A script makes an object of its own, so it has to be told where the simulated device
    // listens. These assignments are valid in both JScript and VBScript, one to a line.
    const std::wstring settings = Format(L"d.ConnectionType = 6\nd.UseIPAddress = 1\nd.IPAddress = \"127.0.0.1\"\n"
                                         L"d.TCPPort = %d\nd.Timeout = 30000\n",
                                         Server.Port());
    EXPECT_EQ(RunScript(L"connect.js", L"var d = new ActiveXObject('Addin.Tovex')\n" + settings +
                                           L"WScript.Echo(d.Connect(), d.ResultCodeDescription)"),
              L"0 Ошибок нет\n");
    // The members are in lower case here: a script host finds them whatever their case.
    EXPECT_EQ(RunScript(L"connect.vbs", L"Set d = CreateObject(\"Addin.Tovex\")\n" + settings +
                                            L"WScript.Echo d.connect(), d.resultcodedescription"),
              L"0 Ошибок нет\n");
    // One for each of the two scripts, which shows that both reached the device.
    EXPECT_EQ(Device.Count(0xFC), 2u);
}

TEST_F(Hosts, AFormActivatesMovesAndClosesTheControl)
{
    const auto container = MakeComObject<ControlContainer>();
    const auto control = Object.As<IOleObject>();
    // The site comes first: DoVerb is given no site of its own, so the control has only this one
    // to ask for its place and parent window.
    OleCheck(control->SetClientSite(container.Get()));
    OleCheck(Object.As<IPersistStreamInit>()->InitNew());
    OleCheck(control->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, nullptr, nullptr));
    HWND window = nullptr;
    OleCheck(Object.As<IOleWindow>()->GetWindow(&window));
    EXPECT_TRUE(container->HoldsActiveControl());
    EXPECT_EQ(GetParent(window), container->Window());

    // Painting now empties the update region, so the region found after the move can only come
    // from SetObjectRects.
    UpdateWindow(window);
    const RECT elsewhere{60, 60, 100, 100};
    OleCheck(Object.As<IOleInPlaceObject>()->SetObjectRects(&elsewhere, &elsewhere));
    EXPECT_TRUE(GetUpdateRect(window, nullptr, FALSE));

    OleCheck(control->Close(OLECLOSE_NOSAVE));
    EXPECT_FALSE(container->HoldsActiveControl());
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(Hosts, TheControlShowsItsPictureInARaisedSquare)
{
    // The bitmap is declared before the canvas so that it is destroyed after it: GDI does not
    // delete a bitmap that is still selected into a device context.
    const Owned<HBITMAP, DeleteObject> bitmap(CreateBitmap(40, 40, 1, 32, nullptr));
    const Owned<HDC, DeleteDC> canvas(CreateCompatibleDC(nullptr));
    SelectObject(canvas.get(), bitmap.get());
    const RECT bounds{0, 0, 40, 40};
    OleCheck(OleDraw(Object.Get(), DVASPECT_CONTENT, canvas.get(), &bounds));

    constexpr COLORREF PictureBackground = RGB(192, 192, 192);
    // Points (n, n) from the top left corner to the bottom right one. The border takes 4 pixels on
    // each side, which leaves 4 to 35, a picture of 32 pixels. The border follows the system
    // colours, while the background of the picture is fixed.
    const std::pair<int, COLORREF> diagonal[] = {
        {0, GetSysColor(COLOR_BTNHIGHLIGHT)},
        {3, GetSysColor(COLOR_BTNFACE)},
        {4, PictureBackground},
        {35, PictureBackground},
        {36, GetSysColor(COLOR_BTNFACE)},
        {39, GetSysColor(COLOR_BTNSHADOW)},
    };
    for (const auto& [position, colour] : diagonal)
        EXPECT_EQ(GetPixel(canvas.get(), position, position), colour) << position;
}

TEST_F(Hosts, BadArgumentsFailTheCallAndNothingElse)
{
    const AddinHost host(Object);
    ILanguageExtender& extender = host.Extender();
    Variant value;
    LONG number = 0;
    EXPECT_EQ(extender.FindProp(nullptr, &number), S_FALSE);
    // The BSTR is 6 characters long with a zero inside. A comparison that stopped at the zero
    // would take it for Beep.
    EXPECT_EQ(extender.FindMethod(Bstr(std::wstring_view(L"Beep\0x", 6)).Get(), &number), S_FALSE);
    EXPECT_EQ(extender.GetNProps(nullptr), E_POINTER);
    EXPECT_EQ(extender.SetPropVal(0, nullptr), E_POINTER);
    EXPECT_EQ(extender.CallAsFunc(host.MethodIndex(L"Beep"), nullptr, nullptr), E_POINTER);
    // One index below the range and one far past it. Questions about names and parameters answer
    // S_FALSE, while access to a value or a call answers DISP_E_MEMBERNOTFOUND.
    for (const LONG index : {-1, 100'000})
    {
        EXPECT_EQ(extender.GetPropName(index, 0, Bstr().Put()), S_FALSE);
        EXPECT_EQ(extender.GetNParams(index, &number), S_FALSE);
        EXPECT_EQ(extender.GetPropVal(index, &value), DISP_E_MEMBERNOTFOUND);
        EXPECT_EQ(extender.CallAsProc(index, nullptr), DISP_E_MEMBERNOTFOUND);
    }
    // The first seven method indexes belong to IUnknown and IDispatch. They can be found by name
    // but must refuse to run: a Release called this way would drop a reference that the caller
    // does not own.
    EXPECT_EQ(host.MethodIndex(L"Release"), 2);
    for (LONG index = 0; index < 7; ++index)
        EXPECT_TRUE(FAILED(extender.CallAsProc(index, nullptr))) << index;
    EXPECT_THROW(host.Call(L"Beep", {1}), EOleSysError);
    EXPECT_THROW(host.Set(L"Price", L"dear"), EOleSysError);

    IDispatch& dispatch = Driver.Object();
    // Claims one argument but gives no array to read it from.
    DISPPARAMS missing{nullptr, nullptr, 1, 0};
    EXPECT_EQ(dispatch.Invoke(1, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(dispatch.Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &missing, nullptr, nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(dispatch.QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    // The dispatch interface knows neither the reference counting members nor the Russian names,
    // which the 1C interface does take.
    EXPECT_THROW(LateBound(&dispatch).Call(L"Release"), EOleSysError);
    EXPECT_THROW(LateBound(&dispatch).Call(L"Цена"), EOleSysError);
    // A call refused for its arguments leaves the driver's own last result as it was.
    EXPECT_EQ(Driver.Get_ResultCode(), 0);
}

} // namespace
} // namespace tovex::test

// The card-payment pin-pad page and the OFD slip page. Both show their time-outs in seconds; the settings keep
// milliseconds.
#include "foundation/translation.h"
#include "platform/exception.h"
#include "plugins/ofdslip/slip_plugin.h"
#include "plugins/pinpad/pinpad_plugin.h"
#include "ui/pages/plugin_pages.h"

namespace tovex::ui
{
namespace
{

constexpr int MillisecondsPerSecond = 1000;

class PinpadPage final : public TParamPage
{
public:
    explicit PinpadPage(int port)
        : TParamPage(
              L"Пинпад Pevra",
              {{.Name = L"chkEnabled", .Label = L"Использовать пинпад для безналичной оплаты"},
               {.Name = L"edtHost",
                .Label = L"IP адрес пинпада:",
                .Type = Kind::Text,
                .Anchors = AnchorLeft | AnchorTop | AnchorRight},
               {.Name = L"edtTransactionTimeout", .Label = L"Таймаут ожидания транзакции, сек:", .Type = Kind::Edit},
               {.Name = L"btnCheckConnection",
                .Label = L"Проверка связи",
                .Type = Kind::Button,
                .OnClick = [](Page& page) { static_cast<PinpadPage&>(page).CheckConnection(); }},
               {.Name = L"edtTestConnection", .Type = Kind::Text, .Anchors = AnchorLeft | AnchorTop | AnchorRight}}),
          FPort(port)
    {
        FParams.Load();
    }

    void UpdatePage() override
    {
        Set(L"edtHost", FParams.Host);
        Set(L"chkEnabled", FParams.Enabled);
        Set(L"edtTransactionTimeout", FParams.TransactionTimeout / MillisecondsPerSecond);
    }

    void SetDefaults() override
    {
        FParams.SetDefaults();
        UpdatePage();
    }

    void UpdateObject() override
    {
        SaveParams();
        FParams.Save();
    }

private:
    void Created() override { SendMessageW(Control(L"edtTestConnection"), EM_SETREADONLY, TRUE, 0); }

    // A time-out that is no integer stops the copy there; the settings are not saved then.
    void SaveParams()
    {
        FParams.Host = std::get<std::wstring>(Get(L"edtHost"));
        FParams.Enabled = std::get<bool>(Get(L"chkEnabled"));
        FParams.TransactionTimeout = std::get<int>(Get(L"edtTransactionTimeout")) * MillisecondsPerSecond;
    }

    // The host as typed, not as saved.
    void CheckConnection()
    {
        const HWND result = Control(L"edtTestConnection");
        try
        {
            TPinpadPevra pinpad;
            pinpad.Host = std::get<std::wstring>(Get(L"edtHost"));
            pinpad.Port = FPort;
            const std::wstring model = pinpad.ReadModelName();
            SetText(result, model + L", " + pinpad.ReadProtocolVersion());
        }
        catch (const std::exception& error)
        {
            SetText(result, GetRes(L"Ошибка: ") + MessageOf(error));
        }
    }

    TPinpadPevraParams FParams;
    int FPort;
};

class OFDSlipPage final : public TParamPage
{
public:
    OFDSlipPage()
        : TParamPage(L"ОФД-Веско",
                     {{.Name = L"chkEnabled", .Label = L"Передавать расширенную информацию в ОФД-Веско"},
                      {.Name = L"edtHost",
                       .Label = L"Адрес ОФД:",
                       .Type = Kind::Text,
                       .Anchors = AnchorLeft | AnchorTop | AnchorRight},
                      {.Name = L"edtPort", .Label = L"Порт ОФД:", .Type = Kind::Edit},
                      {.Name = L"edtTimeout", .Label = L"Таймаут ожидания ответа, сек:", .Type = Kind::Edit}})
    {
        FParams.Load();
    }

    void UpdatePage() override
    {
        Set(L"edtHost", FParams.Host);
        Set(L"edtPort", FParams.Port);
        Set(L"chkEnabled", FParams.Enabled);
        Set(L"edtTimeout", FParams.Timeout / MillisecondsPerSecond);
    }

    void SetDefaults() override
    {
        FParams.SetDefaults();
        UpdatePage();
    }

    void UpdateObject() override
    {
        SaveParams();
        FParams.Save();
    }

private:
    void SaveParams()
    {
        FParams.Host = std::get<std::wstring>(Get(L"edtHost"));
        FParams.Port = std::get<int>(Get(L"edtPort"));
        FParams.Enabled = std::get<bool>(Get(L"chkEnabled"));
        FParams.Timeout = std::get<int>(Get(L"edtTimeout")) * MillisecondsPerSecond;
    }

    TOFDVeskoSlipPluginParams FParams;
};

} // namespace

std::unique_ptr<TParamPage> MakePinpadPage(int port)
{
    return std::make_unique<PinpadPage>(port);
}

std::unique_ptr<TParamPage> MakeOFDSlipPage()
{
    return std::make_unique<OFDSlipPage>();
}

} // namespace tovex::ui

// The card-payment pin-pad page and the OFD slip page. Both show their time-outs in seconds; the settings keep
// milliseconds.
#include "foundation/translation.h"
#include "platform/exception.h"
#include "plugins/ofdslip/slip_plugin.h"
#include "plugins/pinpad/pinpad_plugin.h"
#include "ui/pages/plugin_pages.h"
#include "ui/pages/plugin_settings_page.h"

namespace tovex::ui
{
namespace
{

constexpr int MillisecondsPerSecond = 1000;

class PinpadPage final : public PluginSettingsPage<TPinpadPevraParams>
{
public:
    explicit PinpadPage(int port)
        : PluginSettingsPage(
              Translatable(L"Пинпад Pevra"),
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
    }

private:
    void Created() override { SendMessageW(Control(L"edtTestConnection"), EM_SETREADONLY, TRUE, 0); }

    void ShowSettings(const TPinpadPevraParams& params) override
    {
        Set(L"edtHost", params.Host);
        Set(L"chkEnabled", params.Enabled);
        Set(L"edtTransactionTimeout", params.TransactionTimeout / MillisecondsPerSecond);
    }

    void TakeSettings(TPinpadPevraParams& params) override
    {
        params.Host = std::get<std::wstring>(Get(L"edtHost"));
        params.Enabled = std::get<bool>(Get(L"chkEnabled"));
        params.TransactionTimeout = std::get<int>(Get(L"edtTransactionTimeout")) * MillisecondsPerSecond;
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

    int FPort;
};

class OFDSlipPage final : public PluginSettingsPage<TOFDVeskoSlipPluginParams>
{
public:
    OFDSlipPage()
        : PluginSettingsPage(Translatable(L"ОФД-Веско"),
                             {{.Name = L"chkEnabled", .Label = L"Передавать расширенную информацию в ОФД-Веско"},
                              {.Name = L"edtHost",
                               .Label = L"Адрес ОФД:",
                               .Type = Kind::Text,
                               .Anchors = AnchorLeft | AnchorTop | AnchorRight},
                              {.Name = L"edtPort", .Label = L"Порт ОФД:", .Type = Kind::Edit},
                              {.Name = L"edtTimeout", .Label = L"Таймаут ожидания ответа, сек:", .Type = Kind::Edit}})
    {
    }

private:
    void ShowSettings(const TOFDVeskoSlipPluginParams& params) override
    {
        Set(L"edtHost", params.Host);
        Set(L"edtPort", params.Port);
        Set(L"chkEnabled", params.Enabled);
        Set(L"edtTimeout", params.Timeout / MillisecondsPerSecond);
    }

    void TakeSettings(TOFDVeskoSlipPluginParams& params) override
    {
        params.Host = std::get<std::wstring>(Get(L"edtHost"));
        params.Port = std::get<int>(Get(L"edtPort"));
        params.Enabled = std::get<bool>(Get(L"chkEnabled"));
        params.Timeout = std::get<int>(Get(L"edtTimeout")) * MillisecondsPerSecond;
    }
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

// The fast-payment page: the service's address and login, the customer QR display and the stored cash-register link.
#include "ui/pages/integration_pages.h"
#include "ui/pages/list_items.h"

namespace tovex::ui
{
namespace
{

using D = DriverClient;

constexpr int QRDisplayPorts = 64;

const std::vector<std::wstring_view>& PortItems()
{
    static const std::vector<std::wstring_view>& items = KeptItems(ComNames(QRDisplayPorts));
    return items;
}

std::wstring ReadParam(const D& driver, std::wstring_view name)
{
    driver.Set_TolMarParamName(name);
    driver.TolMarReadParam();
    return driver.Get_TolMarParamValue();
}

void WriteParam(const D& driver, std::wstring_view name, const std::wstring& value)
{
    driver.Set_TolMarParamName(name);
    driver.Set_TolMarParamValue(value);
    driver.TolMarSetParam();
}

// A service parameter that the driver object keeps by name.
Binding Param(std::wstring_view name)
{
    return {name, [name](const D& driver) { return Value(ReadParam(driver, name)); },
            [name](const D& driver, const Value& value) { WriteParam(driver, name, std::get<std::wstring>(value)); }};
}

class TolmarPage final : public TParamPage
{
public:
    TolmarPage()
        : TParamPage(
              L"СБП",
              {{.Name = L"edtURL",
                .Label = L"URL сервера:",
                .Type = Kind::Text,
                .Bound = Bind(L"TolMarServerURL", &D::Get_TolMarServerURL, &D::Set_TolMarServerURL),
                .Anchors = AnchorLeft | AnchorTop | AnchorRight},
               // The C is a Latin one.
               {.Name = L"lblAuthorization", .Label = L"Параметры авторизации CБП:", .Type = Kind::Note},
               {.Name = L"edtLogin", .Label = L"Login:", .Type = Kind::Text, .Bound = Param(L"sbp.Login")},
               {.Name = L"edtPassword", .Label = L"Password:", .Type = Kind::Password, .Bound = Password()},
               {.Name = L"edtINN", .Label = L"INN:", .Type = Kind::Text, .Bound = Param(L"sbp.INN")},
               {.Name = L"chkQRDisplay",
                .Label = L"Использовать QR Display",
                .Type = Kind::Check,
                .Bound = Bind(L"TolMarUseQRDisplay", &D::Get_TolMarUseQRDisplay, &D::Set_TolMarUseQRDisplay)},
               {.Name = L"cbQRPortNumber",
                .Label = L"COM порт дисплея:",
                .Type = Kind::DropDown,
                .Bound = BindPort(L"QRDisplayPortNumber", &D::Get_QRDisplayPortNumber, &D::Set_QRDisplayPortNumber),
                .Items = PortItems()},
               {.Name = L"edtQRDisplayText",
                .Label = L"Текст на диспл.:",
                .Type = Kind::Text,
                .Bound = Bind(L"QRDisplayText", &D::Get_QRDisplayText, &D::Set_QRDisplayText),
                .Anchors = AnchorLeft | AnchorTop | AnchorRight},
               {.Name = L"edtTolmarCashRegisterCode",
                .Label = L"Кассовая ссылка:",
                .Type = Kind::Text,
                .Bound =
                    Bind(L"TolMarCashRegisterCode", &D::Get_TolMarCashRegisterCode, &D::Set_TolMarCashRegisterCode),
                .Anchors = AnchorLeft | AnchorTop | AnchorRight}})
    {
    }

private:
    void Created() override { Set(L"cbQRPortNumber", 0); }

    // The driver object shows the password as asterisks, so only a password that the user has changed is written:
    // writing back what was shown would replace the password with the asterisks.
    Binding Password()
    {
        return {L"sbp.Password",
                [this](const D& driver) {
                    FShownPassword = ReadParam(driver, L"sbp.Password");
                    return Value(FShownPassword);
                },
                [this](const D& driver, const Value& value) {
                    if (std::get<std::wstring>(value) == FShownPassword)
                        return;
                    WriteParam(driver, L"sbp.Password", std::get<std::wstring>(value));
                    FShownPassword = std::get<std::wstring>(value);
                }};
    }

    std::wstring FShownPassword;
};

} // namespace

std::unique_ptr<TParamPage> MakeTolmarPage()
{
    return std::make_unique<TolmarPage>();
}

} // namespace tovex::ui

// The device authorisation key page: whether the driver takes the key from its AuthKey property or from its own
// store, and a key put into that store at once.
#include "foundation/byte_text.h"
#include "foundation/translation.h"
#include "platform/exception.h"
#include "ui/pages/integration_pages.h"

namespace tovex::ui
{
namespace
{

using D = DriverClient;

constexpr std::size_t AuthKeySize = 16; // bytes

// AuthKeyStorageType: the key comes from the property, or from the driver's store.
constexpr int KeyFromProperty = 0;
constexpr int KeyInDriverStore = 1;

class AuthKeyPage final : public TParamPage
{
public:
    AuthKeyPage()
        : TParamPage(
              L"Ключ авторизации",
              {{.Name = L"rbUseProperty", .Label = L"Использовать свойство драйвера AuthKey", .Type = Kind::Radio},
               {.Name = L"rbKeepDriver",
                .Label = L"Хранить ключ средствами драйвера (не рекомендуется)",
                .Type = Kind::Radio},
               {.Name = L"edtAuthKey",
                .Label = L"Ключ авторизации:",
                .Type = Kind::Text,
                .Remark = L"(HEX-формат, 16 байт)",
                .Anchors = AnchorLeft | AnchorTop | AnchorRight},
               {.Name = L"btnSaveAuthKey",
                .Label = L"Сохранить ключ авторизации средствами драйвера",
                .Type = Kind::Button,
                .OnClick = [](Page& page) { static_cast<AuthKeyPage&>(page).SaveAuthKey(); }}})
    {
    }

    void UpdatePage() override
    {
        const bool stored = GetDriver().Get_AuthKeyStorageType() != KeyFromProperty;
        Set(L"rbUseProperty", !stored);
        Set(L"rbKeepDriver", stored);
    }

    void UpdateObject() override
    {
        GetDriver().Set_AuthKeyStorageType(std::get<bool>(Get(L"rbUseProperty")) ? KeyFromProperty : KeyInDriverStore);
    }

    void SetDefaults() override {}

private:
    // Whatever the storage type shows; the key stays stored even when the dialog is cancelled.
    void SaveAuthKey()
    {
        const D& driver = GetDriver();
        const std::wstring text = std::get<std::wstring>(Get(L"edtAuthKey"));
        if (HexToStr(text).size() != AuthKeySize)
            throw Exception(GetRes(L"Ключ введен некорректно"));
        driver.Set_AuthKey(text);
        Check(driver.SaveAuthKey());
        Set(L"edtAuthKey", std::wstring());
        ShowMessage(Handle(), GetRes(L"Ключ успешно сохранен!"));
    }
};

} // namespace

std::unique_ptr<TParamPage> MakeAuthKeyPage()
{
    return std::make_unique<AuthKeyPage>();
}

} // namespace tovex::ui

/*
 * Maps the settings that 1C sends onto the fields of TDeviceParams17 and builds the two
 * descriptions from which 1C offers them. One constant table pairs each setting's names with a
 * field and its conversions; a lookup returns an entry of it, and StoreSetting writes a value
 * through that entry. The descriptions start as flat lists of rows, which CreateParamList3 turns
 * into a TParamList1C and EquipmentForm into XML text, both taking their choices from ChoicesOf.
 * Names in the rows must agree with the table, since a name that it lacks finds no setting. The
 * functions keep no state between calls, and the only settings record written is the one the
 * caller passes.
 */
#include "onec/objects/settings_3.h"

#include "foundation/device_family.h"
#include "foundation/driver_error.h"
#include "foundation/exchange_params.h"
#include "foundation/translation.h"
#include "foundation/xml.h"
#include "onec/objects/driver_1c11.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <array>
#include <vector>

namespace tovex
{
namespace
{

using enum SettingConversion;
using P = TDeviceParams17;

// Every setting that SetParameter takes, and the names under which the equipment form offers them.
const std::array Settings = {
    Setting3{L"ConnectionType", &P::ConnectionType, Plain, L"ConnectionType"},
    Setting3{L"ProtocolType", &P::ProtocolType, Plain},
    Setting3{L"Port", &P::Port, Plain, L"Port"},
    Setting3{L"Baudrate", &P::Baudrate, Plain, L"Baudrate"},
    Setting3{L"Timeout", &P::Timeout, Plain, L"Timeout"},
    Setting3{L"TCPPort", &P::TCPPort, Plain, L"TCPPort"},
    Setting3{L"AdminPassword", &P::AdminPassword, Plain, L"Password"},
    Setting3{L"QRCodeDotWidth", &P::QRCodeDotWidth, Plain},
    Setting3{L"ODRetryCount", &P::ODRetryCount, Plain, L"ODRetryCount"},
    Setting3{L"ODRetryTimeout", &P::ODRetryTimeout, Plain, L"ODRetryTimeout"},
    Setting3{L"ItemNameLength", &P::ItemNameLength, Plain},
    Setting3{L"CheckFontNumber", &P::CheckFontNumber, Plain},
    Setting3{L"ODFFDVersion", &P::ODFFDVersion, ByText, L"ODFFDVersion", ByText},
    Setting3{L"IPAddress", &P::IPAddress, Plain, L"IPAddress"},
    Setting3{L"ComputerName", &P::ComputerName, Plain, L"ComputerName"},
    Setting3{L"ODServerURL", &P::ODServerURL, Plain, L"ODServerURL"},
    Setting3{L"ODINN", &P::ODINN, Plain, L"ODINN"},
    Setting3{L"ODGroup", &P::ODGroup, Plain, L"ODGroup"},
    Setting3{L"ODCertFileName", &P::ODCertFileName, Plain, L"ODCertFileName"},
    Setting3{L"ODKeyFileName", &P::ODKeyFileName, Plain, L"ODKeyFileName"},
    Setting3{L"ODSignKeyFileName", &P::ODSignKeyFileName, Plain, L"ODSignKeyFileName"},
    Setting3{L"ODKeyName", &P::ODKeyName, Plain, L"ODKeyName"},
    Setting3{L"ODKKTSerialNumber", &P::ODKKTSerialNumber, Plain, L"ODKKTSerialNumber"},
    Setting3{L"ODKKTRNM", &P::ODKKTRNM, Plain, L"ODKKTRNM"},
    Setting3{L"ODKKTFNSerialNumber", &P::ODKKTFNSerialNumber, Plain, L"ODKKTFNSerialNumber"},
    Setting3{L"ODAutomaticNumber", &P::ODAutomaticNumber, Plain, L"ODAutomaticNumber"},
    Setting3{L"ODSaleAddress", &P::ODSaleAddress, Plain, L"ODSaleAddress"},
    Setting3{L"ODSaleLocation", &P::ODSaleLocation, Plain, L"ODSaleLocation"},
    Setting3{L"KgKKTUrl", &P::KgKKTUrl, Plain},
    Setting3{L"EnablePaymentSignPrint", &P::EnablePaymentSignPrint, ByText},
    // The form reads this one as every other Boolean.
    Setting3{L"ODEnabled", &P::ODEnabled, ByText, L"ODEnabled"},
    Setting3{L"IncludeUncheckedMarkingCode", &P::IncludeUncheckedMarkingCode, Plain, L"IncludeUncheckedMarkingCode"},
    Setting3{L"ODTaxOSN", &P::ODTaxOSN, Plain, L"ODTaxOSN"},
    Setting3{L"ODTaxUSND", &P::ODTaxUSND, Plain, L"ODTaxUSND"},
    Setting3{L"ODTaxUSNDMR", &P::ODTaxUSNDMR, Plain, L"ODTaxUSNDMR"},
    Setting3{L"ODTaxENVD", &P::ODTaxENVD, Plain, L"ODTaxENVD"},
    Setting3{L"ODTaxESN", &P::ODTaxESN, Plain, L"ODTaxESN"},
    Setting3{L"ODTaxPSN", &P::ODTaxPSN, Plain, L"ODTaxPSN"},
    Setting3{L"EnableNonFiscalHeader", &P::EnableNonFiscalHeader, Plain},
    Setting3{L"EnableNonFiscalFooter", &P::EnableNonFiscalFooter, Plain},
    Setting3{L"DisablePrintReports", &P::DisablePrintReports, Plain},
    Setting3{L"CheckClock", &P::CheckClock, Plain},
    Setting3{L"ODKKTRetailDelivery", &P::ODKKTRetailDelivery, Plain, L"ODKKTRetailDelivery"},
    Setting3{L"ODIsOffline", &P::ODIsOffline, Plain, L"ODIsOffline"},
    Setting3{L"ODIsEncrypted", &P::ODIsEncrypted, Plain, L"ODIsEncrypted"},
    Setting3{L"ODIsService", &P::ODIsService, Plain, L"ODIsService"},
    Setting3{L"ODIsExcisable", &P::ODIsExcisable, Plain, L"ODIsExcisable"},
    Setting3{L"ODIsGambling", &P::ODIsGambling, Plain, L"ODIsGambling"},
    Setting3{L"ODIsLottery", &P::ODIsLottery, Plain, L"ODIsLottery"},
    Setting3{L"ODBSOSing", &P::ODBSOSing, Plain, L"ODBSOSing"},
    Setting3{L"ODIsOnline", &P::ODIsOnline, Plain, L"ODIsOnline"},
    Setting3{L"ODIsAutomaticPrinter", &P::ODIsAutomaticPrinter, Plain, L"ODIsAutomaticPrinter"},
    Setting3{L"ODIsAutomatic", &P::ODIsAutomatic, Plain, L"ODIsAutomatic"},
    Setting3{L"ODIsMarking", &P::ODIsMarking, Plain, L"ODIsMarking"},
    Setting3{L"ODIsPawnshop", &P::ODIsPawnshop, Plain, L"ODIsPawnshop"},
    Setting3{L"ODIsAssurance", &P::ODIsAssurance, Plain, L"ODIsAssurance"},
    Setting3{L"KgKKTEnabled", &P::KgKKTEnabled, Plain},
    Setting3{L"UseRepeatDocument", &P::UseRepeatDocument, Plain},
};

// Which list of choices a row gets. The row keeps just this tag and ChoicesOf builds the list when
// the form is made, so choice names that go through GetRes are looked up at that moment. The two
// Form entries serve the equipment form, which has its own captions for connection types and its
// own list of speeds.
enum class Choices
{
    None,
    ConnectionTypes,
    FormConnectionTypes,
    ProtocolTypes,
    Ports,
    Speeds,
    FormSpeeds,
    FfdVersions,
};

// One parameter of a form; a page or group caption opens a new page or group.
struct FormRow
{
    // An empty Page or Group leaves the parameter where the row before it was. These members are
    // views, so the texts behind them must outlive the rows, as string literals do.
    std::wstring_view Page;
    std::wstring_view Group;
    std::wstring_view Name;
    std::wstring_view Caption;
    std::wstring_view Type;
    // Owned, unlike the views above, because some defaults are put together at run time, such as
    // the password's. It goes into the description alone; nothing here copies it to a settings
    // record.
    std::wstring Default;
    Choices Choice = Choices::None;
};

// These spellings reach 1C as they stand, in FTypeValue of the description and in the TypeValue
// attribute of the equipment form.
constexpr std::wstring_view Number = L"Number";
constexpr std::wstring_view String = L"String";
constexpr std::wstring_view Boolean = L"Boolean";

// The last port number offered, not an exclusive bound: the list runs from COM1 to COM256.
constexpr int SerialPortCount = 256;
// The connection types that 1C may choose; 4 is not offered.
constexpr std::array OfferedConnectionTypes = {0, 1, 2, 3, 5, 6};
// An exclusive bound: the Speeds list asks for the codes 0 to 9.
constexpr int SpeedCount = 10;
constexpr std::array FormSpeedList = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

// Filled during static initialisation, so the row builders that copy it must not be called from
// the initialiser of a static object in another source file, where the order is not fixed.
const std::wstring AdminPasswordDefault = std::to_wstring(FactoryAdminPassword);

// The cloud service's settings, which both forms offer with the same captions. The second group's caption is the
// 3.x description's; the equipment form keeps them all in one group.
std::vector<FormRow> CloudRows(std::wstring_view page, std::wstring_view ffdDefault, bool grouped)
{
    // Passes the caption on for the 3.x description, where it opens a group, and gives an empty
    // one for the equipment form, where the row then stays in the current group.
    const auto group = [&](std::wstring_view caption) { return grouped ? caption : std::wstring_view(); };
    // The first row opens the page, and its group caption does not depend on the grouped flag:
    // EquipmentForm starts a group only on a caption, so without one these parameters would land
    // in the last group of the page before.
    std::vector<FormRow> rows = {
        {page, Translatable(L"Параметры подключения"), L"ODEnabled",
         Translatable(L"Включить передачу данных в Orange Data"), Boolean, L"False"},
        {{}, {}, L"ODServerURL", Translatable(L"URL сервера"), String, std::wstring(CloudServiceURL)},
        {{}, {}, L"ODINN", Translatable(L"ИНН"), String, {}},
        {{}, {}, L"ODGroup", Translatable(L"Группа"), String, {}},
        {{}, {}, L"ODCertFileName", Translatable(L"Путь к файлу клиентского сертификата (.crt)"), String, {}},
        {{}, {}, L"ODKeyFileName", Translatable(L"Путь к файлу клиентского ключа (.key)"), String, {}},
        {{}, {}, L"ODSignKeyFileName", Translatable(L"Путь к файлу ключа для подписи запросов (.pem)"), String, {}},
        {{}, {}, L"ODKeyName", Translatable(L"Название ключа для проверки подписи (опционально)"), String, {}},
        {{}, {}, L"ODRetryCount", Translatable(L"Количество попыток подтверждения документа"), Number, L"10"},
        {{}, {}, L"ODRetryTimeout", Translatable(L"Время между попытками подтверждения документа, сек."), Number, L"2"},
        {{}, {}, L"ODFFDVersion", Translatable(L"Версия ФФД"), Number, std::wstring(ffdDefault), Choices::FfdVersions},
    };
    // The 3.x description offers the FFD version a second time, as the first parameter of the next group.
    if (grouped)
        rows.push_back({{},
                        Translatable(L"Параметры ККТ"),
                        L"ODFFDVersion",
                        Translatable(L"Версия ФФД"),
                        Number,
                        std::wstring(ffdDefault),
                        Choices::FfdVersions});
    // Kept apart from the rows above so that the conditional row can come between them. With
    // grouping, the page ends up with four groups: the one opened by ODEnabled, the one opened by
    // the repeated ODFFDVersion, and those opened here by ODTaxOSN and ODIsOffline. Without it,
    // all the rows follow ODEnabled in one group.
    const std::vector<FormRow> more = {
        {{}, {}, L"ODKKTRetailDelivery", Translatable(L"ККТ для развозной торговли"), Boolean, L"False"},
        {{}, {}, L"ODKKTSerialNumber", Translatable(L"Заводской номер ККТ"), String, {}},
        {{}, {}, L"ODKKTRNM", Translatable(L"РНМ ККТ"), String, {}},
        {{}, {}, L"ODKKTFNSerialNumber", Translatable(L"Заводской номер ФН"), String, {}},
        {{}, {}, L"ODSaleAddress", Translatable(L"Адрес проведения расчетов"), String, {}},
        {{}, {}, L"ODSaleLocation", Translatable(L"Место проведения расчетов"), String, {}},
        {{}, group(Translatable(L"Системы налогообложения")), L"ODTaxOSN", Translatable(L"ОСН"), Boolean, L"True"},
        {{}, {}, L"ODTaxUSND", Translatable(L"УСН доход"), Boolean, L"False"},
        {{}, {}, L"ODTaxUSNDMR", Translatable(L"УСН доход минус расход"), Boolean, L"False"},
        {{}, {}, L"ODTaxENVD", Translatable(L"ЕНВД"), Boolean, L"False"},
        {{}, {}, L"ODTaxESN", Translatable(L"ЕСН"), Boolean, L"False"},
        {{}, {}, L"ODTaxPSN", Translatable(L"ПСН"), Boolean, L"False"},
        {{},
         group(Translatable(L"Режим работы ККТ")),
         L"ODIsOffline",
         Translatable(L"Признак автономного режима"),
         Boolean,
         L"False"},
        {{}, {}, L"ODIsEncrypted", Translatable(L"Признак шифрование данных"), Boolean, L"False"},
        {{}, {}, L"ODIsService", Translatable(L"Признак расчетов за услуги"), Boolean, L"False"},
        {{}, {}, L"ODIsExcisable", Translatable(L"Признак продажи подакцизного товара"), Boolean, L"False"},
        {{}, {}, L"ODIsGambling", Translatable(L"Признак проведения азартных игр"), Boolean, L"False"},
        {{}, {}, L"ODIsLottery", Translatable(L"Признак проведения лотереи"), Boolean, L"False"},
        {{}, {}, L"ODBSOSing", Translatable(L"Признак формирования АС БСО"), Boolean, L"False"},
        {{}, {}, L"ODIsOnline", Translatable(L"Признак ККТ для расчетов в Интернет"), Boolean, L"False"},
        {{}, {}, L"ODIsAutomaticPrinter", Translatable(L"Признак установки принтера в автомате"), Boolean, L"False"},
        {{}, {}, L"ODIsAutomatic", Translatable(L"Признак автоматического режима"), Boolean, L"False"},
        {{}, {}, L"ODAutomaticNumber", Translatable(L"Номер автомата для автоматического режима"), String, {}},
        {{}, {}, L"ODIsMarking", Translatable(L"Признак торговли маркированными товарами"), Boolean, L"False"},
        {{}, {}, L"ODIsPawnshop", Translatable(L"Признак ломбардной деятельности"), Boolean, L"False"},
        {{}, {}, L"ODIsAssurance", Translatable(L"Признак страховой деятельности"), Boolean, L"False"},
    };
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

// The rows of the 3.x description in the order in which 1C receives them. Each name must be the
// Name of an entry in Settings, not its FormName: the password is AdminPassword here and Password
// in the equipment form.
std::vector<FormRow> DescriptionRows()
{
    std::vector<FormRow> rows = {
        {Translatable(L"Параметры связи"), Translatable(L"Параметры связи"), L"ConnectionType",
         Translatable(L"Тип подключения"), Number, L"0", Choices::ConnectionTypes},
        {{}, {}, L"ProtocolType", Translatable(L"Тип протокола"), Number, L"0", Choices::ProtocolTypes},
        {{}, {}, L"Port", Translatable(L"Порт"), Number, L"1", Choices::Ports},
        {{}, {}, L"Baudrate", Translatable(L"Скорость"), Number, L"115200", Choices::Speeds},
        {{}, {}, L"Timeout", Translatable(L"Таймаут"), Number, L"10000"},
        {{}, {}, L"ComputerName", Translatable(L"Имя компьютера"), String, {}},
        {{}, {}, L"IPAddress", Translatable(L"IP адрес"), String, L"192.168.137.111"},
        {{}, {}, L"TCPPort", Translatable(L"TCP порт"), Number, L"7778"},
        {Translatable(L"Параметры устройства"), Translatable(L"Параметры устройства"), L"AdminPassword",
         Translatable(L"Пароль администратора"), Number, AdminPasswordDefault},
        {{}, {}, L"QRCodeDotWidth", Translatable(L"Толщина точки QR Code (3-8)"), Number, L"5"},
        {{}, {}, L"CheckClock", Translatable(L"Синхронизировать часы ККТ перед открытием смены"), Boolean, L"False"},
        {Translatable(L"Формат чека"), Translatable(L"Формат чека"), L"DisablePrintReports",
         Translatable(L"Не печатать фискальные отчеты и чеки внесения/выемки на бумаге"), Boolean, L"False"},
        {{},
         {},
         L"EnablePaymentSignPrint",
         Translatable(L"Печатать признак и способ расчета (ФФД 1.05)"),
         Boolean,
         L"True"},
        {{},
         {},
         L"ItemNameLength",
         Translatable(L"Кол-во используемых символов наименования товара (0 - использовать целиком)"),
         Number,
         L"0"},
        {{}, {}, L"CheckFontNumber", Translatable(L"Номер шрифта тела чека"), Number, L"1"},
        {{}, {}, L"EnableNonFiscalHeader", Translatable(L"Печатать заголовок нефиск. документа"), Boolean, L"True"},
        {{}, {}, L"EnableNonFiscalFooter", Translatable(L"Печатать окончание нефиск. документа"), Boolean, L"True"},
        {{},
         {},
         L"UseRepeatDocument",
         Translatable(L"Для печати копии последнего документа использовать команду повтора документа"),
         Boolean,
         L"False"},
    };
    // The default "4" is the value that ChoicesOf pairs with the caption for FFD 1.2. It is passed
    // as text and must match one of those values exactly to pick a choice.
    const std::vector<FormRow> cloud = CloudRows(L"Orange Data", L"4", true);
    rows.insert(rows.end(), cloud.begin(), cloud.end());
    // The group caption is repeated although it equals the page's, because CreateParamList3
    // overwrites the caption that AddPage gave the group with the one in this row.
    rows.push_back({L"Kg ККТ", L"Kg ККТ", L"KgKKTEnabled", Translatable(L"Работать с Kg KKT"), Boolean, L"False"});
    rows.push_back({{},
                    {},
                    L"KgKKTUrl",
                    Translatable(L"URL ККТ в формате http://192.168.137.111:80"),
                    String,
                    L"http://192.168.137.111:80"});
    return rows;
}

// The rows of the equipment form, whose names are looked up by FormName. The captions are not
// marked for translation, and EquipmentForm writes them out as they are.
std::vector<FormRow> EquipmentRows()
{
    std::vector<FormRow> rows = {
        {L"Параметры", L"Параметры подключения", L"Password", L"Пароль системного администратора", Number,
         AdminPasswordDefault},
        {{}, {}, L"ConnectionType", L"Тип подключения", Number, L"0", Choices::FormConnectionTypes},
        {{}, {}, L"Port", L"Порт", Number, L"0", Choices::Ports},
        {{}, {}, L"Baudrate", L"Скорость порта", Number, L"4800", Choices::FormSpeeds},
        {{}, {}, L"Timeout", L"Таймаут", Number, L"10000"},
        {{}, {}, L"ComputerName", L"Имя компьютера", String, {}},
        {{}, {}, L"IPAddress", L"IP Адрес", String, L"192.168.137.111"},
        {{}, {}, L"TCPPort", L"TCP порт", Number, L"7778"},
        {{},
         L"Дополнительные параметры",
         L"IncludeUncheckedMarkingCode",
         L"Разрешить включение в ФД непроверенных кодов маркировки",
         Boolean,
         L"False"},
    };
    // The FFD default differs from the 3.x description: "2" stands for FFD 1.05 in the list of
    // choices. Passing false keeps the whole page in one group and leaves out the second
    // ODFFDVersion row.
    const std::vector<FormRow> cloud = CloudRows(L"OrangeData", L"2", false);
    rows.insert(rows.end(), cloud.begin(), cloud.end());
    return rows;
}

// Builds the list for one tag anew on every call. The first text of a pair is what the user sees
// and the second is what 1C sends back, so changing a value changes what StoreSetting receives,
// while changing a caption does not.
std::vector<TParam1CChoiceListItem> ChoicesOf(Choices choices)
{
    std::vector<TParam1CChoiceListItem> list;
    const auto add = [&](std::wstring name, std::wstring value) {
        list.push_back({std::move(name), std::move(value)});
    };
    // There is no default label, so a compiler that checks switches over enums can point out a new
    // tag that has no case. At run time such a tag would give an empty list, the same as None.
    switch (choices)
    {
    case Choices::None:
        break;
    case Choices::ConnectionTypes:
        for (const int type : OfferedConnectionTypes)
            add(ConnectionTypeToStr(type), std::to_wstring(type));
        break;
    case Choices::FormConnectionTypes:
        // The numbers are the same six as in OfferedConnectionTypes, 4 left out here too, but the
        // captions belong to the equipment form and do not go through GetRes. A type added to one
        // list has to be added to the other by hand.
        for (const auto& [type, caption] : std::initializer_list<std::pair<int, std::wstring_view>>{
                 {0, L"Локально"},
                 {1, L"TCP(Харвел)"},
                 {2, L"DCOM(Харвел)"},
                 {3, L"Escape"},
                 {5, L"Эмулятор"},
                 {6, L"TCP socket"},
             })
            add(std::wstring(caption), std::to_wstring(type));
        break;
    case Choices::ProtocolTypes:
        add(GetRes(L"Стандартный"), L"0");
        add(GetRes(L"Протокол ККТ 2.0"), L"1");
        break;
    case Choices::Ports:
        // The value is the bare number: the user picks COM3 and 1C sends 3.
        for (int number = 1; number <= SerialPortCount; ++number)
            add(L"COM" + std::to_wstring(number), std::to_wstring(number));
        break;
    case Choices::Speeds:
        // The speed's text serves as the value too, not the code. That is why the default of the
        // Baudrate row is 115200 and not a number from 0 to 9.
        for (int code = 0; code < SpeedCount; ++code)
            add(BaudRateToStr(code), BaudRateToStr(code));
        break;
    case Choices::FormSpeeds:
        for (const int speed : FormSpeedList)
            add(std::to_wstring(speed), std::to_wstring(speed));
        break;
    case Choices::FfdVersions:
        // What is stored is 2 or 4, not the version in the caption. The defaults given to
        // CloudRows are written in these same values.
        add(L"ФФД 1.05", L"2");
        add(L"ФФД 1.2", L"4");
        break;
    }
    return list;
}

// Reads an integer from the value's text instead of the variant's own conversion. The text "4"
// gives 4; a text that does not parse raises an error that quotes it, so there is no fallback to
// zero.
int IntegerByText(const Variant& value)
{
    const std::wstring text = value.AsText();
    if (const std::optional<std::int32_t> number = TryStrToInt(text))
        return *number;
    RaiseError(DriverCode::Unknown, Format(L"'%s' is not a valid integer value", text));
}

// Joins several lambdas into one object whose call operators overload each other, so that
// std::visit picks the one for the type the variant holds. Without the using declaration the calls
// inherited from different bases would be ambiguous.
template <class... Cases>
struct Overloaded : Cases...
{
    using Cases::operator()...;
};

} // namespace

// Scans the table from the top and returns a pointer into it. The table is constant and lives as
// long as the program, so the caller may keep the pointer and does not own it.
const Setting3* FindSetting3(std::wstring_view name)
{
    for (const Setting3& setting : Settings)
        if (setting.Name == name)
            return &setting;
    return nullptr;
}

// The same scan over the names of the equipment form. "Password" finds the entry of AdminPassword,
// while "AdminPassword" finds nothing here.
const Setting3* FindFormSetting(std::wstring_view formName)
{
    // The test for an empty FormName matters when the name asked for is empty as well: without it
    // the lookup would return ProtocolType, the first entry that the form does not offer.
    for (const Setting3& setting : Settings)
        if (!setting.FormName.empty() && setting.FormName == formName)
            return &setting;
    return nullptr;
}

// The conversion is a separate argument because an entry holds two, Conversion and FormConversion,
// and only the caller knows which way the value came. ODEnabled, for one, is read by its text
// under the first and by the variant's own conversion under the second.
void StoreSetting(TDeviceParams17& params, const Setting3& setting, SettingConversion conversion, const Variant& value)
{
    // Each lambda converts first and assigns after, so a conversion that raises leaves the field
    // untouched. The conversion makes no difference to a text field, which takes the value's text
    // either way. A new field type in the variant needs a lambda of its own here, or the call does
    // not compile.
    std::visit(
        Overloaded{
            [&](int P::*field) { params.*field = conversion == ByText ? IntegerByText(value) : value.AsInteger(); },
            [&](bool P::*field) { params.*field = conversion == Plain ? value.AsBool() : SwitchedOn(value.AsText()); },
            [&](std::wstring P::*field) { params.*field = value.AsText(); },
        },
        setting.Field);
}

// Walks the rows once, keeping the current group, and hangs each parameter on it. Captions go
// through GetRes on every call and nothing is cached, so a list made earlier keeps the language it
// was made in.
TParamList1C CreateParamList3()
{
    TParamList1C list;
    // Null until a row opens a page, so the first row must name one. It is set again at every new
    // page or group, because adding to the list can move the groups that are already there.
    TParamList1CGroup* group = nullptr;
    for (const FormRow& row : DescriptionRows())
    {
        if (!row.Page.empty())
        {
            // The new page already has a group, so the group caption of the same row must not add
            // another; hence the else below.
            group = &list.AddPage(GetRes(row.Page));
            // AddPage names the group after the page. The cloud page shows why this is replaced:
            // its first group has a caption different from the page's.
            group->FCaption = GetRes(row.Group);
        }
        else if (!row.Group.empty())
            group = &list.AddGroup(GetRes(row.Group));
        // The reference points into the group's own vector, so the item must be finished before
        // the next Add, which may move it.
        TParamList1CItem& item =
            group->Add(std::wstring(row.Name), GetRes(row.Caption), std::wstring(row.Type), row.Default);
        item.FChoiceList = ChoicesOf(row.Choice);
    }
    return list;
}

// Writes the rows as nested Page, Group and Parameter elements under a Settings root and returns
// the document's text. It follows the same rule as CreateParamList3 for empty captions, but
// creates the group itself, as a new page element starts without one.
std::wstring EquipmentForm()
{
    XmlDocument document(L"Settings");
    // Both outlast one turn of the loop, so rows without captions go on filling the elements
    // opened earlier. The first row must therefore open both.
    XmlElement page, group;
    for (const FormRow& row : EquipmentRows())
    {
        if (!row.Page.empty())
            page = document.Root().AddChild(L"Page").SetAttribute(L"Caption", row.Page);
        // Tested apart from the page, not as an alternative to it: a row that opens a page must
        // also name a group, or its parameter would be added to a group of the page before.
        if (!row.Group.empty())
            group = page.AddChild(L"Group").SetAttribute(L"Caption", row.Group);
        const XmlElement parameter = group.AddChild(L"Parameter")
                                         .SetAttribute(L"Name", row.Name)
                                         .SetAttribute(L"Caption", row.Caption)
                                         .SetAttribute(L"TypeValue", row.Type)
                                         .SetAttribute(L"DefaultValue", row.Default);
        const std::vector<TParam1CChoiceListItem> choices = ChoicesOf(row.Choice);
        // A parameter without choices gets no ChoiceList element at all, not an empty one.
        if (choices.empty())
            continue;
        const XmlElement list = parameter.AddChild(L"ChoiceList");
        // The value goes into an attribute and the caption into the element's text, as in an item
        // with Value "3" and the text COM3.
        for (const TParam1CChoiceListItem& choice : choices)
            list.AddChild(L"Item").SetAttribute(L"Value", choice.FValue).SetText(choice.FName);
    }
    return document.Text();
}

} // namespace tovex

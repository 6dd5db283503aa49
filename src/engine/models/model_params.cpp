#include "engine/models/model_params.h"

#include "foundation/device_family.h"
#include "foundation/register_names.h"
#include "foundation/translation.h"
#include "platform/format.h"
#include "platform/numbers.h"

#include <algorithm>

namespace tovex
{
namespace
{

using enum ModelParam;

constexpr int On = 1;
constexpr int Off = 0;

struct FixedParam
{
    ModelParam Number;
    std::wstring_view Identifier;
    int Default;
    std::wstring_view Text;
};

constexpr FixedParam FixedParams[] = {
    {CapJrnSensor, L"CapJrnSensor", On, Translatable(L"Весовой датчик контрольной ленты")},
    {CapJrnOpticalSensor, L"CapJrnOpticalSensor", On, Translatable(L"Оптический датчик контрольной ленты")},
    {CapJrnLeverSensor, L"CapJrnLeverSensor", On, Translatable(L"Рычаг термоголовки контрольной ленты")},
    {CapRecSensor, L"CapRecSensor", On, Translatable(L"Весовой датчик чековой ленты")},
    {CapRecOpticalSensor, L"CapRecOpticalSensor", On, Translatable(L"Оптический датчик чековой ленты")},
    {CapRecLeverSensor, L"CapRecLeverSensor", On, Translatable(L"Рычаг термоголовки чековой ленты")},
    {CapSlpDocumentHiSensor, L"CapSlpDocumentHiSensor", On, Translatable(L"Верхний датчик подкладного документа")},
    {CapSlpDocumentLoSensor, L"CapSlpDocumentLoSensor", On, Translatable(L"Нижний датчик подкладного документа")},
    {CapCoverSensor, L"CapCoverSensor", On, Translatable(L"Датчик крышки")},
    {CapEKLZOverflowSensor, L"CapEKLZOverflowSensor", On, Translatable(L"Флаг заполнения ЭКЛЗ")},
    {CapTaxCalc, L"CapTaxCalc", On, Translatable(L"Поле \"Начисление налогов\" доступно")},
    {TaxCalcField, L"TaxCalcField", 0, Translatable(L"Номер поля \"Начисление налогов\"")},
    {CapCashDrawerAsPresenter, L"CapCashDrawerAsPresenter", Off,
     Translatable(L"Состояние ДЯ как датчик бумаги в презентере")},
    {CapCashDrawerSensor, L"CapCashDrawerSensor", On, Translatable(L"Датчик денежного ящика")},
    {CapPrsPaperInSensor, L"CapPrsPaperInSensor", On, Translatable(L"Датчик бумаги на входе в презентер")},
    {CapPrsPaperOutSensor, L"CapPrsPaperOutSensor", On, Translatable(L"Датчик бумаги на выходе из презентера")},
    {CapPresenter, L"CapPresenter", On, Translatable(L"Презентер поддерживается")},
    {CapPresenterCommands, L"CapPresenterCommands", On, Translatable(L"Поддержка команд работы с презентером")},
    {CapBillAcceptor, L"CapBillAcceptor", On, Translatable(L"Купюроприемник поддерживается")},
    {CapSlip, L"CapSlip", On, Translatable(L"Подкладной документ поддерживается")},
    {CapNonfiscalDocument, L"CapNonfiscalDocument", On, Translatable(L"Поддержка команд нефискального документа")},
    {CapJournal, L"CapJournal", On, Translatable(L"Контрольная лента поддерживается")},
    {CapTaxKeyboard, L"CapTaxKeyboard", Off, Translatable(L"Клавиатура НИ поддерживается")},
    {Font1Width, L"Font1Width", 0, Translatable(L"Ширина печати шрифтом 1")},
    {Font2Width, L"Font2Width", 0, Translatable(L"Ширина печати шрифтом 2")},
    {SwapLineBytes, L"SwapLineBytes", Off, Translatable(L"Переворачивать байты при печати линии")},
    {FirstDrawLine, L"FirstDrawLine", 1, Translatable(L"Номер первой печатаемой линии")},
    {CapBrunvel, L"CapBrunvel", Off, Translatable(L"Поддержка протокола Брунвель")},
    {InnDigitCount, L"InnDigitCount", 12, Translatable(L"Количество цифр в ИНН")},
    {RnmDigitCount, L"RnmDigitCount", 10, Translatable(L"Количество цифр в РНМ")},
    {CapEJournal, L"CapEJournal", On, Translatable(L"ЭКЛЗ поддерживается")},
    {CapCutterPresent, L"CapCutterPresent", On, Translatable(L"Отрезчик поддерживается")},
    {DefaultTaxPassword, L"DefaultTaxPassword", 0, Translatable(L"Пароль НИ по умолчанию")},
    {DefaultSysPassword, L"DefaultSysPassword", FactoryAdminPassword,
     Translatable(L"Пароль сис. администратора по умолч.")},
    {LongRnmDigitCount, L"LongRnmDigitCount", 14, Translatable(L"Количество цифр в длинном РНМ")},
    {LongSerialDigitCount, L"LongSerialDigitCount", 0, Translatable(L"Количество цифр в длинном заводском номере")},
    {CapTaxPasswordLock, L"CapTaxPasswordLock", On,
     Translatable(L"ФР блокируется по неверному паролю налогового инспектора")},
    {CapInnLeadingZeros, L"CapInnLeadingZeros", On, Translatable(L"Ведущие нули в ИНН")},
    {CapRnmLeadingZeros, L"CapRnmLeadingZeros", On, Translatable(L"Ведущие нули в РНМ")},
    {BluetoothTableNumber, L"BluetoothTableNumber", 0, Translatable(L"Номер таблицы настроек Bluetooth")},
    {CapAltProtocol, L"CapAltProtocol", Off, Translatable(L"Поддержка протокола ККТ 2.0")},
    {CapWrapNonFiscalString, L"CapWrapNonFiscalString", Off, Translatable(L"Перенос нефискальных строк")},
    {CapWrapWithFontNonFiscapString, L"CapWrapWithFontNonFiscapString", Off,
     Translatable(L"Перенос нефискальных строк номером шрифта")},
    {CapWrapFiscalString, L"CapWrapFiscalString", Off, Translatable(L"Перенос фискальных строк")},
    {CapWrapWithFontFiscalString, L"CapWrapWithFontFiscalString", Off,
     Translatable(L"Перенос фискальных строк номером шрифта")},
    {CapChiefCashier, L"CapChiefCashier", Off, Translatable(L"Права \"СТАРШИЙ КАССИР\"")},
    {CapLastPrintResult, L"CapLastPrintResult", Off, Translatable(L"Поле \"результат последней печати\"")},
    {CapLoadBlockGraphics, L"CapLoadBlockGraphics", Off, Translatable(L"Блочная загрузка графики в команде C4h")},
    {CapErrorDescription, L"CapErrorDescription", Off, Translatable(L"Запрос описания ошибки")},
    {MaxCmdLength, L"MaxCmdLength", 255, Translatable(L"Максимальная длина команды")},
    {CapPrintFlagsGraphics, L"CapPrintFlagsGraphics", Off,
     Translatable(L"Поддержка флагов печати в командах С3h и C5h")},
    {MaxLineWidth, L"MaxLineWidth", 40, Translatable(L"Максимальная ширина печати графической линии в байтах")},
    {CapRecSensorVert, L"CapRecSensorVert", Off, Translatable(L"Датчик чековой ленты (вертикальный)")},
    {CapSKNO, L"CapSKNO", Off, Translatable(L"Поддержка СКНО")},
    {CapDrawScale, L"CapDrawScale", Off, Translatable(L"Поддержка печати графики с масштабированием")},
    {Cap2DBarcode, L"Cap2DBarcode", Off, Translatable(L"Поддержка печати 2D штрихкода")},
    {CapEJ5, L"CapEJ5", Off, Translatable(L"Поддержка ЭКЛЗ5")},
    {CapGraphics512, L"CapGraphics512", Off, Translatable(L"Поддержка графики 512")},
    {MaxLineWidth512, L"MaxLineWidth512", 64, Translatable(L"Ширина графической линии в буфере графики-512")},
    {MaxLineCount512, L"MaxLineCount512", 600, Translatable(L"Количество линий в буфере графики-512")},
    {HeaderTableNumber, L"HeaderTableNumber", 4, Translatable(L"Таблица заголовка чека")},
    {TrailerTableNumber, L"TrailerTableNumber", 4, Translatable(L"Таблица подвала чека")},
    {HeaderStartRow, L"HeaderStartRow", 1, Translatable(L"Начальный ряд заголовка чека")},
    {TrailerStartRow, L"TrailerStartRow", 1, Translatable(L"Начальный ряд подвала чека")},
    {NumHeaderLines, L"NumHeaderLines", 4, Translatable(L"Количество строк заголовка чека")},
    {NumTrailerLines, L"NumTrailerLines", 0, Translatable(L"Количество строк подвала чека")},
    {CapFN, L"CapFN", Off, Translatable(L"Поддержка фискального накопителя")},
    {FSTableNumber, L"FSTableNumber", 18, Translatable(L"Номер таблицы FiscalStorage")},
    {OFDTableNumber, L"OFDTableNumber", 19, Translatable(L"Номер таблицы параметров ОФД")},
    {CapEoD, L"CapEoD", Off, Translatable(L"Поддержка EoD")},
    {EmbeddedTableNumber, L"EmbeddedTableNumber", 24, Translatable(L"Номер таблицы встраиваемой техники")},
    {FFDVersionTableNumber, L"FFDVersionTableNumber", 17, Translatable(L"Номер таблицы с версией ФФД")},
    {FFDVersionFieldNumber, L"FFDVersionFieldNumber", 17, Translatable(L"Номер поля с версией ФФД")},
    {CapTagAutoPrint, L"CapTagAutoPrint", Off, Translatable(L"Поддержка автопечати тегов")},
    {Cap2DBarcodeFooter, L"Cap2DBarcodeFooter", Off, Translatable(L"Поддержка 2D штрихкодов в футере")},
    {CapFN11, L"CapFN11", Off, Translatable(L"Поддержка ФН 1.1")},
    {CapCorrectionAsRec, L"CapCorrectionAsRec", Off, Translatable(L"Поддержка чеков коррекции как обычных чеков")},
    {CapExtendedErrorCode, L"CapExtendedErrorCode", Off,
     Translatable(
         L"Поддержка в команде 6BH отсутствия параметров или передачи четырехбайтного расширенного кода ошибки")},
    {CapFDExtendedAnswer, L"CapFDExtendedAnswer", Off,
     Translatable(L"Поддержка расширенных ответов на команды формирования ФД")},
    {CapAuthorization, L"CapAuthorization", Off, Translatable(L"Требуется авторизация на команды формирования ФД")},
    {CapSupportNDS, L"CapSupportNDS", Off, Translatable(L"Поддержка НДС для УСН")},
    {CapSupportFFD2025, L"CapSupportFFD2025", Off, Translatable(L"Поддержка изменений ФФД от 26.03.2025")},
    {CapBuildForDev, L"CapBuildForDev", Off, Translatable(L"Сборка для разработчиков")},
    {TSPIOTSupported, L"TSPIOTSupported", Off, Translatable(L"Поддержка НДС 22%")},
};
static_assert(std::ranges::is_sorted(FixedParams, {}, &FixedParam::Number));

struct RegisterRange
{
    ModelParam Kind;
    int First;
    int Count;
    std::wstring_view Prefix;
    std::wstring_view Text;

    bool Holds(std::int64_t number) const { return number >= First && number < First + Count; }
    std::int64_t NumberOf(ModelParam id) const { return std::int64_t{static_cast<int>(id)} - static_cast<int>(Kind); }
};

constexpr RegisterRange RegisterRanges[] = {
    {OperRegNumber, 0, 256, L"OperRegNumber", Translatable(L"Операционный регистр")},
    {CashRegNumber, 0, 256, L"CashRegNumber", Translatable(L"Денежный регистр")},
    {CashRegNumberEx, 4096, 427, L"CashRegNumberEx", Translatable(L"Денежный регистр")},
};

const FixedParam* FindFixed(ModelParam id)
{
    const auto* row = std::ranges::lower_bound(FixedParams, id, {}, &FixedParam::Number);
    return row != std::end(FixedParams) && row->Number == id ? row : nullptr;
}

const RegisterRange* FindRange(ModelParam id)
{
    for (const RegisterRange& range : RegisterRanges)
        if (range.Holds(range.NumberOf(id)))
            return &range;
    return nullptr;
}

} // namespace

ModelParam RegisterParam(ModelParam kind, int registerNumber)
{
    // The register's number comes from the host, so the sum must be free to wrap.
    return static_cast<ModelParam>(static_cast<unsigned>(kind) + static_cast<unsigned>(registerNumber));
}

bool HasTwoWordings(ModelParam id)
{
    const RegisterRange* range = FindRange(id);
    return range && range->Kind != CashRegNumberEx;
}

int ModelParamTotal()
{
    int total = std::ssize(FixedParams);
    for (const RegisterRange& range : RegisterRanges)
        total += range.Count;
    return total;
}

ModelParam ModelParamAt(int index)
{
    if (index < 0 || index >= ModelParamTotal())
        throw Exception(Format(L"List index out of bounds (%d)", index));
    if (index < std::ssize(FixedParams))
        return FixedParams[index].Number;

    int position = index - std::ssize(FixedParams);
    const RegisterRange* range = RegisterRanges;
    for (; position >= range->Count; ++range)
        position -= range->Count;
    return RegisterParam(range->Kind, range->First + position);
}

std::optional<ModelParam> FindModelParam(std::wstring_view name)
{
    const auto* row = std::ranges::find(FixedParams, name, &FixedParam::Identifier);
    if (row != std::end(FixedParams))
        return row->Number;

    for (const RegisterRange& range : RegisterRanges)
    {
        if (!name.starts_with(range.Prefix))
            continue;
        const std::wstring_view digits = name.substr(range.Prefix.size());
        const auto number = TryStrToInt(digits);
        if (number && range.Holds(*number) && IntToStr(*number) == digits)
            return RegisterParam(range.Kind, *number);
    }
    return std::nullopt;
}

std::optional<std::wstring> ModelParamText(ModelParam id)
{
    if (const FixedParam* row = FindFixed(id))
        return GetRes(row->Text);
    if (const RegisterRange* range = FindRange(id))
        return Format(L"%s %d", GetRes(range->Text), range->NumberOf(id));
    return std::nullopt;
}

std::optional<std::wstring> ModelParamDefault(ModelParam id, RegisterWording wording)
{
    if (const FixedParam* row = FindFixed(id))
        return IntToStr(row->Default);

    const RegisterRange* range = FindRange(id);
    if (!range)
        return std::nullopt;
    const int number = static_cast<int>(range->NumberOf(id));
    const bool storageWording = wording == RegisterWording::FiscalStorage || !HasTwoWordings(id);
    return range->Kind == OperRegNumber ? GetOperRegisterName(number, storageWording)
                                        : GetCashRegisterName(number, storageWording);
}

} // namespace tovex

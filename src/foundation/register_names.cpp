#include "foundation/register_names.h"

#include "foundation/code_text.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace tovex
{
namespace
{

// A list through which a block of registers runs: words, or else numbers. They fill the placeholder of the block's
// pattern, which a translation may put anywhere.
struct Axis
{
    std::wstring_view Placeholder;
    std::span<const std::wstring_view> Words;
    int FirstNumber = 0;
    int LastNumber = 0;

    constexpr int Size() const { return Words.empty() ? LastNumber - FirstNumber + 1 : static_cast<int>(Words.size()); }

    std::wstring Fill(std::wstring_view pattern, int index) const
    {
        return ReplaceAll(pattern, Placeholder, Words.empty() ? IntToStr(FirstNumber + index) : GetRes(Words[index]));
    }
};

// The inner axis changes with each register, the outer one with each group.
struct Block
{
    int First;
    std::wstring_view Pattern;
    Axis Inner;
    Axis Outer;
};

// Registers that count for the shift what earlier ones count for the receipt, or for the fiscal storage's whole life.
struct ShiftRange
{
    int First;
    int Last;
    int Source;
};

// A single name holds over its block.
struct RegisterSet
{
    std::span<const CodeText> Singles;
    std::span<const CodeText> FiscalStorageSingles;
    std::span<const Block> Blocks;
    std::span<const ShiftRange> ShiftRanges;
};

constexpr Axis Numbers(int first, int last)
{
    return {L"{n}", {}, first, last};
}

constexpr std::wstring_view Unused = Translatable(L"Не используется");

constexpr std::wstring_view KindWords[] = {
    Translatable(L"продаж"),
    Translatable(L"покупок"),
    Translatable(L"возврата продаж"),
    Translatable(L"возврата покупок"),
};

constexpr std::wstring_view SignWords[] = {
    Translatable(L"приход"),
    Translatable(L"расход"),
    Translatable(L"возврат прихода"),
    Translatable(L"возврат расхода"),
};

constexpr std::wstring_view TotalsSignWords[] = {
    Translatable(L"приход"),
    Translatable(L"возврат прихода"),
    Translatable(L"расход"),
    Translatable(L"возврат расхода"),
};

constexpr std::wstring_view UnsentSignWords[] = {
    Translatable(L"Приход"),
    Translatable(L"Возврат прихода"),
    Translatable(L"Расход"),
    Translatable(L"Возврат расхода"),
};

constexpr std::wstring_view CorrectionWords[] = {
    Translatable(L"прихода"),
    Translatable(L"расхода"),
    Translatable(L"возврата прихода"),
    Translatable(L"возврата расхода"),
};

constexpr std::wstring_view TaxLetters[] = {
    Translatable(L"А"),
    Translatable(L"Б"),
    Translatable(L"В"),
    Translatable(L"Г"),
};

constexpr std::wstring_view FractionRates[] = {L"22/122", L"10/110"};
constexpr std::wstring_view ReducedRates[] = {L"5%", L"7%", L"5/105", L"7/107"};
constexpr std::wstring_view Rates20[] = {L"20%", L"20/120"};

constexpr std::wstring_view TotalsLines[] = {
    Translatable(L"Кол-во операций с признаком расчета «{sign}»"),
    Translatable(L"Итоговая сумма расчета, указанного в чеке (БСО) ({sign})"),
    Translatable(L"Итоговая сумма по чекам (БСО) наличными ({sign})"),
    Translatable(L"Итоговая сумма по чекам (БСО) электронными ({sign})"),
    Translatable(L"Итоговая сумма по чеку (БСО) предоплатой (зачетом аванса) ({sign})"),
    Translatable(L"Итоговая сумма по чеку (БСО) постоплатой (в кредит) ({sign})"),
    Translatable(L"Итоговая сумма по чеку (БСО) встречным предоставлением ({sign})"),
    Translatable(L"Итоговая сумма НДС чека по ставке 20% ({sign})"),
    Translatable(L"Итоговая сумма НДС чека по ставке 10% ({sign})"),
    Translatable(L"Итоговая сумма расчета по чеку с НДС по ставке 0% ({sign})"),
    Translatable(L"Итоговая сумма расчета по чеку без НДС ({sign})"),
    Translatable(L"Итоговая сумма НДС чека по расч. ставке 20/120 ({sign})"),
    Translatable(L"Итоговая сумма НДС чека по расч. ставке 10/110 ({sign})"),
};

constexpr std::wstring_view CorrectionTotalsLines[] = {
    Translatable(L"Кол-во чеков коррекций с признаком расчета «{sign}»"),
    Translatable(L"Итоговая сумма по чекам коррекции с признаком расчета «{sign}»"),
};

constexpr std::wstring_view UnsentLines[] = {
    Translatable(L"Кол-во чеков и чеков коррекции с признаком расчета «{sign}»"),
    Translatable(L"Итоговая сумма по чекам и чекам коррекции с признаком расчета «{sign}»"),
};

constexpr Axis Kinds{L"{kind}", KindWords};
constexpr Axis Signs{L"{sign}", SignWords};
constexpr Axis TotalsSigns{L"{sign}", TotalsSignWords};
constexpr Axis Corrections{L"{sign}", CorrectionWords};

constexpr std::wstring_view Payments = Translatable(L"Накопление оплат {kind} видом оплаты {n} {period}");
constexpr std::wstring_view TaxTurnover = Translatable(L"Оборот по налогу {tax} с {kind} {period}");
constexpr std::wstring_view TaxSum = Translatable(L"Накопления по налогу {tax} с {kind} {period}");
constexpr std::wstring_view VatTurnover = Translatable(L"Оборот по налогу НДС {tax} {period} ({sign})");
constexpr std::wstring_view VatSum = Translatable(L"Накопления по налогу НДС {tax} {period} ({sign})");

constexpr Block CashBlocks[] = {
    {0, Translatable(L"Накопление {kind} в {n} отдел {period}"), Kinds, Numbers(1, 16)},
    {64, Translatable(L"Накопление скидок с {kind} {period}"), Kinds},
    {68, Translatable(L"Накопление надбавок на {kind} {period}"), Kinds},
    {72, Translatable(L"Накопление оплат {kind} наличными {period}"), Kinds},
    {76, Payments, Kinds, Numbers(2, 4)},
    {88, TaxTurnover, Kinds, {L"{tax}", TaxLetters}},
    {104, TaxSum, Kinds, {L"{tax}", TaxLetters}},
    {4096, Payments, Kinds, Numbers(5, 16)},
    {4192, TaxTurnover, Kinds, {L"{tax}", FractionRates}},
    {4200, TaxSum, Kinds, {L"{tax}", FractionRates}},
    {4224, Translatable(L"Сумма чеков коррекции {sign}"), Corrections},
    {4230, L"{totals}: {line}", {L"{line}", TotalsLines}, TotalsSigns},
    {4283, L"{totals}: {line}", {L"{line}", CorrectionTotalsLines}, TotalsSigns},
    {4355, Translatable(L"Непереданные чеки ФН: {line}"), {L"{line}", UnsentLines}, {L"{sign}", UnsentSignWords}},
    {4363, Translatable(L"Накопление по чекам коррекции {sign} в смене по типу оплаты {n}"), Numbers(1, 16),
     Corrections},
    {4427, VatTurnover, Signs, {L"{tax}", ReducedRates}},
    {4443, VatSum, Signs, {L"{tax}", ReducedRates}},
    {4491, VatTurnover, Signs, {L"{tax}", Rates20}},
    {4499, VatSum, Signs, {L"{tax}", Rates20}},
};

constexpr ShiftRange CashShiftRanges[] = {
    {121, 240, 0}, {4144, 4191, 4096}, {4208, 4223, 4192}, {4291, 4353, 4228}, {4459, 4490, 4427}, {4507, 4522, 4491},
};

// Hosts show and store these names, so their slips stay.
constexpr CodeText CashSingles[] = {
    {68, Translatable(L"Накопление надбавок на продажи {period}")},
    {120, Translatable(L"Наличность в кассе на момент закрытия чека")},
    {241, Translatable(L"Накопление наличности в кассе")},
    {242, Translatable(L"Накопление внесений за смену")},
    {243, Translatable(L"Накопление выплат за смену")},
    {244, Translatable(L"Необнуляемая сумма до фискализации")},
    {245, Translatable(L"Сумма продаж в смене из ЭКЛЗ")},
    {246, Translatable(L"Сумма покупок в смене из ЭКЛЗ ")},
    {247, Translatable(L"Сумма возвратов продаж в смене из ЭКЛЗ")},
    {248, Translatable(L"Сумма возвратов покупок в смене из ЭКЛЗ")},
    {249, Translatable(L"Сумма аннулированных продаж в смене")},
    {250, Translatable(L"Сумма аннулированных покупок в смене")},
    {251, Translatable(L"Сумма аннулированных возвратов продаж в смене")},
    {252, Translatable(L"Сумма аннулированных возвратов покупок в смене")},
    {255, Translatable(L"Накопления по аннулированиям в смене")},
    {4228, Translatable(L"{totals}: кол-во смен")},
    {4229, Translatable(L"{totals}: Кол-во операций")},
    {4282, Translatable(L"{totals}: Кол-во чеков коррекций со всеми признаками расчётов")},
    {4291, Translatable(L"Итоги смены ФН: номер смены")},
    {4332, Translatable(L"Итоги смены ФН: Кол-во операций признака расчета возврат расхода")},
    {4354,
     Translatable(L"Непереданные чеки ФН: Кол-во непереданных чеков и чеков коррекции со всеми признаками расчётов")},
    {4522, Translatable(L"Накопления по налогу НДС 20/120 в чсмене еке (возврат расхода)")},
};

constexpr CodeText CashFiscalStorageSingles[] = {
    {244, Unused}, {245, Unused}, {246, Unused}, {247, Unused},
    {248, Unused}, {253, Unused}, {254, Unused}, {255, Unused},
};

constexpr Block OperationBlocks[] = {
    {0, Translatable(L"Количество {kind} в {n} отдел {period}"), Kinds, Numbers(1, 16)},
    {64, Translatable(L"Количество скидок с {kind} {period}"), Kinds},
    {68, Translatable(L"Количество надбавок на {kind} {period}"), Kinds},
};

constexpr ShiftRange OperationShiftRanges[] = {{72, 139, 0}};

constexpr CodeText OperationSingles[] = {
    {68, Translatable(L"Количество надбавок на продажи в чеке")},
    {140, Translatable(L"Количество надбавок на продажи в смене")},
    {141, Translatable(L"Количество надбавок на покупки в смене")},
    {142, Translatable(L"Количество надбавок на возвраты продаж в смене")},
    {143, Translatable(L"Количество надбавок на возвраты покупок в смене")},
    {144, Translatable(L"Количество чеков продаж в смене")},
    {145, Translatable(L"Количество чеков покупок в смене")},
    {146, Translatable(L"Количество чеков возврата продаж в смене")},
    {147, Translatable(L"Количество чеков возврата покупок в смене")},
    {148, Translatable(L"Номер чека продаж")},
    {149, Translatable(L"Номер чека покупок")},
    {150, Translatable(L"Номер чека возврата продаж")},
    {151, Translatable(L"Номер чека возврата покупок")},
    {152, Translatable(L"Сквозной номер документа")},
    {153, Translatable(L"Количество внесений денежных сумм за смену")},
    {154, Translatable(L"Количество выплат денежных сумм за смену")},
    {155, Translatable(L"Номер внесения денежных сумм")},
    {156, Translatable(L"Номер выплаты денежных сумм")},
    {157, Translatable(L"Количество отмененных документов за смену")},
    {158, Translatable(L"Номер сменного отчета без гашения")},
    {159, Translatable(L"Номер сменного отчета с гашением до фискализации")},
    {160, Translatable(L"Номер общего гашения")},
    {161, Translatable(L"Номер полного фискального отчета")},
    {162, Translatable(L"Номер сокращенного фискального отчета")},
    {163, Translatable(L"Номер тестового прогона")},
    {164, Translatable(L"Номер снятия показаний операционных регистров")},
    {165, Translatable(L"Номер отчетов по секциям")},
    {166, Translatable(L"Количество аннулирований")},
    {167, Translatable(L"Количество запусков теста самодиагностики")},
    {168, Translatable(L"Количество активизаций ЭКЛЗ")},
    {169, Translatable(L"Количество отчетов по итогам активизации ЭКЛЗ")},
    {170, Translatable(L"Количество отчетов по  номеру КПК  из ЭКЛЗ")},
    {171, Translatable(L"Количество отчетов по контрольной ленте из ЭКЛЗ")},
    {172, Translatable(L"Количество отчетов по  датам из ЭКЛЗ")},
    {173, Translatable(L"Количество отчетов по  сменам из ЭКЛЗ")},
    {174, Translatable(L"Количество отчетов по  итогам смен из ЭКЛЗ")},
    {175, Translatable(L"Количество отчетов по  датам в отделе из ЭКЛЗ")},
    {176, Translatable(L"Количество отчетов по  сменам в отделе из ЭКЛЗ")},
    {177, Translatable(L"Количество закрытий архивов ЭКЛЗ")},
    {178, Translatable(L"Номер отчета по налогам")},
    {179, Translatable(L"Количество аннулированных чеков продаж")},
    {180, Translatable(L"Количество аннулированных чеков покупок")},
    {181, Translatable(L"Количество аннулированных чеков возврата продаж")},
    {182, Translatable(L"Количество аннулированных чеков возврата покупок")},
    {183, Translatable(L"Количество нефискальных документов в день")},
    {184, Translatable(L"Количество нефискальных документов")},
    {185, Translatable(L"Сквозной номер документа")},
    {186, Translatable(L"Сквозной номер документа (старшее слово)")},
    {187, Translatable(L"Количество стационарных проверок ПО ФП")},
    {188, Translatable(L"Номер отчетов по кассирам")},
    {189, Translatable(L"Номер отчетов почасовых")},
    {190, Translatable(L"Номер отчетов по товарам")},
    {193, Translatable(L"Количество нефискальных документов за смену")},
    {194, Translatable(L"Количество нефискальных документов")},
    {195, Translatable(L"Номер первого платежного документа в суточном (сменном) отчёте")},
    {196, Translatable(L"Номер первого платежного документа в суточном (сменном) отчёте (старшее слово)")},
    {197, Translatable(L"Количество аннулирований за смену")},
    {198, Translatable(L"Количество аннулирований за смену (старшее слово)")},
    {255, Translatable(L"Накопления по аннулированиям в смене")},
};

constexpr CodeText OperationFiscalStorageSingles[] = {
    {184, Translatable(L"Количество отчетов в буфере отчетов")},
    {185, Translatable(L"Сквозной номер документа (младшее слово)")},
    {188, Unused},
    {189, Unused},
    {190, Unused},
    {191, Unused},
    {192, Unused},
    {193, Unused},
    {194, Unused},
    {195, Unused},
    {196, Translatable(L"Количество шагов мотора (младшее слово)")},
    {197, Translatable(L"Количество шагов мотора (старшее слово)")},
    {198, Translatable(L"Количество отрезов (младшее слово)")},
    {199, Translatable(L"Количество отрезов (старшее слово)")},
    {200, Translatable(L"Общее количество чеков коррекции прихода")},
    {201, Translatable(L"Общее количество чеков коррекции расхода")},
    {202, Translatable(L"Количество чеков коррекции прихода за смену")},
    {203, Translatable(L"Количество чеков коррекции расхода за смену")},
    {255, Unused},
};

constexpr RegisterSet CashRegisters{CashSingles, CashFiscalStorageSingles, CashBlocks, CashShiftRanges};
constexpr RegisterSet OperationRegisters{OperationSingles, OperationFiscalStorageSingles, OperationBlocks,
                                         OperationShiftRanges};

// The name with its period still open.
std::wstring NamePattern(const RegisterSet& set, int number)
{
    if (const std::wstring_view single = FindText(set.Singles, number); !single.empty())
        return GetRes(single);
    for (const auto& [first, pattern, inner, outer] : set.Blocks)
    {
        if (number < first || number >= first + inner.Size() * outer.Size())
            continue;
        const int index = number - first;
        return outer.Fill(inner.Fill(GetRes(pattern), index % inner.Size()), index / inner.Size());
    }
    return GetRes(L"Описание недоступно");
}

std::wstring WithPeriod(std::wstring_view pattern, bool forShift)
{
    const std::wstring name = ReplaceAll(pattern, L"{period}", forShift ? GetRes(L"в смене") : GetRes(L"в чеке"));
    return ReplaceAll(name, L"{totals}", forShift ? GetRes(L"Итоги смены ФН") : GetRes(L"Итоги ФН"));
}

std::wstring RegisterName(const RegisterSet& set, int number, bool hasFiscalStorage)
{
    if (const std::wstring_view name = FindText(set.FiscalStorageSingles, number); hasFiscalStorage && !name.empty())
        return GetRes(name);
    for (const auto& [first, last, source] : set.ShiftRanges)
    {
        if (number >= first && number <= last && FindText(set.Singles, number).empty())
            return WithPeriod(NamePattern(set, source + number - first), true);
    }
    return WithPeriod(NamePattern(set, number), false);
}

} // namespace

std::wstring GetCashRegisterName(int number, bool hasFiscalStorage)
{
    return RegisterName(CashRegisters, number, hasFiscalStorage);
}

std::wstring GetOperRegisterName(int number, bool hasFiscalStorage)
{
    return RegisterName(OperationRegisters, number, hasFiscalStorage);
}

} // namespace tovex

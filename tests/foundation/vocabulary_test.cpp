#include "foundation/device_texts.h"

#include "foundation/commands.h"
#include "foundation/device_family.h"
#include "foundation/register_names.h"
#include "platform/text.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

TEST(DeviceErrors, TheFiscalStorageLayerHoldsOverTheGeneralOne)
{
    const wchar_t* const unknown = L"Неизвестный код ошибки";
    const std::tuple<int, const wchar_t*, const wchar_t*> cases[] = {
        {0x03, L"Отсутствует ФП 2", L"Отказ ФН"},
        {0x0C, unknown, L"Дублирование данных"},
        {0x4F, L"Неверный пароль", L"Неверный пароль"},
        {0x77, L"Ошибка принтера: нет сигнала с датчиков", unknown},
        {0x14F, unknown, unknown},
        {-1, unknown, unknown},
    };
    for (const auto& [code, general, fiscalStorage] : cases)
    {
        EXPECT_EQ(TPrinterError::GetDescription(code, false), general);
        EXPECT_EQ(TPrinterError::GetDescription(code, true), fiscalStorage);
    }
}

TEST(Commands, SubCodesGoOnTheWireButOnlyExtendedOnesMakeAnIdentity)
{
    const std::tuple<Cmd, Bytes, int> cases[] = {
        {Cmd::CashIncome, {0x50}, 0x50},
        {Cmd::FNCloseCheckEx, {0xFF, 0x45}, 0xFF45},
        {Cmd::WriteAuthKey, {0xFE, 0xE9}, 0xFE},
    };
    for (auto [command, data, identity] : cases)
    {
        EXPECT_EQ(CommandBytes(command), data);
        EXPECT_EQ(CodeOf(CommandIdentity(command)), identity);
        data.push_back(30);
        EXPECT_EQ(CommandOf(data), command);
    }
    EXPECT_EQ(CommandOf({}), Cmd{});
    EXPECT_EQ(CommandOf(Bytes{0xFE}), Cmd::Service);
}

TEST(Commands, AnUnknownCodeHasNoNameAndTheUsualTimeOut)
{
    const std::tuple<std::uint16_t, const wchar_t*, int> cases[] = {
        {0x01, L"Запрос дампа", 30'000},
        {0xFF01, L"Запрос статуса ФН", 30'000},
        {0x16, L"Технологическое обнуление", 60'000},
        {0xFF61, L"Проверка  маркированного товара", 40'000},
        {0x00, L"", 30'000},
        {0x6A, L"", 30'000},
        {0xFFFF, L"", 30'000},
    };
    for (const auto& [code, name, timeout] : cases)
    {
        EXPECT_EQ(GetCommandName(Cmd{code}), name);
        EXPECT_EQ(GetCommandTimeout(Cmd{code}), timeout);
    }
}

TEST(DeviceStates, TheTopBitOfAModeMarksACorrectionReceipt)
{
    EXPECT_EQ(GetECRModeDescription(0x88), L"Открытый документ: продажа. (Чек коррекции)");
    EXPECT_EQ(GetECRModeDescription(0x108), L"Открытый документ: продажа");
    EXPECT_EQ(GetECRModeDescription(0x80), L"Неизвестный режим: 128. (Чек коррекции)");
}

TEST(DeviceStates, TheBillAcceptorsDetailByteDependsOnItsState)
{
    const std::tuple<int, int, const wchar_t*> cases[] = {
        {0x14, 0x60, L"Ожидание купюры"},
        {0x1B, 5, L"Устройство занято. Освобождение через: 500 мс"},
        {0x1C, 0x6C, L"Купюра не принята. Причина: Ошибка длины"},
        {0x1C, 0x6B, L"Купюра не принята. Причина: Неизвестная причина"},
        {0x47, 0x5F, L"Ошибка датчика ёмкости"},
        {0x47, 0x57, L"Неизвестное значение Poll2"},
        {0x82, 3, L"Купюра возвращена. Тип купюры: 3"},
        {0x16, 0, L"Неизвестное значение Poll1"},
    };
    for (const auto& [state, detail, text] : cases)
        EXPECT_EQ(PollToDescription(state, detail), text);
}

TEST(DeviceFamily, FollowsTheTypeAnswer)
{
    EXPECT_EQ(MetricsToModel(0, 0, 0, 1, 3), 1);
    EXPECT_EQ(MetricsToModel(0, 0, 0, 1, 4), 2);
    EXPECT_EQ(MetricsToModel(0, 0, 0, 2, 4), 1);
    EXPECT_EQ(MetricsToModel(0, 5, 0, 1, 4), 16);
    EXPECT_EQ(ModelToDataSize(MetricsToModel(252, 0, 0, 1, 4)), 32);
    EXPECT_EQ(MetricsToModel(13, 0, 0, 1, 4), dmUnknown);
    EXPECT_EQ(MetricsToModel(4, 0, 1, 1, 4), dmUnknown);
    EXPECT_EQ(ModelToDataSize(dmUnknown), 40);
    EXPECT_TRUE(IsModelType2(46));
    EXPECT_FALSE(IsModelType2(37));
}

constexpr const wchar_t* NoName = L"Описание недоступно";

TEST(RegisterNames, BlocksEndWhereTheyShouldAndExceptionsHoldOverThem)
{
    const std::pair<int, const wchar_t*> cash[] = {
        {60, L"Накопление продаж в 16 отдел в чеке"},
        {69, L"Накопление надбавок на покупок в чеке"},
        {87, L"Накопление оплат возврата покупок видом оплаты 4 в чеке"},
        {189, L"Накопление надбавок на продажи в смене"},
        {240, L"Накопления по налогу Г с возврата покупок в смене"},
        {4191, L"Накопление оплат возврата покупок видом оплаты 16 в смене"},
        {4212, L"Оборот по налогу 10/110 с продаж в смене"},
        {4227, L"Сумма чеков коррекции возврата расхода"},
        {4255, L"Итоги ФН: Итоговая сумма НДС чека по расч. ставке 10/110 (возврат прихода)"},
        {4269, L"Итоги ФН: Кол-во операций с признаком расчета «возврат расхода»"},
        {4291, L"Итоги смены ФН: номер смены"},
        {4292, L"Итоги смены ФН: Кол-во операций"},
        {4332, L"Итоги смены ФН: Кол-во операций признака расчета возврат расхода"},
        {4353, L"Итоги смены ФН: Итоговая сумма по чекам коррекции с признаком расчета «возврат расхода»"},
        {4359, L"Непереданные чеки ФН: Кол-во чеков и чеков коррекции с признаком расчета «Расход»"},
        {4394, L"Накопление по чекам коррекции расхода в смене по типу оплаты 16"},
        {4490, L"Накопления по налогу НДС 7/107 в смене (возврат расхода)"},
        {4508, L"Оборот по налогу НДС 20% в смене (расход)"},
        {4522, L"Накопления по налогу НДС 20/120 в чсмене еке (возврат расхода)"},
    };
    for (const auto& [number, name] : cash)
        EXPECT_EQ(GetCashRegisterName(number, true), name);

    EXPECT_EQ(GetOperRegisterName(135, true), L"Количество возврата покупок в 16 отдел в смене");
    EXPECT_EQ(GetOperRegisterName(139, true), L"Количество скидок с возврата покупок в смене");
    EXPECT_EQ(GetOperRegisterName(141, true), L"Количество надбавок на покупки в смене");
}

TEST(RegisterNames, AFiscalStorageRenamesSomeRegisters)
{
    EXPECT_EQ(GetCashRegisterName(253, false), NoName);
    EXPECT_EQ(GetCashRegisterName(253, true), L"Не используется");
    EXPECT_EQ(GetCashRegisterName(249, true), L"Сумма аннулированных продаж в смене");
    EXPECT_EQ(GetOperRegisterName(185, false), L"Сквозной номер документа");
    EXPECT_EQ(GetOperRegisterName(185, true), L"Сквозной номер документа (младшее слово)");
}

TEST(RegisterNames, EveryRegisterHasAFinishedNameAndNoOtherNumberHasOne)
{
    for (int number = -1; number < 4600; ++number)
    {
        const std::wstring cash = GetCashRegisterName(number, true);
        const std::wstring operation = GetOperRegisterName(number, true);
        EXPECT_EQ(cash != NoName, (number >= 0 && number <= 255) || (number >= 4096 && number <= 4522)) << number;
        EXPECT_EQ(operation != NoName, (number >= 0 && number <= 203) || number == 255) << number;
        EXPECT_FALSE(Contains(cash + operation, L"{")) << number;
    }
}

} // namespace
} // namespace tovex::test

#include "foundation/device_texts.h"

#include "foundation/code_text.h"
#include "platform/format.h"

namespace tovex
{
namespace
{

constexpr int ModeMask = 0x7F;
constexpr int CorrectionReceiptFlag = 0x80;

// The low four bits are the mode, the next three its sub-state.
constexpr CodeText Modes[] = {
    {0x01, Translatable(L"Выдача данных")},
    {0x02, Translatable(L"Открытая смена; 24 часа не кончились")},
    {0x03, Translatable(L"Открытая смена; 24 часа кончились")},
    {0x04, Translatable(L"Закрытая смена")},
    {0x05, Translatable(L"Блокировка по неправильному паролю налогового инспектора")},
    {0x06, Translatable(L"Ожидание подтверждения ввода даты")},
    {0x07, Translatable(L"Разрешение изменения положения десятичной точки")},
    {0x08, Translatable(L"Открытый документ: продажа")},
    {0x09, Translatable(L"Режим разрешения тех. обнуления")},
    {0x0A, Translatable(L"Тестовый прогон")},
    {0x0B, Translatable(L"Печать полного отчета")},
    {0x0C, Translatable(L"Печать отчета ЭКЛЗ")},
    {0x0D, Translatable(L"Открыт ПД продажи")},
    {0x0E, Translatable(L"Ожидание загрузки ПД")},
    {0x0F, Translatable(L"ПД сформирован")},
    {0x18, Translatable(L"Открытый документ: покупка")},
    {0x1D, Translatable(L"Открыт ПД покупки")},
    {0x1E, Translatable(L"Загрузка и позиционирование ПД")},
    {0x28, Translatable(L"Открытый документ: возврат продажи")},
    {0x2D, Translatable(L"Открыт ПД возврата продажи")},
    {0x2E, Translatable(L"Позиционирование ПД")},
    {0x38, Translatable(L"Открытый документ: возврат покупки")},
    {0x3D, Translatable(L"Открыт ПД возврата покупки")},
    {0x3E, Translatable(L"Печать ПД")},
    {0x48, Translatable(L"Открытый документ: нефискальный")},
    {0x4C, Translatable(L"Печать ПД закончена")},
    {0x4E, Translatable(L"Печать закончена")},
    {0x5E, Translatable(L"Выброс ПД")},
    {0x6E, Translatable(L"Ожидание извлечения ПД")},
};

constexpr int AcceptorBusy = 0x1B;
constexpr int BillRejected = 0x1C;
constexpr int AcceptorFailed = 0x47;
constexpr int BusyUnitMilliseconds = 100;

// A placeholder takes the detail byte.
constexpr CodeText AcceptorStates[] = {
    {0x10, Translatable(L"После включения")},
    {0x11, Translatable(L"После включения с купюрой в валидаторе")},
    {0x12, Translatable(L"После включения с купюрой в накопителе")},
    {0x13, Translatable(L"Инициализация")},
    {0x14, Translatable(L"Ожидание купюры")},
    {0x15, Translatable(L"Распознавание купюры")},
    {0x17, Translatable(L"Перемещение купюры в накопитель")},
    {0x18, Translatable(L"Возврат купюры")},
    {0x19, Translatable(L"Модуль отключен")},
    {0x1A, Translatable(L"Купюра удерживается после команды HOLD")},
    {AcceptorBusy, Translatable(L"Устройство занято. Освобождение через: %d мс")},
    {BillRejected, Translatable(L"Купюра не принята. Причина: ")},
    {0x41, Translatable(L"Накопительная кассета заполнена")},
    {0x42, Translatable(L"Накопительной кассеты открыта или отсутствует")},
    {0x43, Translatable(L"Купюра застряла в приемном пути")},
    {0x44, Translatable(L"Купюра застряла в накопительной кассете")},
    {0x45, Translatable(L"Попытка мошенничества")},
    {0x46, Translatable(L"Пауза. Купюра вставлена прежде, чем обработана предыдущая")},
    {0x80, Translatable(L"Купюра во временном хранилище. Тип купюры: %d")},
    {0x81, Translatable(L"Купюра принята в хранилище. Тип купюры: %d")},
    {0x82, Translatable(L"Купюра возвращена. Тип купюры: %d")},
};

constexpr CodeText RejectionReasons[] = {
    {0x60, Translatable(L"Ошибка вставки")},
    {0x61, Translatable(L"Ошибка ферромагнетика")},
    {0x62, Translatable(L"Купюра осталась в головке")},
    {0x63, Translatable(L"Ошибка компенсации/множителя")},
    {0x64, Translatable(L"Ошибка транспортировки купюры")},
    {0x65, Translatable(L"Ошибка идентификации купюры")},
    {0x66, Translatable(L"Ошибка верификации купюры")},
    {0x67, Translatable(L"Ошибка оптического датчика")},
    {0x68, Translatable(L"Запрещенный номинал купюры")},
    {0x69, Translatable(L"Ошибка ёмкости")},
    {0x6A, Translatable(L"Ошибка операции")},
    {0x6C, Translatable(L"Ошибка длины")},
};

constexpr CodeText AcceptorFailures[] = {
    {0x50, Translatable(L"Ошибка двигателя накопительной кассеты")},
    {0x51, Translatable(L"Ошибка скорости транспортного двигателя")},
    {0x52, Translatable(L"Ошибка транспортного двигателя")},
    {0x53, Translatable(L"Ошибка выравнивающего двигателя")},
    {0x54, Translatable(L"Ошибочное начальное состояние накопительной кассеты")},
    {0x55, Translatable(L"Ошибка одного из оптических датчиков")},
    {0x56, Translatable(L"Ошибка индукционного датчика")},
    {0x5F, Translatable(L"Ошибка датчика ёмкости")},
};

} // namespace

std::wstring GetECRModeDescription(int mode)
{
    const std::wstring_view pattern = FindText(Modes, mode & ModeMask, Translatable(L"Неизвестный режим: %d"));
    const std::wstring text = Format(GetRes(pattern), mode);
    return mode & CorrectionReceiptFlag ? text + GetRes(L". (Чек коррекции)") : text;
}

std::wstring PollToDescription(int poll1, int poll2)
{
    if (poll1 == AcceptorFailed)
        return GetRes(FindText(AcceptorFailures, poll2, Translatable(L"Неизвестное значение Poll2")));

    const std::wstring state = GetRes(FindText(AcceptorStates, poll1, Translatable(L"Неизвестное значение Poll1")));
    if (poll1 == BillRejected)
        return state + GetRes(FindText(RejectionReasons, poll2, Translatable(L"Неизвестная причина")));
    return Format(state, poll1 == AcceptorBusy ? std::int64_t{poll2} * BusyUnitMilliseconds : poll2);
}

} // namespace tovex

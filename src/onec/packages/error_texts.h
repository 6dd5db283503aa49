// The result codes and fixed texts with which the 1C layer reports its own failures.
#pragma once

#include "foundation/translation.h"

namespace tovex
{

namespace Code1C
{
// An unscoped enum over int, so the codes convert to a plain int result without a cast. The
// namespace keeps them apart from the texts of the same names in Text1C.
enum : int
{
    ReceiptClosed = 2000,
    ReceiptOpened = 2001,
};
} // namespace Code1C

// Pass the translatable ones through GetRes; the others are always shown in Russian.
namespace Text1C
{
// GetRes is given the Russian text itself, as RaiseInvalidParameter does with its phrase, so
// rewording a text here also changes what is looked up. The views point at literals and stay valid
// for the whole run.
inline constexpr std::wstring_view ReceiptClosed = Translatable(L"Чек закрыт - операция невозможна");
inline constexpr std::wstring_view ReceiptOpened = Translatable(L"Чек открыт - операция невозможна");
inline constexpr std::wstring_view NonFiscalReceiptOpened =
    Translatable(L"Открыт нефискальный чек - операция невозможна");
inline constexpr std::wstring_view LockedByTaxPassword =
    Translatable(L"Принтер заблокирован после ввода неправильного пароля налогового инспектора");
inline constexpr std::wstring_view TechnologicalReset =
    Translatable(L"Принтер находится в режиме технологического обнуления");
inline constexpr std::wstring_view DeviceNotConnected = Translatable(L"Устройство с таким ИДУстройства не подключено");
inline constexpr std::wstring_view NoPaper = Translatable(L"Нет бумаги");
inline constexpr std::wstring_view PrintingNotFinished = Translatable(L"Печать предыдущего документа не завершена");
inline constexpr std::wstring_view InvalidLogoSize = Translatable(L"Недопустимое значение размера логотипа");
inline constexpr std::wstring_view LogoNotSupported =
    Translatable(L"Печать логотипа не поддерживается данной моделью оборудования");
inline constexpr std::wstring_view NonFiscalDocument = Translatable(L"Нефискальный документ");

inline constexpr std::wstring_view WrongUserPassword = L"Неверный пароль пользователя";
inline constexpr std::wstring_view WrongAdminPassword = L"Неверный пароль администратора";
// A format string, not a finished message: it has to go through Format with the property name as
// its one argument. With Quantity it reads: Некорректное значение в свойстве "Quantity".
inline constexpr std::wstring_view InvalidPropertyFormat = L"Некорректное значение в свойстве \"%s\"";
inline constexpr std::wstring_view InvalidTaxRate = L"Неверная налоговая ставка";
// This text and the next one report a completed action, not a failure.
inline constexpr std::wstring_view ReceiptCancelled = L"Чек аннулирован";
inline constexpr std::wstring_view LogoLoaded = L"Загрузка выполнена успешно";
} // namespace Text1C

// Raises -9: Некорректное значение параметра "name".
[[noreturn]] void RaiseInvalidParameter(std::wstring_view name);

} // namespace tovex

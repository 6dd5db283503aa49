#include "foundation/driver_error.h"

#include "foundation/code_text.h"
#include "platform/format.h"

namespace tovex
{
namespace
{

// "СOM" begins with a Cyrillic letter, and hosts compare these texts.
constexpr CodeText DriverResults[] = {
    {DriverCode::Success, Translatable(L"Ошибок нет")},
    {DriverCode::NoConnection, Translatable(L"Нет связи")},
    {DriverCode::PortUnavailable, Translatable(L"СOM порт недоступен")},
    {DriverCode::PortBusy, Translatable(L"СOM порт занят другим приложением")},
    {DriverCode::InvalidAnswerLength, Translatable(L"Неверная длина ответа")},
    {DriverCode::NotSupported, Translatable(L"Не поддерживается в данной версии драйвера")},
    {DriverCode::ConnectionFailed, Translatable(L"Ошибка подключения")},
    {DriverCode::ResetFailed, Translatable(L"Не удалось сбросить ККМ")},
    {DriverCode::UnknownTag, Translatable(L"Неизвестный тег")},
    {DriverCode::FileNotFound, Translatable(L"Файл не найден")},
    {DriverCode::DocumentNotFound, Translatable(L"Документ не найден")},
    {DriverCode::TlvTooLong, Translatable(L"Длина данных TLV структуры превышает допустимую")},
    {DriverCode::FirmwareUpdateRunning,
     Translatable(L"Идет обновление прошивки ККТ. Не отключайте питание и не закрывайте приложение")},
    {DriverCode::DfuNotSupported, Translatable(L"Режим DFU не поддерживается моделью")},
    {DriverCode::ClocksDiffer, Translatable(L"Дата и время в ПК и ККТ расходятся более, чем на сутки")},
};

} // namespace

std::wstring ResultText(int driverCode)
{
    return GetRes(FindText(DriverResults, driverCode));
}

std::wstring InvalidPropText(std::wstring_view propertyName)
{
    return Format(GetRes(L"Неверное значение свойства %s."), propertyName);
}

void RaiseError(int code, std::wstring_view message)
{
    throw EDriverError(code, std::wstring(message));
}

void RaiseError(int driverCode)
{
    RaiseError(driverCode, ResultText(driverCode));
}

void InvalidProp(std::wstring_view propertyName)
{
    RaiseError(DriverCode::InvalidProperty, InvalidPropText(propertyName));
}

int ResultCodeOf(const std::exception& error)
{
    const auto* driverError = dynamic_cast<const EDriverError*>(&error);
    return driverError ? driverError->ErrorCode() : DriverCode::Unknown;
}

void RaiseEmptyOptional()
{
    throw Exception(L"Optional value is Empty");
}

} // namespace tovex

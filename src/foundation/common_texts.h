// Texts that several parts of the driver show. Pass them through GetRes.
#pragma once

#include "foundation/translation.h"

namespace tovex
{

inline constexpr std::wstring_view MessageBoxCaption = Translatable(L"Rudovad IVA");
inline constexpr std::wstring_view ServerVersionUnavailable = Translatable(L"недоступна");
inline constexpr std::wstring_view DeviceNamePrefix = Translatable(L"Устройство №");
inline constexpr std::wstring_view ParamsReadErrorPrefix = Translatable(L"Ошибка чтения параметров: ");
inline constexpr std::wstring_view ParamsWriteErrorPrefix = Translatable(L"Ошибка записи параметров: ");

} // namespace tovex

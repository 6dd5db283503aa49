// The one-byte code pages of devices. Their uneven places are what the devices have, and must stay.
#pragma once

#include "platform/bytes.h"

#include <string>
#include <string_view>

namespace tovex
{

// The values of the CodePage setting. Any other value acts as Default.
enum class DeviceCodePage
{
    Default = 0, // the system's
    Russian = 1,
    ArmenianUnicode = 2,
    ArmenianAnsi = 3,
    KazakhUnicode = 4,
    TurkmenUnicode = 5,
};

// Straight between text and the device's bytes. Only the Russian page stops at a zero.
Bytes EncodeDeviceText(std::wstring_view text, DeviceCodePage codePage);
std::wstring DecodeDeviceText(ByteView data, DeviceCodePage codePage);

// Byte for byte; a character that the other code page lacks becomes "?".
Bytes Str866To1251(ByteView data);
Bytes Str1251To866(ByteView data);

} // namespace tovex

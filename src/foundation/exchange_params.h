// The one-byte codes of a device's exchange parameters.
#pragma once

#include "platform/bytes.h"

#include <array>
#include <string>

namespace tovex
{

// By baud-rate index.
inline constexpr std::array BaudRates{2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600};

// Empty for an unknown index.
std::wstring BaudRateToStr(int index);

// Milliseconds: exact up to 150, in steps of 150 up to 15,000, and in steps of 15,000 up to 105,000.
int ByteToTimeout(Byte code);
Byte TimeoutToByte(int milliseconds);

// The byte HL stands for the port H03Lh, so the middle digits of any other port are lost.
int DecodeTCPPort(Byte code);
Byte EncodeTCPPort(int port);

} // namespace tovex

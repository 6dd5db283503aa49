#include "platform/exception.h"

#include "platform/code_page.h"
#include "platform/format.h"
#include "platform/text.h"
#include "platform/win32.h"

namespace tovex
{

Exception::Exception(std::wstring message) : FMessage(std::move(message)), FUtf8(ToUtf8(FMessage)) {}

EOSError::EOSError(std::uint32_t errorCode)
    : EOSError(errorCode, Format(L"System Error. Code: %d. %s", errorCode, SysErrorMessage(errorCode)))
{
}

EOSError::EOSError(std::uint32_t errorCode, std::wstring message) : Exception(std::move(message)), FErrorCode(errorCode)
{
}

EOleSysError::EOleSysError(std::int32_t errorCode) : EOleSysError(errorCode, SysErrorMessage(errorCode)) {}

EOleSysError::EOleSysError(std::int32_t errorCode, std::wstring message)
    : Exception(std::move(message)), FErrorCode(errorCode)
{
}

std::wstring MessageOf(const std::exception& error)
{
    const auto* own = dynamic_cast<const Exception*>(&error);
    return own ? own->Message() : FromUtf8(error.what());
}

std::wstring SysErrorMessage(std::uint32_t errorCode)
{
    wchar_t text[512];
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, errorCode,
                                        0, text, std::size(text), nullptr);
    return length > 0 ? TrimRight({text, length}) : Format(L"Error %.8x", errorCode);
}

void RaiseLastOSError()
{
    throw EOSError(GetLastError());
}

} // namespace tovex

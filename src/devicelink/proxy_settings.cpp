#include "devicelink/proxy_settings.h"

#include "platform/exception.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "platform/win32.h"

namespace tovex
{
namespace
{

constexpr const wchar_t* Section = L"settings";

} // namespace

void TServerParamsRec::Read(const std::wstring& fileName)
{
    const IniFile ini = IniFile::Load(fileName);
    *this = {};
    Port = ini.ReadInteger(Section, L"ServerPort").value_or(Port);
    Log = ini.ReadBool(Section, L"Log").value_or(Log);
    LogEx = ini.ReadBool(Section, L"LogEx").value_or(LogEx);
    LogFileName = ini.ReadString(Section, L"LogFile").value_or(LogFileName);
}

// Through the system's routines, which keep the comments and the encoding of the service's file.
void TServerParamsRec::Save(const std::wstring& fileName) const
{
    const auto write = [&](const wchar_t* key, const wchar_t* value) {
        if (!WritePrivateProfileStringW(Section, key, value, fileName.c_str()))
            RaiseLastOSError();
    };
    write(nullptr, nullptr);
    write(L"ServerPort", IntToStr(Port).c_str());
    write(L"Log", IntToStr(Log).c_str());
    write(L"LogEx", IntToStr(LogEx).c_str());
    write(L"LogFile", LogFileName.c_str());
}

} // namespace tovex

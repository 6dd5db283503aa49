// Stands in for the USB flashing tool. Each run appends a line to the file named by TOVEX_DFU_RECORD: its arguments
// separated by "|", then the size of the file after "-D". The first TOVEX_DFU_FAILURES runs print TOVEX_DFU_FAILURE
// and exit with 1; the others print TOVEX_DFU_OUTPUT (by default "Done!") and exit with TOVEX_DFU_EXIT (by default 0).

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace
{

std::wstring Environment(const wchar_t* name, const wchar_t* fallback)
{
    wchar_t value[4096];
    const DWORD size = GetEnvironmentVariableW(name, value, 4096);
    return size > 0 && size < 4096 ? std::wstring(value, size) : std::wstring(fallback);
}

long long FileSize(const std::wstring& name)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &data))
        return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::string Utf8(const std::wstring& text)
{
    std::string bytes(text.size() * 4 + 1, '\0');
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(),
                                         static_cast<int>(bytes.size()), nullptr, nullptr);
    bytes.resize(static_cast<std::size_t>(size));
    return bytes;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring record = Environment(L"TOVEX_DFU_RECORD", L"");
    int runs = 0;
    {
        std::ifstream earlier(record.c_str());
        for (std::string line; std::getline(earlier, line);)
            ++runs;
    }
    std::wstring line;
    std::wstring image;
    for (int i = 1; i < argc; ++i)
    {
        line += (i > 1 ? L"|" : L"") + std::wstring(argv[i]);
        if (std::wstring(argv[i - 1]) == L"-D")
            image = argv[i];
    }
    line += L"|" + std::to_wstring(FileSize(image));
    if (!record.empty())
        std::ofstream(record.c_str(), std::ios::app) << Utf8(line) << "\n";

    if (runs < std::stoi(Environment(L"TOVEX_DFU_FAILURES", L"0")))
    {
        std::fputs(Utf8(Environment(L"TOVEX_DFU_FAILURE", L"Cannot open DFU device")).c_str(), stdout);
        return 1;
    }
    std::fputs(Utf8(Environment(L"TOVEX_DFU_OUTPUT", L"Done!")).c_str(), stdout);
    return std::stoi(Environment(L"TOVEX_DFU_EXIT", L"0"));
}

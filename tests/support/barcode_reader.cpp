#include "support/barcode_reader.h"

#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/text.h"
#include "support/sandbox.h"

#include <algorithm>
#include <chrono>

namespace tovex::test
{
namespace
{

constexpr std::size_t Margin = 40; // dots
// Wine starts a program of the host when given its path on drive Z.
constexpr std::wstring_view Shell = L"Z:\\bin\\sh";
constexpr std::string_view Decoder = "/usr/bin/zbarimg";

// A binary grey map: the simplest picture that the decoder reads.
Bytes GreyMap(const std::vector<std::vector<bool>>& dots)
{
    std::size_t width = 0;
    for (const auto& row : dots)
        width = std::max(width, row.size());
    const std::size_t fullWidth = width + 2 * Margin, fullHeight = dots.size() + 2 * Margin;
    const std::string header = "P5\n" + std::to_string(fullWidth) + " " + std::to_string(fullHeight) + "\n255\n";
    Bytes map(header.begin(), header.end());
    const std::size_t start = map.size();
    map.resize(start + fullWidth * fullHeight, 0xFF);
    for (std::size_t y = 0; y < dots.size(); ++y)
        for (std::size_t x = 0; x < dots[y].size(); ++x)
            if (dots[y][x])
                map[start + (y + Margin) * fullWidth + x + Margin] = 0;
    return map;
}

// The decoder is a program of the host and knows nothing of drive letters.
std::string UnixPath(const std::wstring& path)
{
    using Converter = char*(CDECL*)(LPCWSTR);
    const auto convert = reinterpret_cast<Converter>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (convert == nullptr)
        throw Exception(L"Only Wine can run the barcode decoder");
    char* unixPath = convert(path.c_str());
    if (unixPath == nullptr)
        throw Exception(L"No host path for " + path);
    std::string result = unixPath;
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
}

} // namespace

std::string ReadBarcodes(const std::vector<std::vector<bool>>& dots)
{
    constexpr auto Limit = std::chrono::seconds(60);
    const std::wstring picture = ScratchPath(L"printed.pgm");
    const std::wstring decoded = ScratchPath(L"decoded.txt");
    // The output of an earlier reading would be taken for this one's.
    RemoveFile(decoded);
    WriteFileData(picture, GreyMap(dots));

    // Wine hands a host program no handle to wait on, so the shell renames the output once it is complete.
    const std::string output = UnixPath(decoded);
    const std::string script = std::string(Decoder) + " --raw -q " + UnixPath(picture) + " 2>/dev/null > " + output +
                               ".part; mv " + output + ".part " + output;
    std::wstring commandLine = std::wstring(Shell) + L" -c \"" + FromUtf8(script) + L'"';
    STARTUPINFOW start{.cb = sizeof start};
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &started))
        RaiseLastOSError();
    const Handle process(started.hProcess), thread(started.hThread);

    const auto deadline = std::chrono::steady_clock::now() + Limit;
    while (!FileExists(decoded))
    {
        if (std::chrono::steady_clock::now() > deadline)
            throw Exception(L"The barcode decoder hangs");
        Sleep(20);
    }
    const Bytes text = ReadFileData(decoded);
    return std::string(text.begin(), text.end());
}

} // namespace tovex::test

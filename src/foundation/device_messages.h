// The translation of texts that come from a device, through two parallel files that an integrator edits by hand:
// line n of "DevMessages.eng" translates line n of "DevMessages.rus".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovex
{

class TTranslation
{
public:
    // The files lie in "Languages" beside the library unless another folder is given.
    TTranslation();
    explicit TTranslation(std::wstring folder);

    // Neither fails. Save writes only when there are new messages, and keeps every line that the files hold.
    void Load();
    void Save();

    // A new message goes into both files, ready to be translated, and comes back trimmed but otherwise as it is.
    std::wstring Translate(std::wstring_view text);

private:
    void ReadFiles();

    std::wstring FFolder;
    // Always of one length.
    std::vector<std::wstring> FSrcLines;
    std::vector<std::wstring> FDstLines;
    std::vector<std::wstring> FUnsaved;
};

} // namespace tovex

// The receipt journal's settings, kept in a registry key of their own beside the driver's, and the names of the files
// that the journal writes.
#pragma once

#include <string>

namespace tovex
{

class TDBReceiptFileParams
{
public:
    bool EnabledDB = false;
    std::wstring FilePathDB;
    std::wstring FilePathTxt;
    bool EnabledTxt = false;
    int CustomPrintWidth = 48; // characters
    bool AutoPrintWidth = true;

    TDBReceiptFileParams() { SetDefaults(); }

    bool Enabled() const { return EnabledDB || EnabledTxt; }

    template <class Self, class Visit>
    static void Values(Self& self, Visit visit)
    {
        visit(L"EnabledDB", self.EnabledDB);
        visit(L"FilePathDB", self.FilePathDB);
        visit(L"EnabledTxt", self.EnabledTxt);
        visit(L"FilePathTxt", self.FilePathTxt);
        visit(L"AutoPrintWidth", self.AutoPrintWidth);
        visit(L"CustomPrintWidth", self.CustomPrintWidth);
    }

    void SetDefaults();
    // Neither raises: a failure is logged, and the fields keep what was read or set until then. Loading starts from
    // the defaults and never makes the key.
    void Load();
    void Save() const;

    // "FS" and the storage's serial number, in the database folder.
    std::wstring DatabaseFileName(const std::wstring& fnSerial) const;
    // One file a day by the computer's calendar, and one a session.
    std::wstring TextFileName(const std::wstring& fnSerial, int sessionNumber) const;
};

} // namespace tovex

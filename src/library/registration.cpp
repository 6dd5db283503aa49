#include "library/registration.h"

#include "automation/automation_class.h"
#include "automation/ole_control.h"
#include "library/classes.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/module.h"
#include "platform/numbers.h"

#include <bit>

namespace tovex
{
namespace
{

// A path below the classes of a root, and the key's default value.
struct Entry
{
    std::wstring Key;
    std::wstring Value;
};

// Not through HKEY_CLASSES_ROOT, which would send a machine-wide entry to the user's key wherever there is one.
std::wstring InClasses(const std::wstring& path)
{
    return L"Software\\Classes\\" + path;
}

std::wstring ClassKey(const ComClass& comClass)
{
    return L"CLSID\\" + GuidToString(comClass.Id);
}

TLIBATTR AttributesOf(ITypeLib& library)
{
    TLIBATTR* attributes = nullptr;
    OleCheck(library.GetLibAttr(&attributes));
    const TLIBATTR copy = *attributes;
    library.ReleaseTLibAttr(attributes);
    return copy;
}

std::wstring VersionOf(const TLIBATTR& library)
{
    return Format(L"%d.%d", library.wMajorVerNum, library.wMinorVerNum);
}

std::vector<Entry> ControlEntries(const ComClass& control, ITypeLib& library)
{
    const ClassNames names = ReadClassNames(library, control.Id);
    const TLIBATTR attributes = AttributesOf(library);
    const std::wstring key = ClassKey(control);
    return {
        {key, names.Description},
        {names.ProgId, names.Description},
        {names.ProgId + L"\\Clsid", GuidToString(control.Id)},
        {key + L"\\ProgID", names.ProgId},
        {key + L"\\Version", VersionOf(attributes)},
        {key + L"\\TypeLib", GuidToString(attributes.guid)},
        {key + L"\\MiscStatus", L"0"},
        {key + L"\\MiscStatus\\1", IntToStr(ControlMiscStatus)},
        {key + L"\\ToolboxBitmap32", GetDllFileName() + L",1"},
        {key + L"\\Control", L""},
        {key + L"\\Verb", L""},
        {key + L"\\Verb\\0", L"Properties,0,2"},
    };
}

std::vector<Entry> EntriesOf(const ComClass& comClass, ITypeLib& library)
{
    if (comClass.PageDescription)
        return {{ClassKey(comClass), comClass.PageDescription}};
    return ControlEntries(comClass, library);
}

void RegisterClass(RegistryRoot root, const ComClass& comClass, ITypeLib& library)
{
    for (const Entry& entry : EntriesOf(comClass, library))
        RegistryKey::Create(root, InClasses(entry.Key)).WriteString(L"", entry.Value);

    RegistryKey server = RegistryKey::Create(root, InClasses(ClassKey(comClass) + L"\\InprocServer32"));
    server.WriteString(L"", GetDllFileName());
    server.WriteString(L"ThreadingModel", L"Apartment");
}

// The function of OLE Automation, or for one user its twin of the given name, which not every system has.
template <class Function>
Function* ForRoot(RegistryRoot root, Function* machineWide, const char* perUser)
{
    const FARPROC twin = GetProcAddress(GetModuleHandleW(L"oleaut32.dll"), perUser);
    return root == RegistryRoot::CurrentUser && twin ? std::bit_cast<Function*>(twin) : machineWide;
}

void UnregisterTypeLibrary(RegistryRoot root, const TLIBATTR& library)
{
    const auto unregister = ForRoot(root, UnRegisterTypeLib, "UnRegisterTypeLibForUser");
    const HRESULT result =
        unregister(library.guid, library.wMajorVerNum, library.wMinorVerNum, library.lcid, library.syskind);
    // The system reports a library that was never registered as it reports a lack of rights.
    if (RegistryKey::Open(root, InClasses(Format(L"TypeLib\\%s\\%s", GuidToString(library.guid), VersionOf(library)))))
        OleCheck(result);
}

} // namespace

void RegisterLibrary(RegistryRoot root)
{
    std::wstring path = GetDllFileName();
    const ComPtr<ITypeLib> library = LoadTypeLibrary(path);
    std::wstring helpFolder = ExtractFilePath(path);
    OleCheck(ForRoot(root, RegisterTypeLib, "RegisterTypeLibForUser")(library.Get(), path.data(), helpFolder.data()));
    for (const ComClass& comClass : LibraryClasses())
        RegisterClass(root, comClass, *library);
}

void UnregisterLibrary(RegistryRoot root)
{
    const ComPtr<ITypeLib> library = LoadTypeLibrary(GetDllFileName());
    UnregisterTypeLibrary(root, AttributesOf(*library));
    for (const ComClass& comClass : LibraryClasses())
    {
        for (const Entry& entry : EntriesOf(comClass, *library))
            RegistryKey::DeleteTree(root, InClasses(entry.Key));
    }
}

} // namespace tovex

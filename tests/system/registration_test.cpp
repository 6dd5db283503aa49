// The library's exports: registration and its removal, class factories and unloading.

#include "platform/handle.h"
#include "platform/registry.h"
#include "support/sandbox.h"
#include "support/typelib/driver_rig.h"
#include "typelib/identifiers.h"

#include <bit>
#include <future>
#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

template <class... Args>
HRESULT CallExport(const char* name, Args... args)
{
    static const HMODULE library = LoadLibraryW(BuiltPath(L"Tovex.dll").c_str());
    return std::bit_cast<HRESULT (*)(Args...)>(GetProcAddress(library, name))(args...);
}

const std::wstring ClassKey = L"CLSID\\" + GuidToString(CLSID_Tovex);

// The machine's classes are shared with the tests that run alongside, so these get empty ones of their own.
class Registration : public testing::Test
{
protected:
    Registration()
    {
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, NewKey(L"Machine").get());
        RegOverridePredefKey(HKEY_CLASSES_ROOT, NewKey(L"Machine\\Software\\Classes").get());
    }
    ~Registration() override { RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr); }

    static Owned<HKEY, RegCloseKey> NewKey(const std::wstring& path, DWORD options = 0)
    {
        HKEY key = nullptr;
        RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, options, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        return Owned<HKEY, RegCloseKey>(key);
    }

    static std::optional<std::wstring> Value(RegistryRoot root, const std::wstring& path, const wchar_t* name = L"")
    {
        const auto key = RegistryKey::Open(root, L"Software\\Classes\\" + path);
        return key ? key->ReadString(name) : std::nullopt;
    }

    static void ExpectRegistered(RegistryRoot root)
    {
        const std::pair<std::wstring, std::wstring> entries[] = {
            {L"Addin.Tovex\\Clsid", GuidToString(CLSID_Tovex)},
            {ClassKey, L"Zenmar: Ormeta"},
            {ClassKey + L"\\InprocServer32", BuiltPath(L"Tovex.dll")},
            {ClassKey + L"\\ProgID", L"Addin.Tovex"},
            {ClassKey + L"\\Version", L"7.0"},
            {ClassKey + L"\\TypeLib", GuidToString(LIBID_OrmetaLib)},
            {ClassKey + L"\\MiscStatus\\1", L"132497"},
            {ClassKey + L"\\ToolboxBitmap32", BuiltPath(L"Tovex.dll,1")},
            {ClassKey + L"\\Control", L""},
            {ClassKey + L"\\Verb\\0", L"Properties,0,2"},
            {L"Addin.Ormeta1C30\\Clsid", GuidToString(CLSID_Ormeta1C30)},
            {L"CLSID\\" + GuidToString(CLSID_Ormeta1C30) + L"\\MiscStatus\\1", L"132497"},
            // 1C finds each driver interface by its program identifier and shows the class's name.
            {L"Addin.Ormeta1C17\\Clsid", GuidToString(CLSID_Ormeta1C17)},
            {L"CLSID\\" + GuidToString(CLSID_Ormeta1C17), L"Tovex1C17 Control"},
            {L"Addin.Ormeta1C22\\Clsid", GuidToString(CLSID_Ormeta1C22)},
            {L"CLSID\\" + GuidToString(CLSID_Ormeta1C22), L"Tovex1C22 Object"},
            {L"CLSID\\" + GuidToString(CLSID_Ormeta1C22) + L"\\MiscStatus\\1", L"132497"},
        };
        for (const auto& [path, value] : entries)
            EXPECT_EQ(Value(root, path), value) << path;
        EXPECT_EQ(Value(root, ClassKey + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
    }

    // Only the keys that all libraries share may stay, and they are empty.
    static void ExpectNothingLeft(RegistryRoot root)
    {
        for (const std::wstring& name : RegistryKey::Create(root, L"Software\\Classes").KeyNames())
        {
            EXPECT_THAT(name, testing::AnyOf(L"CLSID", L"Interface", L"TypeLib", L"Typelib", L"Wow6432Node"));
            if (name == L"Wow6432Node")
                continue;
            EXPECT_THAT(RegistryKey::Create(root, L"Software\\Classes\\" + name).KeyNames(), testing::IsEmpty())
                << name;
        }
    }
};

TEST_F(Registration, IsMachineWideAndCanBeRemovedMoreThanOnce)
{
    ASSERT_EQ(CallExport("DllRegisterServer"), S_OK);
    ExpectRegistered(RegistryRoot::LocalMachine);
    EXPECT_EQ(Value(RegistryRoot::LocalMachine, L"TypeLib\\" + GuidToString(LIBID_OrmetaLib) + L"\\7.0"), L"Ormeta");
    EXPECT_EQ(Value(RegistryRoot::LocalMachine, L"CLSID\\" + GuidToString(CLSID_Tovex3)), std::nullopt);
    ExpectNothingLeft(RegistryRoot::CurrentUser);

    EXPECT_EQ(CallExport("DllUnregisterServer"), S_OK);
    ExpectNothingLeft(RegistryRoot::LocalMachine);
    EXPECT_EQ(CallExport("DllUnregisterServer"), S_OK);
}

TEST_F(Registration, IsForOneUserOnRequest)
{
    ASSERT_EQ(CallExport("DllInstall", TRUE, L"USER"), S_OK);
    ExpectRegistered(RegistryRoot::CurrentUser);
    EXPECT_EQ(Value(RegistryRoot::LocalMachine, ClassKey), std::nullopt);

    EXPECT_EQ(CallExport("DllInstall", FALSE, L"user"), S_OK);
    ExpectNothingLeft(RegistryRoot::CurrentUser);
    ExpectNothingLeft(RegistryRoot::LocalMachine);
}

TEST_F(Registration, IsUndoneWhenInstallingFails)
{
    // A volatile key cannot have a lasting one below it.
    NewKey(L"Machine\\Software\\Classes\\Addin.Tovex", REG_OPTION_VOLATILE);
    EXPECT_EQ(CallExport("DllInstall", TRUE, nullptr), E_FAIL);
    ExpectNothingLeft(RegistryRoot::LocalMachine);
}

TEST(ClassFactory, RefusesUnknownClassesAndKeepsTheLibraryWhileItIsInUse)
{
    const ComApartment apartment;
    ComPtr<IClassFactory> factory;
    EXPECT_EQ(CallExport("DllGetClassObject", &CLSID_Tovex3, &IID_IClassFactory, factory.Put()),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(CallExport("DllGetClassObject", &CLSID_Tovex, &IID_IDispatch, factory.Put()), E_NOINTERFACE);
    EXPECT_EQ(CallExport("DllGetClassObject", &CLSID_Tovex, &IID_IClassFactory, nullptr), E_POINTER);
    ASSERT_EQ(CallExport("DllGetClassObject", &CLSID_Tovex, &IID_IClassFactory, factory.Put()), S_OK);

    ComPtr<IUnknown> object;
    EXPECT_EQ(factory->CreateInstance(factory.Get(), IID_IUnknown, object.PutVoid()), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IStream, object.PutVoid()), E_NOINTERFACE);
    EXPECT_EQ(CallExport("DllCanUnloadNow"), S_OK);
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, object.PutVoid()), S_OK);
    EXPECT_EQ(CallExport("DllCanUnloadNow"), S_FALSE);
    factory->LockServer(TRUE);
    object.Reset();
    EXPECT_EQ(CallExport("DllCanUnloadNow"), S_FALSE);
    factory->LockServer(FALSE);
    EXPECT_EQ(CallExport("DllCanUnloadNow"), S_OK);
}

TEST(Unloading, ApartmentsMayCreateObjectsAndFreeLibrariesForEver)
{
    // From here on only COM, and the library itself, keep it loaded.
    RegisterDriver();
    FreeLibrary(GetModuleHandleW(L"Tovex.dll"));

    const auto work = [] {
        const ComApartment apartment;
        for (int round = 0; round < 50; ++round)
        {
            EXPECT_EQ(Tovex_create().Get_ResultCode(), 0);
            CoFreeUnusedLibrariesEx(0, 0);
        }
    };
    std::vector<std::future<void>> apartments;
    for (int count = 0; count < 8; ++count)
        apartments.push_back(std::async(std::launch::async, work));
    for (auto& apartment : apartments)
        apartment.get();
    EXPECT_NE(GetModuleHandleW(L"Tovex.dll"), nullptr);
}

} // namespace
} // namespace tovex::test

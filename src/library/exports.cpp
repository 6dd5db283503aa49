// The functions that Tovex.dll exports.

#include "library/classes.h"
#include "library/registration.h"
#include "platform/class_factory.h"
#include "platform/com_object.h"
#include "platform/module.h"
#include "platform/text.h"

#include <algorithm>

using namespace tovex;

namespace
{

HRESULT ChangeRegistration(void (*change)(RegistryRoot), RegistryRoot root)
{
    return SUCCEEDED(ComCall([&] { change(root); })) ? S_OK : E_FAIL;
}

} // namespace

STDAPI DllGetClassObject(REFCLSID classId, REFIID interfaceId, void** factory)
{
    return ComCall([&] {
        Required(factory) = nullptr;
        PinThisModule();
        const std::vector<ComClass> classes = LibraryClasses();
        const auto found = std::ranges::find(classes, classId, &ComClass::Id);
        if (found == classes.end())
            return CLASS_E_CLASSNOTAVAILABLE;
        return MakeClassFactory(found->Create)->QueryInterface(interfaceId, factory);
    });
}

// COM may act on S_OK at any time, but a module that has handed out a factory is pinned and stays.
STDAPI DllCanUnloadNow()
{
    return ServerLock::Held() ? S_FALSE : S_OK;
}

STDAPI DllRegisterServer()
{
    return ChangeRegistration(RegisterLibrary, RegistryRoot::LocalMachine);
}

STDAPI DllUnregisterServer()
{
    return ChangeRegistration(UnregisterLibrary, RegistryRoot::LocalMachine);
}

// regsvr32 /n /i:user
STDAPI DllInstall(BOOL install, const wchar_t* commandLine)
{
    const bool forUser = commandLine && SameText(commandLine, L"user");
    const RegistryRoot root = forUser ? RegistryRoot::CurrentUser : RegistryRoot::LocalMachine;
    if (!install)
        return ChangeRegistration(UnregisterLibrary, root);

    const HRESULT result = ChangeRegistration(RegisterLibrary, root);
    if (FAILED(result))
        ChangeRegistration(UnregisterLibrary, root);
    return result;
}

// The functions that Tovex.dll exports.

#include <objbase.h>

// A statically linked MinGW library leaks a TLS slot each time it is unloaded, so it stays.
STDAPI DllCanUnloadNow()
{
    return S_FALSE;
}

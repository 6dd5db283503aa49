#include "support/stack_trace.h"

#include <csignal>
#include <cstdio>

namespace tovex::test
{
namespace
{

constexpr int MaxFrames = 30;

// Addresses are printed as they lie in the module's file, wherever it was loaded.
void PrintFrame(DWORD64 moduleBase, DWORD64 address)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(reinterpret_cast<HMODULE>(moduleBase), path, MAX_PATH);
    std::printf("frame %llx %s\n", address - moduleBase, path);
}

void EndWithStack(const char* reason, CONTEXT context)
{
    std::printf("[  FAILED  ] %s\n", reason);
    for (int depth = 0; depth < MaxFrames; ++depth)
    {
        DWORD64 moduleBase = 0;
        if (auto* function = RtlLookupFunctionEntry(context.Rip, &moduleBase, nullptr))
        {
            // A return address points past its call.
            PrintFrame(moduleBase, context.Rip - (depth > 0));
            void* handlerData = nullptr;
            DWORD64 frame = 0;
            RtlVirtualUnwind(UNW_FLAG_NHANDLER, moduleBase, context.Rip, function, &context, &handlerData, &frame,
                             nullptr);
        }
        else if (depth == 0) // a leaf function has no unwind data
        {
            context.Rip = *reinterpret_cast<DWORD64*>(context.Rsp);
            context.Rsp += sizeof(DWORD64);
        }
    }
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), 1);
}

LONG WINAPI OnFault(EXCEPTION_POINTERS* fault)
{
    const DWORD code = fault->ExceptionRecord->ExceptionCode;
    const bool isUncaughtThrow = code >> 28 == 2; // GCC's own codes; it goes on to abort
    if (isUncaughtThrow)
        return EXCEPTION_CONTINUE_EXECUTION;
    // The code tells an access violation from a stack overflow or a fault raised by the system on purpose.
    char crashed[32];
    std::snprintf(crashed, sizeof crashed, "Crashed (exception %08lX)", code);
    EndWithStack(code == EXCEPTION_ILLEGAL_INSTRUCTION
                     ? "Undefined behaviour: a signed overflow, a bad shift, a bad index or a division by zero"
                     : crashed,
                 *fault->ContextRecord);
    return EXCEPTION_CONTINUE_SEARCH;
}

void OnAbort(int)
{
    CONTEXT context;
    RtlCaptureContext(&context);
    EndWithStack("Aborted", context);
}

} // namespace

void ReportCrashes()
{
    SetUnhandledExceptionFilter(OnFault);
    std::signal(SIGABRT, OnAbort);
}

void ReportHang(HANDLE thread)
{
    CONTEXT context{.ContextFlags = CONTEXT_FULL};
    SuspendThread(thread);
    GetThreadContext(thread, &context);
    EndWithStack("The test hangs", context);
}

} // namespace tovex::test

#include "platform/com_object.h"

namespace tovex
{
namespace
{

std::atomic<int> serverLocks = 0;

void SetThreadError(const IID& interfaceId, const wchar_t* source, std::wstring description)
{
    ComPtr<ICreateErrorInfo> error;
    OleCheck(CreateErrorInfo(error.Put()));
    error->SetGUID(interfaceId);
    error->SetSource(const_cast<wchar_t*>(source));
    error->SetDescription(description.data());
    SetErrorInfo(0, error.As<IErrorInfo>().Get());
}

} // namespace

void ServerLock::Change(int difference)
{
    serverLocks += difference;
}

bool ServerLock::Held()
{
    return serverLocks > 0;
}

ULONG Counted::ReleaseReference() noexcept
{
    const ULONG left = --FReferences;
    if (left == 0)
    {
        // A reference that the destructor takes and drops must not end the object a second time.
        FReferences = 1;
        delete this;
    }
    return left;
}

HRESULT Counted::Query(REFIID id, void** object) noexcept
{
    return ComCall([&] {
        Required(object) = nullptr;
        *object = ComPtr(FindInterface(id)).Detach();
        return *object ? S_OK : E_NOINTERFACE;
    });
}

HRESULT ReportCurrentException(const IID& interfaceId, const wchar_t* source) noexcept
{
    HRESULT result = E_UNEXPECTED;
    try
    {
        try
        {
            throw;
        }
        catch (const std::exception& error)
        {
            if (const auto* failure = dynamic_cast<const EOleSysError*>(&error); failure && failure->ErrorCode() < 0)
                result = failure->ErrorCode();
            SetThreadError(interfaceId, source, MessageOf(error));
        }
    }
    catch (...)
    {
        // No text is better than that of an earlier failure.
        SetErrorInfo(0, nullptr);
    }
    return result;
}

} // namespace tovex

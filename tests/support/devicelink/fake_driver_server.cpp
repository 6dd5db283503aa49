/*
 * Plays a remote driver server whose members are functions in a table. Calls arrive as
 * length-prefixed frames over TCP, or through IDispatch on objects from a class factory registered
 * in the process. Both ways reduce a call to a name, a write flag and a list of variants, and meet
 * in Run, which records it and calls the member. The result and the arguments, as the member left
 * them, go back the way the call came.
 */
#include "support/devicelink/fake_driver_server.h"

#include "devicelink/remote_driver.h"
#include "platform/class_factory.h"
#include "platform/code_page.h"
#include "platform/com_object.h"
#include "platform/scope.h"
#include "platform/text.h"

namespace tovex::test
{
namespace
{

std::wstring TakeText(ByteReader& request)
{
    return Decode(request.ReadBytes(request.ReadDWord()), Encoding::Utf8);
}

// The frame carries no count: arguments are read up to its end. Tag 0x08 means text, and whatever
// else is read as an integer.
std::vector<Variant> TakeArguments(ByteReader& request)
{
    std::vector<Variant> arguments;
    while (!request.AtEnd())
        arguments.push_back(request.ReadByte() == 0x08 ? Variant(TakeText(request)) : int(request.ReadDWord()));
    return arguments;
}

// Text goes out as tag, length in UTF-8 bytes and the bytes, so "5,6" has length 3. Other types
// are sent as an integer.
void PutValue(ByteWriter& reply, const Variant& value)
{
    const Bytes text = Encode(value.AsText(), Encoding::Utf8);
    if (value.vt == VT_BSTR)
        reply.WriteByte(0x08).WriteDWord(text.size()).WriteBytes(text);
    else
        reply.WriteByte(0x03).WriteDWord(value.AsInteger());
}

} // namespace

// An id is an index into the object's own list of names, so it means nothing to another object.
// The server is held by reference and must outlive its objects.
class FakeDriverServer::Object final : public ComObject<IDispatch>
{
public:
    explicit Object(FakeDriverServer& server) : FServer(server) { ++FServer.FSessionCount; }
    ~Object() override { --FServer.FSessionCount; }

    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }

    // Each request adds an entry, even for a name asked for before or one without a member, so the
    // first ids are 0, 1, 2. Unknown names show up only in Run.
    HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* id) override
    {
        *id = FNames.size();
        FNames.push_back(*names);
        return S_OK;
    }

    HRESULT Invoke(DISPID id, REFIID, LCID, WORD kind, DISPPARAMS* params, VARIANT* result, EXCEPINFO* failure,
                   UINT*) override
    try
    {
        const std::span slots(params->rgvarg, params->cArgs);
        // COM passes arguments last first: a call with 5, 6, 100 arrives as 100, 6, 5.
        std::vector<Variant> arguments(slots.rbegin(), slots.rend());
        Variant value = FServer.Run(FNames.at(id), kind == DISPATCH_PROPERTYPUT, arguments);
        // Walks the arguments backwards to pair them with COM's order again. A member may change
        // values but must keep their number, or the pairs no longer match. Only integers passed by
        // reference are written back.
        for (auto argument = arguments.rbegin(); const VARIANT& slot : slots)
        {
            if (const Variant& changed = *argument++; slot.vt == (VT_BYREF | VT_I4))
                *slot.plVal = changed.AsInteger();
        }
        // The caller may not want a result; if it does, it takes over the variant and what that
        // owns.
        if (result)
            *result = value.Detach();
        return S_OK;
    }
    catch (const EOleSysError& error)
    {
        *failure = {.bstrDescription = Bstr(error.Message()).Detach(), .scode = error.ErrorCode()};
        return DISP_E_EXCEPTION;
    }
    catch (...)
    {
        // Whatever else is thrown, an id never given out included, looks to the client like a
        // server that has gone.
        return RPC_E_DISCONNECTED;
    }

private:
    FakeDriverServer& FServer;
    std::vector<std::wstring> FNames;
};

// The listener is the last member, so the table and its mutex exist before a connection can reach
// Serve, and outlast it on destruction.
FakeDriverServer::FakeDriverServer() : FListener(std::bind_front(&FakeDriverServer::Serve, this))
{
    const auto factory = MakeClassFactory([this] { return ComPtr<IUnknown>(MakeComObject<Object>(*this).Get()); });
    OleCheck(
        CoRegisterClassObject(CLSID_Harvel, factory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &FRegistration));
    // Without these entries the three would return the integer 0 of an unknown member instead of
    // text.
    for (const wchar_t* name : {L"SendData", L"RawAnswer", L"RawTxData"})
        Answer(name, L"");
}

FakeDriverServer::~FakeDriverServer()
{
    // The factory holds a pointer to this server, so it is withdrawn while the members, the
    // apartment among them, still exist.
    CoRevokeClassObject(FRegistration);
}

void FakeDriverServer::Answer(const std::wstring& name, const Variant& result)
{
    Handle(name, [result](auto&) { return result; });
}

void FakeDriverServer::Handle(const std::wstring& name, Member member)
{
    const std::scoped_lock lock(FMutex);
    FMembers[name] = std::move(member);
}

std::wstring FakeDriverServer::TakeCalls()
{
    const std::scoped_lock lock(FMutex);
    return Join(std::exchange(FCalls, {}), L" ");
}

Variant FakeDriverServer::Run(const std::wstring& name, bool writes, std::vector<Variant>& arguments)
{
    // Taken before the member runs, since it may change the arguments and the record shows what
    // the client sent.
    std::vector<std::wstring> texts;
    for (const Variant& argument : arguments)
        texts.push_back(argument.AsText());

    // Held while the member runs, so calls from several clients take turns. A member must not call
    // Answer, Handle or TakeCalls, which lock the same mutex.
    const std::scoped_lock lock(FMutex);
    FCalls.push_back(Format(L"%s%s(%s)", name, writes ? L"=" : L"", Join(texts, L",")));
    return FMembers.contains(name) ? FMembers[name](arguments) : 0;
}

// Serves one connection until an exception ends the loop, such as a closed link or a stop; the
// session count is restored on that way too.
void FakeDriverServer::Serve(TcpSocket& client, const std::stop_token& stop)
{
    ++FSessionCount;
    const ScopeExit end([this] { --FSessionCount; });
    for (;;)
    {
        // A client may stay idle without limit, but once the length has come, the body has to
        // follow within Patience.
        const Bytes body = client.Read(ByteReader(client.Read(4, NoTimeout, stop)).ReadDWord(), Patience, stop);
        ByteReader request(body);
        const Byte operation = request.ReadByte();
        const std::wstring name = TakeText(request);
        std::vector<Variant> arguments = TakeArguments(request);

        ByteWriter reply;
        try
        {
            // Operation 0 is answered without reaching Run, so it is not recorded. Operation 2
            // writes a property; the others are plain calls.
            const Variant result = operation == 0 ? 0 : Run(name, operation == 2, arguments);
            PutValue(reply.WriteDWord(S_OK), result);
            for (const Variant& argument : arguments)
                PutValue(reply, argument);
        }
        catch (const EOleSysError& error)
        {
            // The failure travels as an ordinary reply, and the connection goes on with the next
            // request.
            PutValue(reply.WriteDWord(error.ErrorCode()), error.Message());
        }
        client.Write(ByteWriter().WriteDWord(reply.Size()).WriteBytes(reply.Data()).Data());
    }
}

} // namespace tovex::test

#include "devicelink/dcom_driver.h"

#include "foundation/host.h"
#include "platform/late_bound.h"
#include "platform/text.h"

#include <cguid.h>

namespace tovex
{
namespace
{

ComPtr<IDispatch> CreateServer(std::wstring computerName)
{
    if (computerName.empty() || SameText(computerName, GetCompName()))
        return CreateComObject<IDispatch>(CLSID_Harvel, CLSCTX_SERVER);

    COSERVERINFO computer{.pwszName = computerName.data()};
    MULTI_QI wanted{.pIID = &IID_IDispatch};
    OleCheck(CoCreateInstanceEx(CLSID_Harvel, nullptr, CLSCTX_REMOTE_SERVER, &computer, 1, &wanted));
    ComPtr<IDispatch> server;
    *server.PutVoid() = wanted.pItf;
    return server;
}

} // namespace

std::wstring TDCOMDriver::GetPortName()
{
    return Format(L"DCOM:%s %s", FParams.ComputerName, TRemoteDriver::GetPortName());
}

void TDCOMDriver::Acquire()
{
    const ComPtr<IDispatch> server = CreateServer(FParams.ComputerName);
    FInterfaces = CreateComObject<IGlobalInterfaceTable>(CLSID_StdGlobalInterfaceTable);
    OleCheck(FInterfaces->RegisterInterfaceInGlobal(server.Get(), IID_IDispatch, &FCookie));
}

void TDCOMDriver::Release()
{
    const ComApartment apartment;
    if (Connected())
        FInterfaces->RevokeInterfaceFromGlobal(std::exchange(FCookie, 0));
}

Variant TDCOMDriver::Invoke(ServerCall& call)
{
    if (!Connected())
        throw EOleSysError(RPC_E_DISCONNECTED);
    const ComApartment apartment;
    ComPtr<IDispatch> server;
    OleCheck(FInterfaces->GetInterfaceFromGlobal(FCookie, IID_IDispatch, server.PutVoid()));

    std::vector<VARIANT> arguments;
    for (VARIANT& argument : call.Arguments)
        arguments.push_back(call.Passing == ServerCall::Form::ByValue ? argument : ReferenceTo(argument));
    const WORD kind = call.Passing == ServerCall::Form::PropertyWrite ? DISPATCH_PROPERTYPUT
                      : arguments.empty()                             ? DISPATCH_METHOD | DISPATCH_PROPERTYGET
                                                                      : DISPATCH_METHOD;
    return LateBound(server).Invoke(call.Member, kind, arguments);
}

} // namespace tovex

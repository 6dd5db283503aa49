// The connection pages of the property page, one for each connection type, found by the type's code as their tag.
#pragma once

#include "ui/pages/param_page.h"

#include <memory>

namespace tovex::ui
{

// The connection type codes, which are the pages' tags.
enum ConnectionTag : int
{
    LocalConnection = 0,
    TcpServerConnection = 1,
    DcomServerConnection = 2,
    TcpSocketConnection = 6,
    PppConnection = 7,
};

std::unique_ptr<TParamPage> MakeSerialParamsPage();
std::unique_ptr<TParamPage> MakeTCPParamsPage();
std::unique_ptr<TParamPage> MakeDCOMParamsPage();
std::unique_ptr<TParamPage> MakeTCPSocketParamsPage();
std::unique_ptr<TParamPage> MakePPPParamsPage();

} // namespace tovex::ui

// A 1C driver object of interface 1.1 or later whose settings lead to the simulator, as 1C's settings form sends them.
#pragma once

#include "platform/text.h"
#include "support/typelib/driver_rig.h"

#include <gtest/gtest.h>

namespace tovex::test
{

// The settings are stored in Object one by one, and Opened then makes a device from them. The
// driver object's type is a parameter, so the same helpers serve several interfaces.
template <class DriverObject>
class DriverObjectTest : public testing::Test, public DriverRig
{
public:
    static constexpr int TcpSocketConnection = 6;

    void SetUpConnection(int tcpPort)
    {
        // A refused setting ends this function but not the test that called it.
        for (const auto& [name, value] : std::initializer_list<std::pair<std::wstring_view, Variant>>{
                 {L"ConnectionType", TcpSocketConnection},
                 {L"IPAddress", L"127.0.0.1"},
                 {L"TCPPort", tcpPort},
                 {L"Baudrate", 115200},
                 {L"Timeout", 30'000},
                 {L"AdminPassword", 30},
                 {L"CheckFontNumber", 1},
             })
            ASSERT_TRUE(Object.SetParameter(name, value)) << ToUtf8(name);
    }

    std::wstring Opened()
    {
        std::wstring id;
        EXPECT_TRUE(Object.Open(id)) << ToUtf8(LastError());
        return id;
    }

    std::wstring LastError() const
    {
        std::wstring text;
        Object.GetLastError(text);
        return text;
    }

    int LastCode() const
    {
        std::wstring text;
        return Object.GetLastError(text);
    }

    // As a member it is built after the DriverRig base and destroyed before it, so the rig exists
    // for the object's whole life.
    DriverObject Object;
};

} // namespace tovex::test

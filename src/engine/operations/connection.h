// Connecting to a device, finding one, and sharing its port through a remote driver server.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// Sends nothing while the device is connected. Connect2 only opens the port.
int Connect(TFiscalPrinter& printer);
int Connect2(TFiscalPrinter& printer);
// Keeps trying for ConnectionTimeout while nothing answers.
int WaitConnection(TFiscalPrinter& printer);
int Disconnect(TFiscalPrinter& printer);
int CheckConnection(TFiscalPrinter& printer);

// Reads whether the port is open.
bool Get_Connected(TFiscalPrinter& printer);
void Set_Connected(TFiscalPrinter& printer, bool value);

// Tries every serial port at every rate, and saves the settings with which a device answers.
int FindDevice(TFiscalPrinter& printer);
// One to a line. A failure gives none, and sets the result.
std::wstring GetPortNames(TFiscalPrinter& printer);

int ServerConnect(TFiscalPrinter& printer);
int ServerDisconnect(TFiscalPrinter& printer);
bool Get_ServerConnected(TFiscalPrinter& printer);
std::wstring Get_ServerVersion(TFiscalPrinter& printer);

int LockPort(TFiscalPrinter& printer);
// Keeps trying for LockTimeout while another client holds the port.
int LockPortTimeout(TFiscalPrinter& printer);
int UnlockPort(TFiscalPrinter& printer);
int AdminUnlockPort(TFiscalPrinter& printer);
int AdminUnlockPorts(TFiscalPrinter& printer);
bool Get_PortLocked(TFiscalPrinter& printer);

// Tell a remote driver server that a receipt has begun or ended, unless the last command failed.
void DrvOpenCheck(TFiscalPrinter& printer);
void DrvCloseCheck(TFiscalPrinter& printer);

} // namespace tovex

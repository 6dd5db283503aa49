// The members that the main driver object answers itself, without an operation of the engine.
#pragma once

namespace tovex
{

class TFiscalPrinter;
class TTovex;
struct TDriverState;

// Whether MethodName or PropertyName is the English or Russian name of such a member. The last result stays.
bool MethodSupported(const TDriverState& driver);
bool PropertySupported(const TDriverState& driver);

int ClearResult(TFiscalPrinter& printer);

// The modal settings dialog, during which the exchange with the OFD stands still.
int ShowProperties(TTovex& object);

} // namespace tovex

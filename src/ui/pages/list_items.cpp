/*
 * Supplies the texts of the port and baud rate lists and ties a port list to a driver property.
 * The rows of a page hold only views, so the strings behind them are stored in a process-wide
 * store that is never emptied. Callers should therefore build each list once and reuse it.
 */
#include "ui/pages/list_items.h"

#include "foundation/exchange_params.h"
#include "platform/numbers.h"

#include <deque>
#include <mutex>

namespace tovex::ui
{

const std::vector<std::wstring_view>& KeptItems(std::vector<std::wstring> texts)
{
    struct Kept
    {
        std::vector<std::wstring> Texts;
        std::vector<std::wstring_view> Views;
    };
    static std::mutex lock;
    // A deque, so that what it keeps never moves.
    static std::deque<Kept> kept;
    const std::scoped_lock guard(lock);
    Kept& list = kept.emplace_back(Kept{std::move(texts), {}});
    // The views are taken after the texts have reached their final place; views of the argument
    // could dangle.
    list.Views.assign(list.Texts.begin(), list.Texts.end());
    return list.Views;
}

Binding BindPort(std::wstring_view property, int (DriverClient::*get)() const, void (DriverClient::*set)(int) const)
{
    // Port 3 is item 2 when read, and item 2 is written back as 3; an index of -1 writes nothing.
    return {property, [get](const DriverClient& driver) { return Value((driver.*get)() - 1); },
            [set](const DriverClient& driver, const Value& index) {
                if (std::get<int>(index) >= 0)
                    (driver.*set)(std::get<int>(index) + 1);
            }};
}

std::vector<std::wstring> ComNames(int count)
{
    std::vector<std::wstring> names;
    for (int number = 1; number <= count; ++number)
        names.push_back(L"COM" + IntToStr(number));
    return names;
}

const std::vector<std::wstring_view>& BaudRateItems()
{
    // Built on the first call only, so later calls add nothing to the store.
    static const std::vector<std::wstring_view>& items = [] {
        std::vector<std::wstring> rates;
        for (const int rate : BaudRates)
            rates.push_back(IntToStr(rate));
        return KeptItems(std::move(rates));
    }();
    return items;
}

} // namespace tovex::ui

// The items of the drop-down lists that several pages offer: serial ports and baud rates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovex::ui
{

// Keeps the texts for the life of the process, and gives the views of them that a page's rows hold.
const std::vector<std::wstring_view>& KeptItems(std::vector<std::wstring> texts);

// "COM1" up to "COM<count>": an item's index is its port number less one.
std::vector<std::wstring> ComNames(int count);

// By baud-rate index.
const std::vector<std::wstring_view>& BaudRateItems();

} // namespace tovex::ui

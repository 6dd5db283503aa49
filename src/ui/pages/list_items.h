// The items of the drop-down lists that several pages offer: serial ports and baud rates.
#pragma once

#include "ui/kit/fields.h"

#include <string>
#include <string_view>
#include <vector>

namespace tovex::ui
{

// Keeps the texts for the life of the process, and gives the views of them that a page's rows hold.
const std::vector<std::wstring_view>& KeptItems(std::vector<std::wstring> texts);

// "COM1" up to "COM<count>": an item's index is its port number less one.
std::vector<std::wstring> ComNames(int count);

// A port number as the index of its item in a list of ports that begins with port 1. With no item selected, as
// when the stored number lies outside the list, the property keeps its value.
Binding BindPort(std::wstring_view property, int (DriverClient::*get)() const, void (DriverClient::*set)(int) const);

// By baud-rate index.
const std::vector<std::wstring_view>& BaudRateItems();

} // namespace tovex::ui

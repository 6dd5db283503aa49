// Printing onto the paper tape.
#pragma once

#include "support/simulator/device.h"

namespace tovex::sim
{

// Prints nothing while the tables switch printing off.
void Print(Device& device, std::string line);
// The two texts at the two edges of the tape.
void Print(Device& device, std::string_view left, std::string_view right);
void PrintSum(Device& device, std::string_view label, Money sum);
// "12.50"
std::string PrintedMoney(Money sum);

// Numbers a new document and prints its heading.
void BeginDocument(Device& device, std::string_view title, int operatorNumber);
void EndDocument(Device& device);
void PrintCliche(Device& device);
void PrintTrailer(Device& device);
void Cut(Device& device);

} // namespace tovex::sim

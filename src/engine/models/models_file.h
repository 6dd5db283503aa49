// The reader of "Models.xml", in which a deployment describes the devices it serves:
//
//   <Root>
//     <UseModelsInfo Value="1"/>
//     <Models>
//       <Model Name="..."> <ModelID Value="4"/> <CapSlip Value="0"/> ... </Model>
#pragma once

#include "engine/models/printer_model.h"

namespace tovex
{

// Appends the file's models and sorts the list by number. A missing or faulty file is only logged: the list keeps what
// was read before the fault.
void LoadModelsXml(TPrinterModels& models, const std::wstring& fileName);

} // namespace tovex

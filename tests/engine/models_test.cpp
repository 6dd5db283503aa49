#include "engine/models/models_file.h"
#include "foundation/register_names.h"
#include "platform/files.h"
#include "support/checks.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

namespace tovex::test
{
namespace
{

TPrinterModels Load(const std::wstring& content)
{
    const std::wstring path = ScratchPath(L"Models.xml");
    WriteTextFile(path, LR"(<?xml version="1.0" encoding="windows-1251"?><Root>)" + content + L"</Root>",
                  Encoding::Windows1251);
    TPrinterModels models;
    LoadModelsXml(models, path);
    return models;
}

TPrinterModels LoadModels(const std::wstring& models)
{
    return Load(LR"(<UseModelsInfo Value="1"/><Models>)" + models + L"</Models>");
}

// The number of an operation register whose name depends on the kind of device.
int RegisterWithTwoNames()
{
    int number = 0;
    while (number < 256 && GetOperRegisterName(number, true) == GetOperRegisterName(number, false))
        ++number;
    return number;
}

TEST(Models, TheCatalogueListsFixedParametersAndThenRegisters)
{
    EXPECT_EQ(ModelParamTotal(), 1023);
    const std::pair<int, int> numbers[] = {{0, 1},      {30, 34},    {83, 88},    {84, 1000},
                                           {339, 1255}, {340, 2000}, {596, 7096}, {1022, 7522}};
    for (const auto& [index, number] : numbers)
        EXPECT_EQ(static_cast<int>(ModelParamAt(index)), number);
    EXPECT_EQ(FailureOf([] { ModelParamAt(1023); }), L"List index out of bounds (1023)");
    EXPECT_EQ(FailureOf([] { ModelParamAt(-1); }), L"List index out of bounds (-1)");

    EXPECT_EQ(ModelParamText(ModelParamAt(596)), L"Денежный регистр 4096");
    EXPECT_EQ(FindModelParam(L"CashRegNumberEx4522"), ModelParamAt(1022));
    for (const auto* name :
         {L"capfn", L"ModelID", L"CashRegNumber256", L"CashRegNumber07", L"CashRegNumber", L"CashRegNumberEx1"})
        EXPECT_FALSE(FindModelParam(name)) << ToUtf8(name);
}

TEST(Models, ANewModelHasTheDefaultsAndRefusesUnknownNumbers)
{
    const TPrinterModel model;
    EXPECT_EQ(model.GetStrParamValue(ModelParam::CapJrnSensor), L"1");
    EXPECT_FALSE(model.GetCapFN());
    EXPECT_EQ(model.GetMaxLineCount512(), 600);
    EXPECT_EQ(model.GetCashRegName(241), GetCashRegisterName(241, true));
    EXPECT_EQ(model.GetCashRegNameEx(4096), GetCashRegisterName(4096, true));

    EXPECT_EQ(FailureOf([&] { model.GetStrParamValue(ModelParam{60}); }), L"Invalid parameter ID, 60");
    EXPECT_EQ(FailureOf([&] { model.GetCashRegNameEx(4523); }), L"Invalid parameter ID, 7523");
    EXPECT_EQ(FailureOf([&] { model.GetOperRegName(INT_MAX); }), L"Invalid parameter ID, -2147482649");
}

TEST(Models, AFlagIsReadFromANumberOrAWordAndFromNothingElse)
{
    TPrinterModel model;
    const std::pair<const wchar_t*, bool> values[] = {{L"-1", true}, {L"0", false}, {L"true", true}, {L"False", false}};
    for (const auto& [text, flag] : values)
    {
        model.SetStrParamValue(ModelParam::CapSKNO, text);
        EXPECT_EQ(model.GetCapSKNO(), flag) << ToUtf8(text);
    }
    model.SetStrParamValue(ModelParam::CapSKNO, L"");
    EXPECT_THROW(model.GetCapSKNO(), EConvertError);
}

TEST(Models, TheStorageFlagRenamesTheRegistersButNotTheExtendedOnes)
{
    const int number = RegisterWithTwoNames();
    TPrinterModel model;
    model.SetStrParamValue(RegisterParam(ModelParam::OperRegNumber, number), L"своё");
    model.SetStrParamValue(RegisterParam(ModelParam::CashRegNumberEx, 4096), L"своё");

    for (const bool hasStorage : {false, true})
    {
        model.SetBoolParamValue(ModelParam::CapFN, hasStorage);
        EXPECT_EQ(model.GetOperRegName(number), GetOperRegisterName(number, hasStorage));
        EXPECT_EQ(model.GetCashRegNameEx(4096), L"своё");
    }
}

TEST(Models, TheFileGivesModelsInTheOrderOfTheirNumbers)
{
    const TPrinterModels models = LoadModels(LR"(
        <Model Name="Весы"><ModelID Value="200"/></Model>
        <!-- A remark is no model. -->
        <Model Name="Касса">
          <ModelID Value="100"/> <Unknown/> <CapFN Value="0"/>
          <MaxLineWidth Value="72"/> <MaxLineWidth Value="80"/> <CashRegNumber5 Value="Выручка"/>
        </Model>)");

    EXPECT_EQ(models.GetNames(), L"Касса\r\nВесы\r\n");
    EXPECT_EQ(models.ItemByModelID(200)->GetMaxLineWidth(), 40);
    EXPECT_EQ(models.ItemByModelID(7), nullptr);

    const TPrinterModel& model = models.GetItem(0);
    EXPECT_EQ(model.GetMaxLineWidth(), 72);
    EXPECT_EQ(model.GetCashRegName(5), L"Выручка");
    EXPECT_EQ(model.GetOperRegName(RegisterWithTwoNames()), GetOperRegisterName(RegisterWithTwoNames(), true));
}

TEST(Models, AFaultInTheFileKeepsWhatWasReadBeforeIt)
{
    const std::wstring sound = LR"(<Model Name="A"><ModelID Value="9"/></Model>)";
    const std::pair<const wchar_t*, const wchar_t*> faults[] = {
        {LR"(<Model><ModelID Value="1"/></Model>)", L"A\r\n\r\n"},
        {LR"(<Model Name="B"/>)", L"A\r\nB\r\n"},
        {LR"(<Model Name="B"><ModelID Value="x"/></Model>)", L"A\r\nB\r\n"},
        {LR"(<Model Name="B"><ModelID Value="1"/><CapFN/></Model>)", L"A\r\nB\r\n"},
        {L"<Model", L""},
    };
    for (const auto& [fault, names] : faults)
        EXPECT_EQ(LoadModels(sound + fault + sound).GetNames(), names) << ToUtf8(fault);
    EXPECT_EQ(Load(L"<Models>" + sound + L"</Models>").GetCount(), 0);

    TPrinterModels models;
    LoadModelsXml(models, ScratchPath(L"missing.xml"));
    EXPECT_EQ(models.GetCount(), 0);
}

} // namespace
} // namespace tovex::test

#include "engine/operations/model_members.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

using ModelMembers = EngineTest;
using state::ModelValue;

TEST_F(ModelMembers, WithoutAFileOnlyAutomaticDetectionIsOffered)
{
    EXPECT_EQ(Get_ModelNames(Printer), L"Автоопределение\r\n");
    EXPECT_EQ(Get_ModelsCount(Printer), 0);
    EXPECT_EQ(Device.Trace(), "");
}

TEST_F(ModelMembers, AParameterIsReadByItsPositionOnceTheDeviceIsIdentified)
{
    Printer.ModelParamIndex = 3;
    ASSERT_TRUE(Succeeds(ReadModelParam));
    EXPECT_EQ(Device.Trace(), "FC F7");
    EXPECT_EQ(Printer.ModelParamNumber, 4);
    EXPECT_EQ(Printer.ModelParamValue, ModelValue(L"True"));
    EXPECT_EQ(Printer.ModelParamDescription, L"Весовой датчик чековой ленты");

    Printer.ModelParamIndex = Get_ModelParamCount(Printer);
    EXPECT_EQ(Printer.Run(ReadModelParam), DriverCode::Unknown);
    EXPECT_EQ(Printer.ResultCodeDescription, L"List index out of bounds (1023)");
    EXPECT_EQ(Printer.ModelParamNumber, 4);
}

TEST_F(ModelMembers, AParameterIsReadByItsNumber)
{
    const std::pair<int, ModelValue> values[] = {{31, 0}, {32, 250}, {33, L"ККТ-СИМУЛЯТОР"}, {72, L"18"}};
    for (const auto& [number, value] : values)
    {
        Printer.ModelParamNumber = number;
        ASSERT_TRUE(Succeeds(ReadModelParamValue));
        EXPECT_EQ(Printer.ModelParamValue, value) << number;
    }

    Printer.ModelParamNumber = 1007;
    ASSERT_TRUE(Succeeds(ReadModelParamDescription));
    EXPECT_EQ(Printer.ModelParamDescription, L"Операционный регистр 7");

    Printer.ModelParamNumber = 89;
    EXPECT_EQ(Printer.Run(ReadModelParamValue), DriverCode::InvalidProperty);
    EXPECT_EQ(Printer.ResultCodeDescription, L"Invalid parameter ID, 89");
    EXPECT_TRUE(Rejects(ReadModelParamDescription, L"ModelParamNumber, 89"));
}

} // namespace
} // namespace tovex::test

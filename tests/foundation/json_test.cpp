#include "foundation/json.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

TEST(JsonValues, WideTextsAreStringsAndMembersKeepTheirOrder)
{
    Json json = {{"z", L"Чек \"1\""}, {"view", std::wstring_view(L"я")}};
    AddStrAsList(AddStr(AddStr(json, "none", L""), "a", L"б"), "list", L"A");
    AddStrAsList(json, "no list", L"");

    EXPECT_EQ(JsonToText(json), LR"({"z":"Чек \"1\"","view":"я","a":"б","list":["A"]})");
    EXPECT_EQ(json["z"].get<std::wstring>(), L"Чек \"1\"");
}

TEST(JsonValues, ANullMemberCountsAsMissing)
{
    const Json json = TryParseJson(LR"({"text": "я", "number": 1.5, "null": null})").value();
    EXPECT_EQ(MemberText(json, "text"), L"я");
    EXPECT_EQ(MemberText(json, "number"), L"1.5");
    EXPECT_EQ(MemberText(json, "null"), std::nullopt);
    EXPECT_EQ(MemberText(json, "Text"), std::nullopt);
    EXPECT_EQ(FindMember(json["text"], "text"), nullptr);
}

TEST(JsonParsing, RefusesBrokenTextAndEndlessNesting)
{
    for (const char* text : {"", "{", "{} x", "[1e999]", "\"\xFF\""})
        EXPECT_FALSE(TryParseJson(text).has_value()) << text;

    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(TryParseJson(nested(64)).has_value());
    EXPECT_FALSE(TryParseJson(nested(100'000)).has_value());
    EXPECT_TRUE(TryParseJson(R"("\")" + nested(100) + '"').has_value());
}

} // namespace
} // namespace tovex::test

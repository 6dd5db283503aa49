#include "platform/code_page.h"
#include "platform/com.h"
#include "platform/scope.h"
#include "support/sandbox.h"
#include "typelib/identifiers.h"

#include <gtest/gtest.h>

namespace tovex::test
{
namespace
{

class TypeLibrary : public testing::Test
{
public:
    TypeLibrary() { OleCheck(LoadTypeLibEx(BuiltPath(L"Tovex.dll").c_str(), REGKIND_NONE, Library.Put())); }

    ComPtr<ITypeInfo> Type(const GUID& id) const
    {
        ComPtr<ITypeInfo> type;
        OleCheck(Library->GetTypeInfoOfGuid(id, type.Put()));
        return type;
    }

    TYPEATTR Attributes(const GUID& id) const
    {
        const ComPtr<ITypeInfo> type = Type(id);
        TYPEATTR* attributes = nullptr;
        OleCheck(type->GetTypeAttr(&attributes));
        const ScopeExit release([&] { type->ReleaseTypeAttr(attributes); });
        return *attributes;
    }

    std::wstring RussianName(const GUID& id, MEMBERID member) const
    {
        Bstr help;
        OleCheck(Type(id)->GetDocumentation(member, nullptr, help.Put(), nullptr, nullptr));
        return Decode(ToAnsi(help.Text()), Encoding::Utf8);
    }

    ComPtr<ITypeLib> Library;
};

TEST_F(TypeLibrary, HoldsTheInterfacesClassesAndEnumerations)
{
    constexpr int DispatchFunctions = 7;
    constexpr int Members = 1267;
    constexpr int Setters = 628;

    EXPECT_EQ(Library->GetTypeInfoCount(), 46u);
    EXPECT_EQ(Attributes(IID_ITovex51).cFuncs, DispatchFunctions + Members + Setters);
    EXPECT_EQ(Attributes(IID_ITovex1C).cFuncs, DispatchFunctions + 24);
    EXPECT_EQ(Attributes(IID_ITovex1C11).cFuncs, DispatchFunctions + 27);
    EXPECT_EQ(Attributes(IID_ITovex1C30).cFuncs, DispatchFunctions + 45);
    EXPECT_EQ(Attributes(CLSID_Tovex).cImplTypes, 22);
    EXPECT_EQ(Attributes(CLSID_Tovex).wTypeFlags, TYPEFLAG_FCANCREATE | TYPEFLAG_FCONTROL);
    EXPECT_EQ(Attributes(CLSID_Tovex3).cImplTypes, 10);
}

TEST_F(TypeLibrary, RussianNamesSurviveAsUtf8)
{
    EXPECT_EQ(RussianName(IID_ITovex51, 31), L"ФискальныйОтчётПоДиапазонуДат");
    EXPECT_EQ(RussianName(IID_ITovex51, 162), L"ИНН");
    EXPECT_EQ(RussianName(IID_ITovex1C30, 232), L"УстановитьЛокализацию ");
    EXPECT_EQ(RussianName(CLSID_Ormeta1C, MEMBERID_NIL), L"Товекс 1С");
}

} // namespace
} // namespace tovex::test

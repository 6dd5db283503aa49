#include "ui/pages/param_page.h"

#include "platform/exception.h"
#include "platform/format.h"

#include <algorithm>

namespace tovex::ui
{

TParamPage::TParamPage(std::wstring_view caption, std::vector<Field> fields, int tag)
    : Page(caption, std::move(fields)), FTag(tag)
{
}

TParamPage::~TParamPage()
{
    SetOwner(nullptr);
}

void TParamPage::SetOwner(TParamPages* owner)
{
    if (FOwner != nullptr)
        FOwner->RemoveItem(*this);
    if (owner != nullptr)
        owner->InsertItem(*this);
}

const DriverClient& TParamPage::GetDriver() const
{
    if (FOwner == nullptr)
        throw Exception(L"The page " + Caption() + L" belongs to no driver object");
    return FOwner->Driver();
}

int TParamPage::GetIndex() const
{
    return FOwner != nullptr ? FOwner->GetItemIndex(*this) : -1;
}

void TParamPage::Check(int code) const
{
    if (code == 0)
        return;
    const DriverClient& driver = GetDriver();
    throw Exception(Format(L"(%d) %s", driver.Get_ResultCode(), driver.Get_ResultCodeDescription()));
}

void TParamPage::UpdateAllPages()
{
    if (FOwner != nullptr)
        FOwner->UpdatePage();
}

TParamPages::~TParamPages()
{
    // Each page takes itself out of the list as it goes.
    while (!FList.empty())
        delete FList.front();
}

TParamPage& TParamPages::GetItem(int index) const
{
    if (index < 0 || index >= GetCount())
        throw Exception(Format(L"List index out of bounds (%d)", index));
    return *FList[static_cast<std::size_t>(index)];
}

int TParamPages::GetItemIndex(const TParamPage& page) const
{
    const auto found = std::ranges::find(FList, &page);
    return found == FList.end() ? -1 : static_cast<int>(found - FList.begin());
}

TParamPage& TParamPages::Add(std::unique_ptr<TParamPage> page)
{
    TParamPage& added = *page.release();
    added.SetOwner(this);
    return added;
}

void TParamPages::InsertItem(TParamPage& page)
{
    FList.push_back(&page);
    page.FOwner = this;
}

void TParamPages::RemoveItem(TParamPage& page)
{
    page.FOwner = nullptr;
    std::erase(FList, &page);
}

int TParamPages::PageIndexByTag(int tag) const
{
    const auto found = std::ranges::find(FList, tag, &TParamPage::Tag);
    return found == FList.end() ? -1 : static_cast<int>(found - FList.begin());
}

void TParamPages::UpdatePage() const
{
    for (TParamPage* page : FList)
        page->UpdatePage();
}

void TParamPages::UpdateObject() const
{
    for (TParamPage* page : FList)
        page->UpdateObject();
}

} // namespace tovex::ui

// A settings page bound to one driver object, and the ordered list of pages that a holder dialog shows.
#pragma once

#include "ui/kit/page.h"

#include <memory>
#include <vector>

namespace tovex::ui
{

class TParamPages;

class TParamPage : public Page
{
public:
    // Pages that a holder finds by kind (the connection pages) carry a tag.
    TParamPage(std::wstring_view caption, std::vector<Field> fields, int tag = 0);
    // Leaves its list first.
    ~TParamPage() override;

    int Tag() const { return FTag; }

    // What the page is about, for a holder's hint.
    virtual std::wstring GetInfo() const { return {}; }
    // The rows from the driver object into the controls.
    virtual void UpdatePage() { Load(GetDriver()); }
    // The rows' defaults into the controls; a page may write its defaults to the driver object instead.
    virtual void SetDefaults() { LoadDefaults(); }
    // The controls into the driver object; raises with the message to show on a bad value.
    virtual void UpdateObject() { Store(GetDriver()); }

    // Out of the list that holds it, if any, and to the end of the given one, if any.
    void SetOwner(TParamPages* owner);
    TParamPages* Owner() const { return FOwner; }
    // The owner list's driver object; raises when the page is in no list.
    const DriverClient& GetDriver() const;
    int GetIndex() const;
    // Raises "(code) text" with the driver's ResultCode and ResultCodeDescription unless the code is 0.
    void Check(int code) const;
    // Every page of the owner list reads its values again.
    void UpdateAllPages();

private:
    friend class TParamPages;

    TParamPages* FOwner = nullptr;
    int FTag;
};

class TParamPages
{
public:
    explicit TParamPages(DriverClient driver) : FDriver(std::move(driver)) {}
    TParamPages(const TParamPages&) = delete;
    TParamPages& operator=(const TParamPages&) = delete;
    // Frees every page still in the list.
    ~TParamPages();

    const DriverClient& Driver() const { return FDriver; }

    int GetCount() const { return static_cast<int>(FList.size()); }
    // Raises on an index outside the list.
    TParamPage& GetItem(int index) const;
    int GetItemIndex(const TParamPage& page) const;
    // The list owns a page that it is given.
    TParamPage& Add(std::unique_ptr<TParamPage> page);
    void InsertItem(TParamPage& page);
    void RemoveItem(TParamPage& page);
    // The first page with the tag, or -1.
    int PageIndexByTag(int tag) const;

    // Each page in list order; UpdateObject stops at the first page that raises.
    void UpdatePage() const;
    void UpdateObject() const;

    // The page shown by a holder that keeps its index in the list; -1 for none.
    int PageIndex = -1;

private:
    DriverClient FDriver;
    std::vector<TParamPage*> FList;
};

} // namespace tovex::ui

// The additional actions that a 1C driver object offers as buttons, and their "Actions" document.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tovex
{

class TDevice1C;

class TAdditionalAction
{
public:
    virtual ~TAdditionalAction() = default;

    virtual void Execute(TDevice1C& device) = 0;
    // The key that 1C passes to DoAdditionalAction.
    virtual std::wstring GetName() const = 0;
    virtual std::wstring GetCaption() const = 0;
};

class TAdditionalActions
{
public:
    void Add(std::unique_ptr<TAdditionalAction> action) { FList.push_back(std::move(action)); }
    std::size_t GetCount() const { return FList.size(); }

    // The first of that name, letter case included; null when there is none.
    TAdditionalAction* ItemByName(std::wstring_view name) const;

    std::wstring ToString() const;

private:
    std::vector<std::unique_ptr<TAdditionalAction>> FList;
};

// The two actions of interfaces 1.7, 2.2 and 3.x, which print a report of the device's registers.
class TPrintTaxReportAdditionalAction final : public TAdditionalAction
{
public:
    void Execute(TDevice1C& device) override;
    std::wstring GetName() const override { return L"TaxReport"; }
    std::wstring GetCaption() const override { return L"Отчет по налогам"; }
};

class TPrintDepartmentReportAdditionalAction final : public TAdditionalAction
{
public:
    void Execute(TDevice1C& device) override;
    std::wstring GetName() const override { return L"DepartmentReport"; }
    std::wstring GetCaption() const override { return L"Отчет по отделам"; }
};

} // namespace tovex

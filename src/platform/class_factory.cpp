#include "platform/class_factory.h"

#include "platform/com_object.h"

namespace tovex
{
namespace
{

class ClassFactory final : public ComObject<IClassFactory>
{
public:
    explicit ClassFactory(std::function<ComPtr<IUnknown>()> create) : FCreate(std::move(create)) {}

    HRESULT CreateInstance(IUnknown* outer, REFIID id, void** object) override
    {
        return ComCall([&] {
            Required(object) = nullptr;
            return outer ? CLASS_E_NOAGGREGATION : FCreate()->QueryInterface(id, object);
        });
    }

    HRESULT LockServer(BOOL lock) override
    {
        ServerLock::Change(lock ? 1 : -1);
        return S_OK;
    }

private:
    std::function<ComPtr<IUnknown>()> FCreate;
};

} // namespace

ComPtr<IClassFactory> MakeClassFactory(std::function<ComPtr<IUnknown>()> create)
{
    return MakeComObject<ClassFactory>(std::move(create)).Get();
}

} // namespace tovex

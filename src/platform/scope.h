// Putting things back when a scope ends, however it ends. Only for clean-up that cannot fail.
#pragma once

#include <type_traits>
#include <utility>

namespace tovex
{

template <class Action>
class ScopeExit
{
public:
    explicit ScopeExit(Action action) : FAction(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { FAction(); }

private:
    Action FAction;
};

// Restores a variable's value; with a second argument, gives it another one meanwhile.
template <class Value>
class ScopedValue
{
public:
    explicit ScopedValue(Value& variable) : FVariable(variable), FSaved(variable) {}
    ScopedValue(Value& variable, std::type_identity_t<Value> value)
        : FVariable(variable), FSaved(std::exchange(variable, std::move(value)))
    {
    }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { FVariable = std::move(FSaved); }

private:
    Value& FVariable;
    Value FSaved;
};

} // namespace tovex

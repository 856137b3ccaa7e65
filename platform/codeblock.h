#pragma once

#include "platform/value.h"

#include <functional>

namespace zpv {

// A callable value: compiled script blocks and C++ callbacks share this one type.
class PLATFORM_EXPORT CodeBlock
{
public:
    virtual ~CodeBlock();
    virtual Value eval(std::span<const Value> args) = 0;
    // The source text when the block came from a script, for messages.
    virtual QString source() const { return {}; }
};

class PLATFORM_EXPORT FunctionBlock final : public CodeBlock
{
public:
    using Fn = std::function<Value(std::span<const Value>)>;
    explicit FunctionBlock(Fn fn) : m_fn(std::move(fn)) {}
    Value eval(std::span<const Value> args) override { return m_fn(args); }

private:
    Fn m_fn;
};

inline Value makeBlock(FunctionBlock::Fn fn)
{
    return Value(BlockPtr(std::make_shared<FunctionBlock>(std::move(fn))));
}

// Evaluates a block value; anything else evaluates to itself.
PLATFORM_EXPORT Value evalValue(const Value &v, std::span<const Value> args = {});

} // namespace zpv

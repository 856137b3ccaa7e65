#pragma once

#include "platform/codeblock.h"
#include "platform/script/node.h"

namespace zpv::script::detail {

// Parameters of a block activation kept on the heap, so blocks made inside it can capture them.
struct Env
{
    std::vector<Value> slots;
    std::shared_ptr<Env> parent;
};

// A compiled block with the parameters of the blocks around it that it captured.
class CompiledBlock final : public CodeBlock
{
public:
    CompiledBlock(std::shared_ptr<const BlockCode> code, std::shared_ptr<Env> captured,
                  QString source = {})
        : m_code(std::move(code)), m_captured(std::move(captured)), m_source(std::move(source))
    {
    }

    // Never throws: an abandoned run answers NIL and leaves the break request set.
    Value eval(std::span<const Value> args) override;
    QString source() const override { return m_source; }

    // For the cycle collector (cycles.h).
    const std::shared_ptr<Env> &captured() const { return m_captured; }
    std::shared_ptr<Env> takeCaptured() { return std::move(m_captured); }

private:
    Value run(std::span<const Value> args);
    // Called inside a catch handler only.
    Value failedInternally() const;

    std::shared_ptr<const BlockCode> m_code;
    std::shared_ptr<Env> m_captured;
    QString m_source;
};

// Whether a block activation is running on this thread.
bool scriptRunning();

} // namespace zpv::script::detail

#pragma once

#include "platform/script/node.h"

namespace zpv::script::detail {

struct CompileOutput
{
    std::shared_ptr<const BlockCode> code; // null on error
    QString error;
    int position = 0;
};

// The text as a block: a block literal is that block; any other expression (or list) becomes
// the body of a block without parameters.
CompileOutput compile(const QString &text);

} // namespace zpv::script::detail

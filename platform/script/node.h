#pragma once

#include "platform/functionregistry.h"
#include "platform/value.h"

#include <atomic>
#include <memory>
#include <vector>

namespace zpv::script::detail {

enum class Op : unsigned char {
    Const,
    Param,    // a parameter of this block or of an enclosing one (depth, slot)
    MemVar,   // a private, public or process-wide variable, by name
    ArrayLit,
    BlockLit,
    Call,     // a registered function by name
    Ref,      // @kids[0]: an argument of a Call passed by reference (a Param or a MemVar)
    Iif,      // IIF/IF, evaluated lazily
    List,     // e1, e2, ...: the value of the last
    Member,   // kids[0]:name
    Method,   // kids[0]:name(kids[1..])
    Index,    // kids[0][kids[1]]
    Neg, Not,
    Add, Sub, Mul, Div, Mod, Pow,
    Eq, ExactEq, Ne, Lt, Le, Gt, Ge, Contains,
    And, Or,
    Chain,    // kids[0] op1 kids[1] op2 ...: a left-associative run of one precedence level;
              // kids[1..] are links whose op and name are the operator and kids[0] the operand
    Assign,   // kids[0] := kids[1]; `sub` holds the operator of +=, -=, ...
    PreInc, PreDec, PostInc, PostDec,
};

struct BlockCode;
struct Frame;
struct Node;

// The compiled form: each node carries the code that evaluates it, chosen once when the block is
// compiled (interpreter.cpp, lower()) from the node's kind and what its operands are known to be.
using RunFn = Value (*)(const Node &, Frame &);
// As a condition; an operand that is not logical is `owner`'s error.
using TestFn = bool (*)(const Node &, const Node &owner, Frame &);
// As a number without making a value; false (having done nothing) when an operand is not a
// number, and the caller evaluates the node as a value instead. Only nodes without effects have
// one: constants, parameters, arithmetic over them, Len of a parameter.
using NumFn = bool (*)(const Node &, const Frame &, double &);

struct Node
{
    Op op = Op::Const;
    Op sub = Op::Const;
    bool refArgs = false; // a Call with arguments passed by reference
    int pos = 0;   // 1-based position in the source text
    int slot = 0;
    int depth = 0;
    Value constant;
    QString text;      // a text constant's text, read without copying the value
    QString name;      // as written, for messages
    QString upperName; // for lookups
    std::vector<std::unique_ptr<Node>> kids;
    std::shared_ptr<const BlockCode> block;
    // Resolved on first call: functions may be registered after compiling (deliverables load late).
    mutable std::atomic<NativeFunction> fn{nullptr};
    RunFn run = nullptr;
    TestFn test = nullptr;
    NumFn num = nullptr;                                    // null: not known to be a number
    const Node *k0 = nullptr, *k1 = nullptr, *k2 = nullptr; // the first kids

    Node() = default;
    Node(const Node &) = delete;
    Node &operator=(const Node &) = delete;
    // Frees the subtree without recursion: a refused text may hold a very deep tree.
    ~Node();
};

struct BlockCode
{
    int paramCount = 0;
    // A block holding block literals keeps its parameters on the heap so the inner blocks can
    // capture them; otherwise they live on the C++ stack of the evaluation.
    bool heapFrame = false;
    int depth = 0; // of the body's tree, nested blocks not counted: the stack one activation needs
    // Whether the body assigns its own parameters; if not, an activation reads the caller's
    // arguments in place instead of copying them.
    bool writesParams = false;
    std::unique_ptr<Node> body; // a List
    const Node *entry = nullptr; // what a run evaluates: the body, or its only expression
    QString source;
};

// Chooses the code of every node of the block's body (not of the blocks nested in it).
void lower(BlockCode &code);

} // namespace zpv::script::detail

#include "platform/script/interpreter.h"

#include "platform/dyn.h"
#include "platform/errorhandler.h"
#include "platform/eventlog.h"
#include "platform/script/cycles.h"
#include "platform/script/rtsupport.h"
#include "platform/script/stackguard.h"
#include "platform/script/varstore.h"

#include <cmath>
#include <memory>

// The run-time library's Len, known to the compiled form by its address.
extern "C" void zpv_fn_LEN(const zpv::Value *argv, int argc, zpv::Value *result,
                           zpv::ArgRefs *refs) noexcept;

namespace zpv::script::detail {

struct Frame
{
    Value *slots;
    Env *captured;
    const std::shared_ptr<Env> *own; // this activation's heap parameters, or null
};

namespace {

// Unwinds a script whose error handler answered Break; caught in CompiledBlock::eval.
struct Unwind
{
};

constexpr int kMaxDepth = 400;

thread_local int t_depth ZPV_SCRIPT_FAST_TLS = 0; // block activations running

// Up to `capacity` values (arguments of a call, parameters of an activation) without touching
// the heap for the usual few; only the values added are ever constructed.
class ValueBuffer
{
public:
    explicit ValueBuffer(size_t capacity)
        : m_data(capacity <= kInline ? reinterpret_cast<Value *>(m_inline)
                                     : static_cast<Value *>(::operator new(capacity * sizeof(Value))))
    {
    }
    ~ValueBuffer()
    {
        std::destroy_n(m_data, m_size);
        if (m_data != reinterpret_cast<Value *>(m_inline))
            ::operator delete(m_data);
    }
    ValueBuffer(const ValueBuffer &) = delete;
    ValueBuffer &operator=(const ValueBuffer &) = delete;

    template<typename... A>
    void add(A &&...init)
    {
        std::construct_at(m_data + m_size, std::forward<A>(init)...);
        ++m_size;
    }
    Value *data() { return m_data; }
    std::span<const Value> span() const { return {m_data, m_size}; }

private:
    static constexpr size_t kInline = 8;
    alignas(Value) unsigned char m_inline[kInline * sizeof(Value)];
    Value *m_data;
    size_t m_size = 0;
};

Value raise(const Node &n, int genCode, const QString &description, ValueList args = {})
{
    ErrorInfo info;
    info.genCode = genCode;
    info.description = description;
    info.operation = n.name;
    info.args = std::move(args);
    info.canRetry = false;
    info.canDefault = true;
    if (raiseError(info) == ErrorAction::Break)
        throw Unwind{};
    return {};
}

// Calls nested too deep cannot be repaired by going on (the same nesting would follow, each
// level doubling the work), so the script is abandoned whatever the handler answers.
[[noreturn]] void abandonTooDeep(const QString &operation)
{
    ErrorInfo info;
    info.genCode = ErrorCode::TooDeep;
    info.description = QStringLiteral("Pozivi su ugnježdeni preduboko");
    info.operation = operation;
    info.canDefault = false;
    if (raiseError(info) != ErrorAction::Break) {
        ErrorTrap abandon; // answers Break: sets the request the callers unwind on
        raiseError(info);
    }
    throw Unwind{};
}

Value raiseInfo(const ErrorInfo &info)
{
    if (raiseError(info) == ErrorAction::Break)
        throw Unwind{};
    return {};
}

// Runs outside code (a native function, a Dyn object): its failures become script errors and a
// Break requested inside it unwinds this script too.
// `failed` tells a caller that the failure was raised already.
template<typename F>
Value callOut(const Node &n, F &&fn, bool *failed = nullptr)
{
    clearBreakRequest();
    Value out;
    try {
        out = fn();
    } catch (const ScriptError &e) {
        if (failed)
            *failed = true;
        return raiseInfo(e.info());
    } catch (const std::exception &e) {
        if (failed)
            *failed = true;
        return raise(n, ErrorCode::Failed, QString::fromLocal8Bit(e.what()));
    }
    if (breakRequested())
        throw Unwind{};
    return out;
}

QString kindMismatch()
{
    return QStringLiteral("Neispravan tip argumenta");
}

// `needle` in `text`, as QString::contains; a single character is the common case ("$ 'IU'").
bool textContains(const QString &text, const QString &needle)
{
    return needle.size() == 1 ? text.contains(needle.front()) : text.contains(needle);
}

Value tooLong(const Node &n, const Value &a, const Value &b)
{
    return raise(n, ErrorCode::Argument, QStringLiteral("Tekst bi bio predugačak"), {a, b});
}

Value joinText(const Value &a, const Value &b, const Node &n)
{
    if (a.isBytes() || b.isBytes()) {
        const QByteArray x = a.byteData();
        const QByteArray y = b.byteData();
        if (x.size() + y.size() > kMaxTextLength)
            return tooLong(n, a, b);
        return Value::bytes(x + y);
    }
    const QString x = a.text();
    const QString y = b.text();
    if (x.size() + y.size() > kMaxTextLength)
        return tooLong(n, a, b);
    return Value(x + y);
}

// A date moved by whole days. Outside the years 1 to 9999 it is an error, not a date whose
// text no longer has eight digits.
Value shiftDate(const Node &n, const Value &date, double days, const Value &a, const Value &b)
{
    const QDate d = date.date();
    if (d.isNull())
        return date;
    constexpr double kSpan = 3700000; // more days than the years 1 to 9999 hold
    if (std::fabs(days) < kSpan) { // NaN fails too
        const QDate moved = d.addDays(qint64(days));
        if (moved.year() >= 1 && moved.year() <= 9999)
            return Value(moved);
    }
    return raise(n, ErrorCode::Argument, QStringLiteral("Datum je van opsega"), {a, b});
}

Value binaryOp(Op op, const Value &a, const Value &b, const Node &n)
{
    switch (op) {
    case Op::Add:
        if (a.isNumber() && b.isNumber())
            return Value(a.number() + b.number());
        if (a.isCharacter() && b.isCharacter())
            return joinText(a, b, n);
        if (a.isDate() && b.isNumber())
            return shiftDate(n, a, b.number(), a, b);
        if (a.isNumber() && b.isDate())
            return shiftDate(n, b, a.number(), a, b);
        break;
    case Op::Sub:
        if (a.isNumber() && b.isNumber())
            return Value(a.number() - b.number());
        if (a.isDate() && b.isDate()) {
            if (a.date().isNull() || b.date().isNull())
                return Value(0);
            return Value(double(b.date().daysTo(a.date())));
        }
        if (a.isDate() && b.isNumber())
            return shiftDate(n, a, -b.number(), a, b);
        if (a.isText() && b.isText()) {
            // The left text's trailing blanks move to the end of the result.
            QString left = a.text();
            if (left.size() + b.text().size() > kMaxTextLength)
                return tooLong(n, a, b);
            int keep = int(left.size());
            while (keep > 0 && left[keep - 1] == u' ')
                --keep;
            const int blanks = int(left.size()) - keep;
            left.truncate(keep);
            return Value(left + b.text() + QString(blanks, u' '));
        }
        break;
    case Op::Mul:
        if (a.isNumber() && b.isNumber())
            return Value(a.number() * b.number());
        break;
    case Op::Div:
        if (a.isNumber() && b.isNumber())
            return Value(b.number() == 0.0 ? 0.0 : a.number() / b.number());
        break;
    case Op::Mod:
        if (a.isNumber() && b.isNumber())
            return Value(b.number() == 0.0 ? 0.0 : std::fmod(a.number(), b.number()));
        break;
    case Op::Pow:
        if (a.isNumber() && b.isNumber())
            return Value(std::pow(a.number(), b.number()));
        break;
    default: break;
    }
    return raise(n, ErrorCode::Argument, kindMismatch(), {a, b});
}

struct LRef
{
    Value *slot = nullptr; // parameters
    Value container;       // the object of a member, the array of an element
    int index = -1;
};

class Interp
{
public:
    static Value eval(const Node &n, Frame &f) { return n.run(n, f); }
    // Any node the slow way: the fallback of every compiled form.
    static Value generic(const Node &n, Frame &f);
    static void lowerNode(Node &n);

private:
    static Value &param(const Node &n, const Frame &f)
    {
        if (n.depth == 0)
            return f.slots[n.slot];
        Env *e = f.captured;
        for (int d = 1; d < n.depth; ++d)
            e = e->parent.get();
        return e->slots[size_t(n.slot)];
    }

    static Value list(const Node &n, Frame &f)
    {
        if (n.kids.size() == 1)
            return eval(*n.kids[0], f);
        Value last;
        for (const auto &k : n.kids)
            last = eval(*k, f);
        return last;
    }

    static bool logicalOperand(const Node &n, const Value &v)
    {
        if (v.isLogical()) [[likely]]
            return v.logical();
        return notLogical(n, v);
    }

    [[gnu::noinline]] static bool notLogical(const Node &n, const Value &v)
    {
        raise(n, ErrorCode::Argument, kindMismatch(), {v});
        return false;
    }

    static Value call(const Node &n, Frame &f)
    {
        NativeFunction fn = n.fn.load(std::memory_order_relaxed);
        if (!fn) {
            fn = FunctionRegistry::find(n.upperName);
            if (!fn)
                return raise(n, ErrorCode::NoFunction,
                             QStringLiteral("Funkcija %1 ne postoji").arg(n.name));
            n.fn.store(fn, std::memory_order_relaxed);
        }
        ValueBuffer args(n.kids.size());
        for (const auto &k : n.kids)
            args.add(eval(*k, f));
        if (n.refArgs) [[unlikely]] {
            CallRefs refs(n, f);
            return callOut(n, [&] { return callNative(fn, args.span(), &refs); });
        }
        return callOut(n, [&] { return callNative(fn, args.span()); });
    }

    // The variables a call passed by reference, assigned as an assignment would; a private or
    // public is found by its name when assigned.
    class CallRefs final : public ArgRefs
    {
    public:
        CallRefs(const Node &call, Frame &f) : m_call(call), m_frame(f) {}
        bool isRef(int i) const override
        {
            return i >= 0 && size_t(i) < m_call.kids.size() && m_call.kids[size_t(i)]->op == Op::Ref;
        }
        bool assign(int i, const Value &value) override
        {
            if (!isRef(i))
                return false;
            const Node &target = *m_call.kids[size_t(i)]->kids[0];
            LRef r = resolve(target, m_frame);
            writeRef(target, r, value);
            return true;
        }

    private:
        const Node &m_call;
        Frame &m_frame;
    };

    // A message to an object: a member read (a method without arguments when no member has the
    // name) or a method call with arguments.
    static Value send(const Node &n, const Value &obj, std::span<const Value> args, bool read)
    {
        const ObjectPtr &o = obj.object();
        if (!o)
            return raise(n, ErrorCode::NoMember,
                         QStringLiteral("Član %1 se traži od vrednosti koja nije objekat")
                             .arg(n.name),
                         {obj});
        bool found = false;
        bool failed = false;
        Value out = callOut(
            n,
            [&] {
                Value v;
                found = (read && o->getMember(n.name, v)) || o->callMethod(n.name, args, v);
                return v;
            },
            &failed);
        if (!found && !failed)
            return raise(n, ErrorCode::NoMember,
                         QStringLiteral("Objekat %1 nema člana %2").arg(o->className(), n.name),
                         {obj});
        return out;
    }

    static Value memberRead(const Node &n, const Value &obj) { return send(n, obj, {}, true); }

    static Value method(const Node &n, Frame &f)
    {
        const Value obj = eval(*n.kids[0], f);
        ValueBuffer args(n.kids.size() - 1);
        for (size_t i = 1; i < n.kids.size(); ++i)
            args.add(eval(*n.kids[i], f));
        return send(n, obj, args.span(), false);
    }

    // 0-based position of an element, or -1 after raising the bound error.
    static int elementIndex(const Node &n, const Value &array, const Value &index)
    {
        if (!array.isArray() || !index.isNumber()) {
            raise(n, ErrorCode::Argument, kindMismatch(), {array, index});
            return -1;
        }
        const double i = std::trunc(index.number());
        if (!(i >= 1 && i <= array.size())) { // NaN fails too
            raise(n, ErrorCode::Bound, QStringLiteral("Indeks niza je van opsega"), {array, index});
            return -1;
        }
        return int(i) - 1;
    }

    static LRef resolve(const Node &t, Frame &f)
    {
        LRef r;
        switch (t.op) {
        case Op::Param: r.slot = &param(t, f); break;
        case Op::Member: r.container = eval(*t.kids[0], f); break;
        case Op::Index: {
            r.container = eval(*t.kids[0], f);
            const Value idx = eval(*t.kids[1], f);
            r.index = elementIndex(t, r.container, idx);
            break;
        }
        default: break;
        }
        return r;
    }

    static Value readRef(const Node &t, const LRef &r)
    {
        switch (t.op) {
        case Op::Param: return *r.slot;
        case Op::MemVar: return memVar(t);
        case Op::Member: return memberRead(t, r.container);
        case Op::Index: return r.index < 0 ? Value() : r.container.at(r.index);
        default: return {};
        }
    }

    static void writeRef(const Node &t, LRef &r, const Value &v)
    {
        switch (t.op) {
        case Op::Param: *r.slot = v; return;
        case Op::MemVar: writeVariable(t.upperName, v); return;
        case Op::Member: {
            const ObjectPtr &o = r.container.object();
            if (!o) {
                raise(t, ErrorCode::NoMember,
                      QStringLiteral("Član %1 se traži od vrednosti koja nije objekat").arg(t.name),
                      {r.container, v});
                return;
            }
            bool ok = false;
            bool failed = false;
            callOut(
                t,
                [&] {
                    ok = o->setMember(t.name, v);
                    return Value();
                },
                &failed);
            if (!ok && !failed)
                raise(t, ErrorCode::NoMember,
                      QStringLiteral("Objekat %1 nema člana %2").arg(o->className(), t.name),
                      {r.container, v});
            return;
        }
        case Op::Index:
            // The right side may have shrunk the array meanwhile.
            if (r.index >= 0 && r.index < r.container.size()) {
                (*r.container.arrayPtr())[size_t(r.index)] = v;
                noteStore(r.container.arrayPtr(), v);
            }
            else if (r.index >= 0)
                raise(t, ErrorCode::Bound, QStringLiteral("Indeks niza je van opsega"),
                      {r.container, Value(r.index + 1)});
            return;
        default: return;
        }
    }

    static Value memVar(const Node &n)
    {
        if (Value *v = findPrivate(n.upperName))
            return *v;
        if (std::optional<Value> v = readVariable(n.upperName))
            return *v;
        return raise(n, ErrorCode::NoVariable, QStringLiteral("Promenljiva %1 ne postoji").arg(n.name));
    }

    static Value assign(const Node &n, Frame &f)
    {
        const Node &t = *n.kids[0];
        LRef r = resolve(t, f);
        Value v;
        if (n.sub == Op::Const) {
            v = eval(*n.kids[1], f);
        } else {
            const Value current = readRef(t, r);
            v = binaryOp(n.sub, current, eval(*n.kids[1], f), n);
        }
        writeRef(t, r, v);
        return v;
    }

    static Value step(const Node &n, Frame &f)
    {
        const Node &t = *n.kids[0];
        LRef r = resolve(t, f);
        const Value current = readRef(t, r);
        const double delta = (n.op == Op::PreInc || n.op == Op::PostInc) ? 1.0 : -1.0;
        Value next;
        if (current.isNumber())
            next = Value(current.number() + delta);
        else if (current.isDate())
            next = shiftDate(n, current, delta, current, Value(delta));
        else
            return raise(n, ErrorCode::Argument, kindMismatch(), {current});
        if (next.isNil())
            return next; // the step failed: the variable keeps its value
        writeRef(t, r, next);
        return (n.op == Op::PreInc || n.op == Op::PreDec) ? next : current;
    }

    static bool ordered(Op op, int c)
    {
        switch (op) {
        case Op::Eq:
        case Op::ExactEq: return c == 0;
        case Op::Ne: return c != 0;
        case Op::Lt: return c < 0;
        case Op::Le: return c <= 0;
        case Op::Gt: return c > 0;
        default: return c >= 0;
        }
    }

    static int sign(double d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

    // =, ==, !=, <, <=, >, >= (not $)
    static bool isComparison(Op op)
    {
        return op == Op::Eq || op == Op::ExactEq || op == Op::Ne || op == Op::Lt || op == Op::Le
               || op == Op::Gt || op == Op::Ge;
    }

    static Value compare(const Node &n, const Value &a, const Value &b)
    {
        if (a.isNumber() && b.isNumber() && n.op != Op::Contains) {
            // Numbers compare as compareValues does, without the call.
            return Value(ordered(n.op, sign(a.number() - b.number())));
        }
        switch (n.op) {
        case Op::Eq:
        case Op::ExactEq:
        case Op::Ne: {
            const std::optional<bool> eq = valuesEqual(a, b, n.op == Op::ExactEq);
            if (!eq)
                return raise(n, ErrorCode::Argument, kindMismatch(), {a, b});
            return Value(n.op == Op::Ne ? !*eq : *eq);
        }
        case Op::Contains:
            if (!a.isCharacter() || !b.isCharacter())
                return raise(n, ErrorCode::Argument, kindMismatch(), {a, b});
            if (a.isBytes() || b.isBytes())
                return Value(b.byteData().contains(a.byteData()));
            return Value(textContains(b.text(), a.text()));
        default: break;
        }
        const std::optional<int> c = compareValues(a, b, false);
        if (!c)
            return raise(n, ErrorCode::Argument, kindMismatch(), {a, b});
        return Value(ordered(n.op, *c));
    }

    static bool isLeaf(const Node &n) { return n.op == Op::Const || n.op == Op::Param; }

    // A constant or a parameter read in place; anything else is evaluated into `held`.
    static const Value &operand(const Node &n, Frame &f, std::optional<Value> &held)
    {
        if (n.op == Op::Const)
            return n.constant;
        if (n.op == Op::Param)
            return param(n, f);
        return held.emplace(eval(n, f));
    }

    static Value binary(const Node &n, Frame &f)
    {
        const Node &left = *n.kids[0];
        const Node &right = *n.kids[1];
        // A parameter read in place must not change while the right side runs.
        if (left.op == Op::Const || (left.op == Op::Param && isLeaf(right))) {
            std::optional<Value> unused;
            return apply(n, operand(left, f, unused), right, f);
        }
        return apply(n, eval(left, f), right, f);
    }

    // `a op rhs` for the operator node `op` (a binary node or a link of a chain); the right
    // operand is evaluated only when the operator needs it.
    // (.AND. and .OR. go through test().)
    static Value apply(const Node &op, const Value &a, const Node &rhs, Frame &f)
    {
        std::optional<Value> held;
        const Value &b = operand(rhs, f, held);
        if (isComparison(op.op) || op.op == Op::Contains)
            return compare(op, a, b);
        if (a.isNumber() && b.isNumber()) {
            switch (op.op) {
            case Op::Add: return Value(a.number() + b.number());
            case Op::Sub: return Value(a.number() - b.number());
            case Op::Mul: return Value(a.number() * b.number());
            default: break;
            }
        }
        return binaryOp(op.op, a, b, op);
    }

    // A condition as a bool, without making logical values on the way; an operand that is not
    // logical is `owner`'s error, as when the condition is evaluated as a value.
    static bool test(const Node &n, const Node &owner, Frame &f) { return n.test(n, owner, f); }

    static bool genericTest(const Node &n, const Node &owner, Frame &f)
    {
        switch (n.op) {
        case Op::And: return test(*n.kids[0], n, f) && test(*n.kids[1], n, f);
        case Op::Or: return test(*n.kids[0], n, f) || test(*n.kids[1], n, f);
        case Op::Not: return !test(*n.kids[0], n, f);
        case Op::Chain: {
            const Op kind = n.kids[1]->op;
            if (kind != Op::And && kind != Op::Or)
                break;
            bool acc = test(*n.kids[0], *n.kids[1], f);
            for (size_t i = 1; i < n.kids.size(); ++i) {
                const Node &link = *n.kids[i];
                acc = kind == Op::And ? acc && test(*link.kids[0], link, f)
                                      : acc || test(*link.kids[0], link, f);
            }
            return acc;
        }
        default:
            if (isComparison(n.op) && isLeaf(*n.kids[0]) && isLeaf(*n.kids[1])) {
                std::optional<Value> unused;
                const Value &a = operand(*n.kids[0], f, unused);
                const Value &b = operand(*n.kids[1], f, unused);
                if (a.isNumber() && b.isNumber())
                    return ordered(n.op, sign(a.number() - b.number()));
            }
            break;
        }
        return logicalOperand(owner, eval(n, f));
    }

    static Value chain(const Node &n, Frame &f)
    {
        Value acc = eval(*n.kids[0], f);
        for (size_t i = 1; i < n.kids.size(); ++i) {
            const Node &link = *n.kids[i];
            acc = apply(link, acc, *link.kids[0], f);
        }
        return acc;
    }

    // The compiled forms. Each answers exactly what generic() would; where an operand turns out
    // not to be of the kind a form expects, it hands the node to generic(), which evaluates it
    // again from the start (only forms whose operands have no effects do so).

    static Value runConst(const Node &n, Frame &) { return n.constant; }
    static Value runParam(const Node &n, Frame &f) { return f.slots[n.slot]; }
    static Value runIif(const Node &n, Frame &f)
    {
        return test(*n.k0, n, f) ? eval(*n.k1, f) : eval(*n.k2, f);
    }
    static Value runLogical(const Node &n, Frame &f) { return Value(test(n, n, f)); }
    static Value runNumber(const Node &n, Frame &f)
    {
        double d;
        if (n.num(n, f, d))
            return Value(d);
        return generic(n, f);
    }

    // An operand as a number; the parameter of this block read here, without the call.
    static bool number(const Node &k, const Frame &f, double &out)
    {
        if (k.op == Op::Param && k.depth == 0) {
            const Value &v = f.slots[k.slot];
            if (!v.isNumber())
                return false;
            out = v.number();
            return true;
        }
        return k.num(k, f, out);
    }
    // Both operands as numbers, or false.
    static bool numbers(const Node &n, const Frame &f, double &x, double &y)
    {
        return number(*n.k0, f, x) && number(*n.k1, f, y);
    }
    static Value runCompareNumbers(const Node &n, Frame &f)
    {
        double x, y;
        if (numbers(n, f, x, y))
            return Value(ordered(n.op, sign(x - y)));
        return generic(n, f);
    }
    static bool testCompareNumbers(const Node &n, const Node &owner, Frame &f)
    {
        double x, y;
        if (numbers(n, f, x, y))
            return ordered(n.op, sign(x - y));
        return logicalOperand(owner, generic(n, f));
    }

    // `a $ b` over a constant or a parameter each.
    static const Value &leaf(const Node &n, const Frame &f)
    {
        return n.op == Op::Const ? n.constant : param(n, f);
    }
    // The text of a leaf holding text: a constant's as compiled, a parameter's copied.
    static const QString &leafText(const Node &n, const Value &v, QString &held)
    {
        if (n.op == Op::Const)
            return n.text;
        held = v.text();
        return held;
    }
    static bool containsTexts(const Node &n, const Frame &f, bool &hit)
    {
        const Value &a = leaf(*n.k0, f);
        const Value &b = leaf(*n.k1, f);
        if (!a.isText() || !b.isText())
            return false;
        QString x, y;
        hit = textContains(leafText(*n.k1, b, y), leafText(*n.k0, a, x));
        return true;
    }
    static Value runContains(const Node &n, Frame &f)
    {
        bool hit;
        if (containsTexts(n, f, hit))
            return Value(hit);
        return generic(n, f);
    }
    static bool testContains(const Node &n, const Node &owner, Frame &f)
    {
        bool hit;
        if (containsTexts(n, f, hit))
            return hit;
        return logicalOperand(owner, generic(n, f));
    }

    static bool testAnd(const Node &n, const Node &, Frame &f)
    {
        return test(*n.k0, n, f) && test(*n.k1, n, f);
    }
    static bool testOr(const Node &n, const Node &, Frame &f)
    {
        return test(*n.k0, n, f) || test(*n.k1, n, f);
    }
    static bool testNot(const Node &n, const Node &, Frame &f) { return !test(*n.k0, n, f); }
    static bool testParam(const Node &n, const Node &owner, Frame &f)
    {
        return logicalOperand(owner, param(n, f));
    }

    static bool numConst(const Node &n, const Frame &, double &out)
    {
        out = n.constant.number();
        return true;
    }
    static bool numParam(const Node &n, const Frame &f, double &out)
    {
        const Value &v = n.depth == 0 ? f.slots[n.slot] : param(n, f);
        if (!v.isNumber())
            return false;
        out = v.number();
        return true;
    }
    // The arithmetic binaryOp does on two numbers.
    static double arithmetic(Op op, double x, double y)
    {
        switch (op) {
        case Op::Add:
            return x + y;
        case Op::Sub:
            return x - y;
        case Op::Mul:
            return x * y;
        case Op::Div:
            return y == 0.0 ? 0.0 : x / y;
        case Op::Mod:
            return y == 0.0 ? 0.0 : std::fmod(x, y);
        default:
            return std::pow(x, y);
        }
    }
    template <Op O> static bool numArithmetic(const Node &n, const Frame &f, double &out)
    {
        double x, y;
        if (!numbers(n, f, x, y))
            return false;
        out = arithmetic(O, x, y);
        return true;
    }
    static bool numChain(const Node &n, const Frame &f, double &out)
    {
        double acc;
        if (!number(*n.k0, f, acc))
            return false;
        for (size_t i = 1; i < n.kids.size(); ++i) {
            const Node &link = *n.kids[i];
            double y;
            if (!number(*link.k0, f, y))
                return false;
            acc = arithmetic(link.op, acc, y);
        }
        out = acc;
        return true;
    }
    static bool numNeg(const Node &n, const Frame &f, double &out)
    {
        double x;
        if (!number(*n.k0, f, x))
            return false;
        out = -x;
        return true;
    }
    // Len of a text once the call has found the library's Len (the name may have been taken by
    // a deliverable, or be registered twice: then the call decides, as always).
    static bool numLen(const Node &n, const Frame &f, double &out)
    {
        if (n.fn.load(std::memory_order_relaxed) != &zpv_fn_LEN)
            return false;
        const Value &v = leaf(*n.k0, f);
        if (!v.isText())
            return false;
        out = double(n.k0->op == Op::Const ? n.k0->text.size() : v.text().size());
        return true;
    }

    static bool isArithmetic(Op op)
    {
        return op == Op::Add || op == Op::Sub || op == Op::Mul || op == Op::Div || op == Op::Mod ||
               op == Op::Pow;
    }

    static NumFn arithmeticForm(Op op)
    {
        switch (op) {
        case Op::Add:
            return &numArithmetic<Op::Add>;
        case Op::Sub:
            return &numArithmetic<Op::Sub>;
        case Op::Mul:
            return &numArithmetic<Op::Mul>;
        case Op::Div:
            return &numArithmetic<Op::Div>;
        case Op::Mod:
            return &numArithmetic<Op::Mod>;
        default:
            return &numArithmetic<Op::Pow>;
        }
    }
};

// Kids are lowered before their parent: a parent's form depends on what its operands are.
void Interp::lowerNode(Node &n)
{
    n.k0 = n.kids.size() > 0 ? n.kids[0].get() : nullptr;
    n.k1 = n.kids.size() > 1 ? n.kids[1].get() : nullptr;
    n.k2 = n.kids.size() > 2 ? n.kids[2].get() : nullptr;
    n.run = &generic;
    n.test = &genericTest;
    n.num = nullptr;
    const auto bothNumbers = [&] { return n.k0 && n.k1 && n.k0->num && n.k1->num; };
    switch (n.op) {
    case Op::Const:
        n.run = &runConst;
        if (n.constant.isNumber())
            n.num = &numConst;
        if (n.constant.isText())
            n.text = n.constant.text();
        break;
    case Op::Param:
        if (n.depth == 0)
            n.run = &runParam;
        n.num = &numParam;
        n.test = &testParam;
        break;
    case Op::Iif:
        n.run = &runIif;
        break;
    case Op::Not:
        n.run = &runLogical;
        n.test = &testNot;
        break;
    case Op::And:
        if (n.k1) { // not a link of a chain
            n.run = &runLogical;
            n.test = &testAnd;
        }
        break;
    case Op::Or:
        if (n.k1) {
            n.run = &runLogical;
            n.test = &testOr;
        }
        break;
    case Op::Neg:
        if (n.k0->num) {
            n.num = &numNeg;
            n.run = &runNumber;
        }
        break;
    case Op::Add:
    case Op::Sub:
    case Op::Mul:
    case Op::Div:
    case Op::Mod:
    case Op::Pow:
        if (bothNumbers()) {
            n.num = arithmeticForm(n.op);
            n.run = &runNumber;
        }
        break;
    case Op::Eq:
    case Op::ExactEq:
    case Op::Ne:
    case Op::Lt:
    case Op::Le:
    case Op::Gt:
    case Op::Ge:
        if (bothNumbers()) {
            n.run = &runCompareNumbers;
            n.test = &testCompareNumbers;
        }
        break;
    case Op::Contains:
        if (n.k1 && isLeaf(*n.k0) && isLeaf(*n.k1)) { // not a link of a chain
            n.run = &runContains;
            n.test = &testContains;
        }
        break;
    case Op::Chain: {
        const Op kind = n.k1->op;
        if (kind == Op::And || kind == Op::Or) {
            n.run = &runLogical;
            break;
        }
        bool numeric = n.k0->num != nullptr;
        for (size_t i = 1; i < n.kids.size() && numeric; ++i)
            numeric = isArithmetic(n.kids[i]->op) && n.kids[i]->k0->num;
        if (numeric) {
            n.num = &numChain;
            n.run = &runNumber;
        }
        break;
    }
    case Op::Call:
        if (n.upperName == u"LEN" && n.kids.size() == 1 && !n.refArgs && isLeaf(*n.k0)) {
            n.num = &numLen;
            n.run = &runNumber;
        }
        break;
    default:
        break;
    }
}

Value Interp::generic(const Node &n, Frame &f)
{
    switch (n.op) {
    case Op::Const: return n.constant;
    case Op::Param: return param(n, f);
    case Op::MemVar: return memVar(n);
    case Op::List: return list(n, f);
    case Op::ArrayLit: {
        ValueList items;
        items.reserve(n.kids.size());
        for (const auto &k : n.kids)
            items.push_back(eval(*k, f));
        Value array = Value::array(std::move(items));
        for (const Value &item : *array.arrayPtr()) {
            if (item.isArray() || item.isBlock()) {
                noteStore(array.arrayPtr(), item);
                break;
            }
        }
        return array;
    }
    case Op::BlockLit:
        return Value(BlockPtr(std::make_shared<CompiledBlock>(
            n.block, f.own ? *f.own : std::shared_ptr<Env>())));
    case Op::Call: return call(n, f);
    case Op::Ref: return eval(*n.kids[0], f);
    case Op::Iif:
        return test(*n.kids[0], n, f) ? eval(*n.kids[1], f) : eval(*n.kids[2], f);
    case Op::Member: return memberRead(n, eval(*n.kids[0], f));
    case Op::Method: return method(n, f);
    case Op::Index: {
        const Value array = eval(*n.kids[0], f);
        const Value index = eval(*n.kids[1], f);
        const int i = elementIndex(n, array, index);
        return i < 0 ? Value() : array.at(i);
    }
    case Op::Neg: {
        const Value v = eval(*n.kids[0], f);
        if (!v.isNumber())
            return raise(n, ErrorCode::Argument, kindMismatch(), {v});
        return Value(-v.number());
    }
    case Op::Not:
    case Op::And:
    case Op::Or: return Value(test(n, n, f));
    case Op::Add:
    case Op::Sub:
    case Op::Mul:
    case Op::Div:
    case Op::Mod:
    case Op::Pow:
    case Op::Eq:
    case Op::ExactEq:
    case Op::Ne:
    case Op::Lt:
    case Op::Le:
    case Op::Gt:
    case Op::Ge:
    case Op::Contains: return binary(n, f);
    case Op::Chain:
        if (n.kids[1]->op == Op::And || n.kids[1]->op == Op::Or)
            return Value(test(n, n, f));
        return chain(n, f);
    case Op::Assign: return assign(n, f);
    case Op::PreInc:
    case Op::PreDec:
    case Op::PostInc:
    case Op::PostDec: return step(n, f);
    }
    return {};
}

struct DepthGuard
{
    DepthGuard() { ++t_depth; }
    ~DepthGuard() { --t_depth; }
};

} // namespace

void lower(BlockCode &code)
{
    // Pre-order without recursion (a body may be a thousand levels deep), then backwards.
    std::vector<Node *> order;
    std::vector<Node *> pending{code.body.get()};
    while (!pending.empty()) {
        Node *n = pending.back();
        pending.pop_back();
        order.push_back(n);
        for (const auto &k : n->kids)
            pending.push_back(k.get());
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        Interp::lowerNode(**it);
    const Node &body = *code.body;
    code.entry = body.kids.size() == 1 ? body.kids[0].get() : &body;
}

bool scriptRunning()
{
    return t_depth > 0;
}

Value CompiledBlock::eval(std::span<const Value> args)
{
    Value v = run(args);
    if (t_depth == 0)
        collectIfDue(); // the script and its activations are gone; v is the caller's now
    return v;
}

Value CompiledBlock::run(std::span<const Value> args)
{
    DepthGuard guard;
    try {
        if (t_depth > kMaxDepth || !stackRoom(uintptr_t(m_code->depth + 2) * kStackPerLevel))
            abandonTooDeep(m_source.isEmpty() ? QStringLiteral("Eval") : m_source);
        const size_t count = size_t(m_code->paramCount);
        const size_t given = std::min(count, args.size());
        if (m_code->heapFrame) {
            auto env = std::make_shared<Env>();
            env->slots.resize(count);
            std::copy_n(args.begin(), given, env->slots.begin());
            env->parent = m_captured;
            // Blocks made here may outlive the activation (also when it is abandoned).
            struct NoteIfEscaped
            {
                const std::shared_ptr<Env> &env;
                ~NoteIfEscaped()
                {
                    if (env.use_count() > 1) {
                        try {
                            noteEscaped(env);
                        } catch (...) {
                        }
                    }
                }
            } escaped{env};
            Frame f{env->slots.data(), m_captured.get(), &env};
            return Interp::eval(*m_code->entry, f);
        }
        if (!m_code->writesParams && args.size() >= count) {
            // Read only: the caller's arguments serve as the parameters.
            Frame f{const_cast<Value *>(args.data()), m_captured.get(), nullptr};
            return Interp::eval(*m_code->entry, f);
        }
        ValueBuffer slots(count);
        for (size_t i = 0; i < given; ++i)
            slots.add(args[i]);
        for (size_t i = given; i < count; ++i)
            slots.add();
        Frame f{slots.data(), m_captured.get(), nullptr};
        return Interp::eval(*m_code->entry, f);
    } catch (const Unwind &) {
        return {};
    } catch (...) {
        return failedInternally();
    }
}

// Only a broken invariant gets here (for example memory exhausted); the script is abandoned.
Value CompiledBlock::failedInternally() const
{
    QString what = QStringLiteral("Nepoznata greška");
    try {
        throw;
    } catch (const std::exception &e) {
        what = QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    eventLog().write(EventLog::Type::Error, QStringLiteral("script: ") + what);
    ErrorInfo info;
    info.description = what;
    info.operation = m_source;
    info.genCode = ErrorCode::Failed;
    raiseError(info);
    return {};
}

} // namespace zpv::script::detail

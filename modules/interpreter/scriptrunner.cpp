#include "modules/interpreter/scriptrunner.h"

#include "modules/interpreter/scriptloader.h"
#include "platform/codeblock.h"
#include "platform/modalservice.h"
#include "platform/script/script.h"
#include "platform/script/variables.h"

#include <QStringList>

namespace zpv::interpreter {

namespace {

const QString kBlockStack = QStringLiteral("BlStack");
const QString kCurrentLine = QStringLiteral("gpc");
// Procedures may recurse; an endless recursion is stopped well before the C++ stack ends.
constexpr int kMaxDepth = 200;

thread_local int t_depth = 0;

[[noreturn]] void fail(const QString &description, int genCode = ErrorCode::Failed)
{
    ErrorInfo info;
    info.description = description;
    info.operation = QStringLiteral("REALRUN");
    info.subSystem = QStringLiteral("INTERPRETER");
    info.genCode = genCode;
    raiseError(info);
    clearBreakRequest();
    throw RunAborted{};
}

Value requireRecord(const Value &record, int size)
{
    if (!record.isArray() || record.size() < size)
        fail(QStringLiteral("Naredba nema ispravan argument"));
    return record;
}

int requireLine(const Value &line)
{
    if (!line.isNumber() || line.toInt() < 1)
        fail(QStringLiteral("Naredba nema ispravan argument"));
    return line.toInt();
}

int codeAt(const Value &commands, int line)
{
    const Value entry = commands.at(line - 1);
    return entry.isArray() ? entry.at(0).toInt() : Code::Comment;
}

Value argumentAt(const Value &commands, int line)
{
    return commands.at(line - 1).at(1);
}

Value evaluate(const Value &block)
{
    if (!block.isBlock())
        fail(QStringLiteral("Izraz nije preveden"));
    Result<Value> value = script::run(block.block());
    if (!value)
        throw RunAborted{};
    return value.value();
}

bool isTrue(const Value &v)
{
    return v.isLogical() && v.logical();
}

// The line after a loop's closing statement; 0 when the loop was never closed, so an unclosed
// loop ends the activation instead of starting the script again.
int after(int endLine)
{
    return endLine > 0 ? endLine + 1 : 0;
}

Value blockStack()
{
    std::optional<Value> stack = script::variable(kBlockStack);
    if (!stack || !stack->isArray())
        fail(QStringLiteral("BlStack nije lista"));
    return *stack;
}

// "n := 0" in a declaration names n; the initial value is assigned when declared.
QString declaredName(const QString &item)
{
    const qsizetype assign = item.indexOf(QStringLiteral(":="));
    return (assign < 0 ? item : item.left(assign)).trimmed();
}

void declarePrivates(const Value &names, script::PrivateScope &activation)
{
    for (int i = 0; i < names.size(); ++i) {
        const QString item = names.at(i).text();
        activation.declare(declaredName(item));
        if (item.contains(QStringLiteral(":="))) {
            Result<BlockPtr> init = script::compileBlock(item.trimmed());
            if (!init)
                fail(init.error().message, ErrorCode::Compile);
            evaluate(Value(init.value()));
        }
    }
}

int currentLine()
{
    std::optional<Value> pc = script::variable(kCurrentLine);
    return pc ? pc->toInt() : 0;
}

QString valueText(const Value &v, int depth)
{
    switch (v.kind()) {
    case Value::Kind::Text: return u'"' + v.text() + u'"';
    case Value::Kind::Array: {
        if (depth > 3)
            return QStringLiteral("{...}");
        QStringList items;
        for (int i = 0; i < v.size(); ++i)
            items.append(valueText(v.at(i), depth + 1));
        return u'{' + items.join(QStringLiteral(", ")) + u'}';
    }
    case Value::Kind::Block: {
        const QString source = v.block() ? v.block()->source() : QString();
        return source.isEmpty() ? v.toDisplayString() : source;
    }
    default: return v.toDisplayString();
    }
}

struct DepthGuard
{
    DepthGuard()
    {
        if (t_depth >= kMaxDepth)
            fail(QStringLiteral("Previse ugnjezdenih poziva procedura"), ErrorCode::TooDeep);
        ++t_depth;
    }
    ~DepthGuard() { --t_depth; }
};

int step(const Value &commands, int pc, script::PrivateScope &activation)
{
    const Value entry = commands.at(pc - 1);
    const int code = entry.isArray() ? entry.at(0).toInt() : Code::Comment;
    const Value arg = entry.at(1);
    switch (code) {
    case Code::Expression:
    case Code::Push:
    case Code::Pop:
    case Code::RetValue: return evalEval(arg, pc);
    case Code::If: return evalIf(arg, pc, commands);
    case Code::ElseIf: return evalElseIf(arg, pc, commands);
    case Code::Else: return evalElse(arg, pc, commands);
    case Code::EndIf: return evalEndIf(arg, pc);
    case Code::While: return evalWhile(arg, pc);
    case Code::EndWhile: return evalEndWhile(arg, pc);
    case Code::For: return evalFor(arg, pc);
    case Code::Next: return evalNext(arg, pc, commands);
    case Code::Exit: return evalExit(arg, commands);
    case Code::Loop: return evalLoop(arg, commands);
    case Code::Private: declarePrivates(arg, activation); return pc + 1;
    case Code::Public: return evalPublic(arg, pc);
    case Code::Release: return evalRelease(arg, pc);
    case Code::Proc:
    case Code::EndProc: return 0;
    case Code::Call:
        if (const int line = procedureLine(arg.text()); line > 0)
            realRun(commands, line + 1);
        return pc + 1;
    case Code::Return:
        if (arg.isArray() && arg.at(Field::ReturnValue).isBlock())
            aPush(blockStack(), evaluate(arg.at(Field::ReturnValue)));
        return 0;
    case Code::Param:
        for (int i = arg.size() - 1; i >= 0; --i) {
            const Value pair = arg.at(i);
            activation.declare(pair.at(0).text());
            evaluate(pair.at(1));
        }
        return pc + 1;
    case Code::EvalBlock: aPush(blockStack(), arg); return pc + 1;
    default: return pc + 1;
    }
}

} // namespace

int evalEval(const Value &block, int pc)
{
    evaluate(block);
    return pc + 1;
}

int evalIf(const Value &record, int pc, const Value &commands)
{
    const Value r = requireRecord(record, 3);
    if (isTrue(evaluate(r.at(Field::Condition))))
        return pc + 1;
    const int next = r.at(Field::NextBranch).toInt();
    if (next == 0)
        return r.at(Field::End).toInt();
    if (codeAt(commands, next) == Code::ElseIf)
        return elseIfPc(argumentAt(commands, next), commands, next);
    return next + 1;
}

int elseIfPc(const Value &record, const Value &commands, int line)
{
    const Value r = requireRecord(record, 4);
    const Value met = evaluate(r.at(Field::Condition));
    if (!(met.isLogical() && !met.logical()))
        return line + 1;
    const int next = r.at(Field::NextBranch).toInt();
    if (next != 0 && codeAt(commands, next) == Code::ElseIf)
        return elseIfPc(argumentAt(commands, next), commands, next);
    if (next != 0)
        return next + 1;
    return evalElseIf(record, line, commands);
}

int evalElseIf(const Value &record, int pc, const Value &commands)
{
    Q_UNUSED(pc)
    const int opening = requireLine(requireRecord(record, 4).at(Field::OpeningIf));
    return requireRecord(argumentAt(commands, opening), 3).at(Field::End).toInt();
}

int evalElse(const Value &line, int pc, const Value &commands)
{
    Q_UNUSED(pc)
    return requireRecord(argumentAt(commands, requireLine(line)), 3).at(Field::End).toInt();
}

int evalEndIf(const Value &argument, int pc)
{
    Q_UNUSED(argument)
    return pc + 1;
}

int evalWhile(const Value &record, int pc)
{
    const Value r = requireRecord(record, 2);
    if (isTrue(evaluate(r.at(0))))
        return pc + 1;
    return after(r.at(Field::WhileEnd).toInt());
}

int evalEndWhile(const Value &line, int pc)
{
    Q_UNUSED(pc)
    return requireLine(line);
}

int evalFor(const Value &record, int pc)
{
    const Value r = requireRecord(record, 4);
    evaluate(r.at(Field::Init));
    if (isTrue(evaluate(r.at(Field::Test))))
        return pc + 1;
    return after(r.at(Field::ForEnd).toInt());
}

int evalNext(const Value &line, int pc, const Value &commands)
{
    Q_UNUSED(pc)
    const int forLine = requireLine(line);
    const Value r = requireRecord(argumentAt(commands, forLine), 4);
    evaluate(r.at(Field::Step));
    if (isTrue(evaluate(r.at(Field::Test))))
        return forLine + 1;
    return after(r.at(Field::ForEnd).toInt());
}

int evalExit(const Value &line, const Value &commands)
{
    const int loop = requireLine(line);
    if (codeAt(commands, loop) == Code::While)
        return after(requireRecord(argumentAt(commands, loop), 2).at(Field::WhileEnd).toInt());
    return after(requireRecord(argumentAt(commands, loop), 4).at(Field::ForEnd).toInt());
}

int evalLoop(const Value &line, const Value &commands)
{
    const int loop = requireLine(line);
    if (codeAt(commands, loop) == Code::While)
        return loop;
    return requireRecord(argumentAt(commands, loop), 4).at(Field::ForEnd).toInt();
}

int evalPublic(const Value &names, int pc)
{
    for (int i = 0; i < names.size(); ++i)
        script::declarePublic(declaredName(names.at(i).text()));
    return pc + 1;
}

int evalRelease(const Value &names, int pc)
{
    for (int i = 0; i < names.size(); ++i)
        script::releaseVariable(declaredName(names.at(i).text()));
    return pc + 1;
}

void realRun(const Value &commands, int start)
{
    DepthGuard depth;
    script::PrivateScope activation;
    int pc = start < 1 ? 1 : start;
    while (pc != 0 && pc <= commands.size()) {
        script::setVariable(kCurrentLine, Value(pc));
        pc = step(commands, pc, activation);
    }
}

void progErr(const ErrorInfo &error, int line)
{
    Q_UNUSED(error)
    showLineError(QStringLiteral("Greska u izvrsavanju skripta"), line);
}

QString entryText(const Value &entry)
{
    return valueText(entry, 0);
}

Value progRun(const Value &commands)
{
    script::PrivateScope run;
    run.declare(kBlockStack, Value::array());
    run.declare(kCurrentLine, Value(0));
    {
        ScopedErrorHandler handler([](const ErrorInfo &info) {
            progErr(info, currentLine());
            return ErrorAction::Break;
        });
        try {
            realRun(commands, 1);
        } catch (const RunAborted &) {
            clearBreakRequest();
            showMessage(QString(), entryText(commands.at(currentLine() - 1)));
        }
    }
    std::optional<Value> stack = script::variable(kBlockStack);
    if (!stack || !stack->isArray())
        return {};
    for (int i = 0; i < stack->size(); ++i) {
        Value marker = stack->at(i);
        if (!marker.isArray() || marker.size() < 2
            || marker.at(0).toDisplayString().toLower() != QStringLiteral("_return"))
            continue;
        if (marker.size() == 2)
            return marker.at(1);
        marker.arrayPtr()->erase(marker.arrayPtr()->begin());
        return marker;
    }
    return {};
}

} // namespace zpv::interpreter

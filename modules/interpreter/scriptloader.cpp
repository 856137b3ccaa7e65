#include "modules/interpreter/scriptloader.h"

#include "modules/interpreter/scriptprepare.h"
#include "platform/errorhandler.h"
#include "platform/folders.h"
#include "platform/modalservice.h"
#include "platform/script/script.h"
#include "platform/script/variables.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <utility>
#include <vector>

namespace zpv::interpreter {

namespace {

const QString kCommandStack = QStringLiteral("aCommandStack");

// The procedures of the most recent load, in the order met.
std::vector<std::pair<QString, int>> g_procedures;
QString g_libraryDir;

Value entryArgument(const Value &commands, int line)
{
    return commands.at(line - 1).at(1);
}

// The argument record of the statement at a line, when it has one to link into.
Value *recordAt(const Value &commands, int line)
{
    if (line < 1 || line > commands.size())
        return nullptr;
    Value &entry = (*commands.arrayPtr())[size_t(line - 1)];
    if (!entry.isArray() || entry.size() < 2 || !entry.at(1).isArray())
        return nullptr;
    return &entry[1];
}

void setLink(const Value &commands, int line, int field, int target)
{
    if (Value *record = recordAt(commands, line); record && field < record->size())
        (*record)[field] = Value(target);
}

Value commandStack()
{
    std::optional<Value> stack = script::variable(kCommandStack);
    if (stack && stack->isArray())
        return *stack;
    return Value::array();
}

struct StackEntry
{
    int code = 0;
    int line = 0;
};

std::optional<StackEntry> popEntry(const Value &stack)
{
    const Value top = aPop(stack);
    if (!top.isArray() || top.size() < 2)
        return std::nullopt;
    return StackEntry{top.at(0).toInt(), top.at(1).toInt()};
}

void pushEntry(const Value &stack, int code, int line)
{
    aPush(stack, Value::list(code, line));
}

Value nameList(const QString &args)
{
    ValueList names;
    for (const QString &name : lineParse(args, QStringLiteral(",")))
        names.emplace_back(name);
    return Value::array(std::move(names));
}

QString libraryFilePath(const QString &file)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]*$"));
    const QString name = file.trimmed();
    if (!plainName.match(name).hasMatch() || name.contains(QStringLiteral("..")))
        return {};
    return QDir(scriptLibraryDir()).filePath(name);
}

} // namespace

const QStringList &keywords()
{
    static const QStringList words = {
        QStringLiteral("if"),      QStringLiteral("else"),     QStringLiteral("endif"),
        QStringLiteral("while"),   QStringLiteral("endwhile"), QStringLiteral("for"),
        QStringLiteral("next"),    QStringLiteral("private"),  QStringLiteral("public"),
        QStringLiteral("release"), QStringLiteral("exit"),     QStringLiteral("loop"),
        QStringLiteral("proc"),    QStringLiteral("endproc"),  QStringLiteral("call"),
        QStringLiteral("write"),   QStringLiteral("return"),   QStringLiteral("push"),
        QStringLiteral("pop"),     QStringLiteral("param"),    QStringLiteral("evalblock"),
        QStringLiteral("elseif"),  QStringLiteral("loadlib"),  QStringLiteral("retvalue"),
    };
    return words;
}

std::optional<int> keywordCode(const QString &word)
{
    const qsizetype at = keywords().indexOf(word.toLower());
    if (at < 0)
        return std::nullopt;
    return int(at);
}

void showLineError(const QString &message, int line)
{
    showMessage(QStringLiteral("Greska"),
                message + QStringLiteral("\r\nLinija: ") + QString::number(line));
}

void showExpressionError(const QString &expr, int line)
{
    showMessage(QStringLiteral("Greska"), QStringLiteral("Greska u izrazu\r\nLinija: ")
                                              + QString::number(line) + QStringLiteral("\r\n")
                                              + expr);
}

Value mkBlk(const QString &expr, int line, bool raw)
{
    const QString body = expr.trimmed().isEmpty() ? QStringLiteral(".T.") : expr;
    Result<BlockPtr> block = script::compileBlock(QStringLiteral("{|| ") + body + u'}');
    if (!block) {
        showExpressionError(expr, line);
        return {};
    }
    if (!raw)
        return Value(block.value());
    // The value of the text itself: a block literal gives that block.
    ErrorTrap trap;
    Result<Value> value = script::run(block.value());
    if (value && !trap.failed())
        return value.value();
    showExpressionError(expr, line);
    return {};
}

Value aPush(const Value &stack, const Value &value)
{
    if (stack.isArray())
        stack.arrayPtr()->push_back(value);
    return value;
}

Value aPop(const Value &stack)
{
    if (!stack.isArray() || stack.size() == 0)
        return {};
    Value last = stack.arrayPtr()->back();
    stack.arrayPtr()->pop_back();
    return last;
}

Value aTop(const Value &stack)
{
    if (!stack.isArray() || stack.size() == 0)
        return {};
    return stack.arrayPtr()->back();
}

int scanTok(const Value &stack, std::initializer_list<int> codes)
{
    for (int i = stack.size(); i >= 1; --i) {
        const int code = stack.at(i - 1).at(0).toInt();
        for (int wanted : codes) {
            if (code == wanted)
                return i;
        }
    }
    return 0;
}

int scanTok(const Value &stack, const Value &codes)
{
    for (int i = stack.size(); i >= 1; --i) {
        const Value code = stack.at(i - 1).at(0);
        for (int j = 0; j < codes.size(); ++j) {
            if (codes.at(j).isNumber() && code.isNumber() && codes.at(j).number() == code.number())
                return i;
        }
    }
    return 0;
}

bool chkStack(const Value &stack)
{
    if (stack.size() == 0)
        return true;
    for (int i = 0; i < stack.size(); ++i)
        showLineError(QStringLiteral("Nekompletan operator"), stack.at(i).at(1).toInt());
    return false;
}

QString scriptLibraryDir()
{
    return g_libraryDir.isEmpty() ? QDir(programDir()).filePath(QStringLiteral("scripts"))
                                  : g_libraryDir;
}

void setScriptLibraryDir(const QString &dir)
{
    g_libraryDir = dir;
}

void loadProcs(const QString &file, QStringList &lines)
{
    const QString path = libraryFilePath(file);
    if (path.isEmpty())
        return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QString text = QString::fromUtf8(f.readAll());
    // Files written on this system may end their lines in LF alone.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    lines.append(lineParse(text, QStringLiteral("\r\n")));
}

int procedureLine(const QString &name)
{
    for (const auto &[procName, line] : g_procedures) {
        if (procName == name)
            return line;
    }
    return 0;
}

Value commParse(const Value &commands, int code, const QString &args)
{
    const int n = commands.size();
    const Value stack = commandStack();
    switch (code) {
    case Code::If:
        pushEntry(stack, Code::If, n);
        return Value::list(mkBlk(args, n), 0, 0);
    case Code::ElseIf: {
        const std::optional<StackEntry> t = popEntry(stack);
        Value record;
        if (t && (t->code == Code::If || t->code == Code::ElseIf)) {
            setLink(commands, t->line, Field::NextBranch, n);
            int opening = t->line;
            if (t->code == Code::ElseIf) {
                const Value previous = entryArgument(commands, t->line);
                opening = previous.isArray() ? previous.at(Field::OpeningIf).toInt() : 0;
            }
            record = Value::list(mkBlk(args, n), 0, 0, opening);
        } else {
            showLineError(QStringLiteral("ELSEIF bez IF-a"), n);
        }
        pushEntry(stack, Code::ElseIf, n);
        return record;
    }
    case Code::Else:
    case Code::EndIf: {
        const std::optional<StackEntry> t = popEntry(stack);
        if (!t || (t->code != Code::If && t->code != Code::ElseIf)) {
            showLineError(code == Code::Else ? QStringLiteral("ELSE bez IF-a")
                                             : QStringLiteral("ENDIF bez IF-a"),
                          n);
            return {};
        }
        const int field = code == Code::Else ? Field::NextBranch : Field::End;
        if (code == Code::Else)
            pushEntry(stack, t->code, t->line);
        setLink(commands, t->line, field, n);
        if (t->code == Code::ElseIf) {
            const Value elseIf = entryArgument(commands, t->line);
            if (elseIf.isArray())
                setLink(commands, elseIf.at(Field::OpeningIf).toInt(), Field::End, n);
        }
        return Value(t->line);
    }
    case Code::While:
        pushEntry(stack, Code::While, n);
        return Value::list(mkBlk(args, n), 0);
    case Code::EndWhile:
    case Code::Next:
    case Code::EndProc: {
        const int opener = code == Code::EndWhile ? Code::While
                           : code == Code::Next   ? Code::For
                                                  : Code::Proc;
        const std::optional<StackEntry> t = popEntry(stack);
        if (!t || t->code != opener) {
            showLineError(code == Code::EndWhile ? QStringLiteral("ENDWHILE bez WHILE-a")
                          : code == Code::Next   ? QStringLiteral("NEXT bez FOR-a")
                                                 : QStringLiteral("ENDPROC bez definicije PROCEDURE"),
                          n);
            return {};
        }
        const int field = code == Code::EndWhile ? Field::WhileEnd
                          : code == Code::Next   ? Field::ForEnd
                                                 : Field::ProcEnd;
        setLink(commands, t->line, field, n);
        return Value(t->line);
    }
    case Code::For: {
        pushEntry(stack, Code::For, n);
        const QStringList parts = lineParse(args, QStringLiteral(";"));
        if (parts.size() != 2 && parts.size() != 3) {
            showLineError(QStringLiteral("FOR mora imati 3 argumenta"), n);
            return {};
        }
        return Value::list(mkBlk(parts[0], n), mkBlk(parts[1], n),
                           mkBlk(parts.size() == 3 ? parts[2] : QString(), n), 0);
    }
    case Code::Private:
    case Code::Public:
    case Code::Release:
        return nameList(args);
    case Code::Exit:
    case Code::Loop: {
        const int at = scanTok(stack, {Code::While, Code::For});
        if (at == 0) {
            showLineError((code == Code::Exit ? QStringLiteral("EXIT") : QStringLiteral("LOOP"))
                              + QStringLiteral(" se ne nalazi u petlji"),
                          n);
            return {};
        }
        return stack.at(at - 1).at(1);
    }
    case Code::Proc: {
        const QString name = args.trimmed().toLower();
        pushEntry(stack, Code::Proc, n);
        g_procedures.emplace_back(name, n);
        return Value::list(name, 0);
    }
    case Code::Call:
        return Value(args.trimmed().toLower());
    case Code::Write:
        return mkBlk(args, n);
    case Code::Return: {
        const int at = scanTok(stack, {Code::Proc});
        if (at == 0) {
            showLineError(QStringLiteral("RETURN nije u okviru PROCEDURE"), n);
            return Value::list(Value(), Value());
        }
        const Value value = args.trimmed().isEmpty() ? Value() : mkBlk(args, n);
        return Value::list(stack.at(at - 1).at(1), value);
    }
    case Code::Push:
        return mkBlk(QStringLiteral("aPush(blStack,") + args + u')', n);
    case Code::Pop:
        return mkBlk(args + QStringLiteral(":=aPop(blStack)"), n);
    case Code::RetValue:
        return mkBlk(QStringLiteral("aPush(blStack,{'_return',") + args + QStringLiteral("})"), n);
    case Code::Param: {
        ValueList pairs;
        for (const QString &item : lineParse(args, QStringLiteral(","))) {
            const QString name = item.trimmed();
            pairs.push_back(Value::list(name, mkBlk(name + QStringLiteral(":=aPop(blStack)"), n)));
        }
        return Value::array(std::move(pairs));
    }
    case Code::EvalBlock:
        return mkBlk(args, n, true);
    default:
        return {};
    }
}

Value progLoad(const QString &text)
{
    script::PrivateScope load;
    load.declare(kCommandStack, Value::array());
    g_procedures.clear();
    Value commands = Value::array();
    QStringList lines = lineParse(text, QStringLiteral("\r\n"));

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int n = int(i + 1);
        const QString line = lines[i].trimmed();
        lines[i] = line;
        commands.arrayPtr()->push_back(Value());
        Value entry;
        if (line.isEmpty() || line.startsWith(QStringLiteral("//"))) {
            entry = Value::list(Code::Comment, line);
        } else {
            const qsizetype space = line.indexOf(u' ');
            const QString word = space < 0 ? line : line.left(space);
            const QString args = space < 0 ? QString() : line.mid(space + 1);
            const std::optional<int> code = keywordCode(word);
            if (code == Code::LoadLib) {
                entry = Value::list(Code::Comment, line);
                loadProcs(args, lines);
            } else if (code) {
                entry = Value::list(*code, commParse(commands, *code, args));
            } else {
                entry = Value::list(Code::Expression, mkBlk(line, n));
            }
        }
        (*commands.arrayPtr())[size_t(i)] = entry;
    }
    chkStack(commandStack());
    return commands;
}

} // namespace zpv::interpreter

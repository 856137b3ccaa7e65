#include "platform/script/script.h"

#include "platform/errorhandler.h"
#include "platform/script/compiler.h"
#include "platform/script/interpreter.h"

#include <QRegularExpression>
#include <QSet>

namespace zpv::script {

namespace {

const QString kPositionPrefix = QStringLiteral("pozicija ");

Error refused(const detail::CompileOutput &out, const QString &text)
{
    return makeError(QStringLiteral("Greška u izrazu (%1%2): %3").arg(kPositionPrefix).arg(out.position).arg(out.error),
                     text);
}

Error abandoned(const ErrorInfo &info)
{
    return makeError(info.description, info.operation);
}

} // namespace

Result<BlockPtr> compileBlock(const QString &text)
{
    detail::CompileOutput out = detail::compile(text);
    if (!out.code)
        return refused(out, text);
    return BlockPtr(std::make_shared<detail::CompiledBlock>(out.code, nullptr, text));
}

Result<Value> run(const BlockPtr &block, std::span<const Value> args)
{
    if (!block)
        return Value();
    clearBreakRequest();
    Value v = block->eval(args);
    if (breakRequested()) [[unlikely]]
        return abandoned(*takeBreakRequest());
    return v;
}

Result<Value> evaluate(const QString &expression)
{
    Result<BlockPtr> block = compileBlock(expression);
    if (!block)
        return block.error();
    return run(block.value());
}

int errorPosition(const Error &error)
{
    static const QRegularExpression re(QStringLiteral("\\(pozicija (\\d+)\\)"));
    const QRegularExpressionMatch m = re.match(error.message);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

namespace {

// The part of a line before a "//" or "&&" comment outside quotes.
QString withoutComment(const QString &line)
{
    QChar quote;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (i + 1 < line.size()
                   && ((c == u'/' && line[i + 1] == u'/') || (c == u'&' && line[i + 1] == u'&'))) {
            return line.left(i);
        }
    }
    return line;
}

} // namespace

QString blockBody(const QString &scriptText)
{
    QStringList parts;
    QString pending;
    const QStringList lines = scriptText.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString &raw : lines) {
        QString line = raw.trimmed();
        if (line.startsWith(u'*'))
            continue;
        line = withoutComment(line).trimmed();
        if (line.isEmpty())
            continue;
        if (line.endsWith(u';')) {
            line.chop(1);
            pending += line + u' ';
            continue;
        }
        parts.append(pending + line);
        pending.clear();
    }
    if (!pending.trimmed().isEmpty())
        parts.append(pending.trimmed());
    return parts.join(u',');
}

Result<QStringList> outsideVariables(const QString &text)
{
    detail::CompileOutput out = detail::compile(text);
    if (!out.code)
        return refused(out, text);
    QStringList names;
    QSet<QString> made;
    // Without recursion: a stored text may nest deeply.
    std::vector<const detail::Node *> pending{out.code->body.get()};
    while (!pending.empty()) {
        const detail::Node *n = pending.back();
        pending.pop_back();
        if (!n)
            continue;
        if (n->op == detail::Op::MemVar && !names.contains(n->upperName))
            names.push_back(n->upperName);
        if (n->op == detail::Op::Assign && !n->kids.empty() && n->kids[0]->op == detail::Op::MemVar)
            made.insert(n->kids[0]->upperName);
        if (n->block)
            pending.push_back(n->block->body.get());
        for (auto it = n->kids.rbegin(); it != n->kids.rend(); ++it)
            pending.push_back(it->get());
    }
    names.removeIf([&made](const QString &name) { return made.contains(name); });
    return names;
}

} // namespace zpv::script

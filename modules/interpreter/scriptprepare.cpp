#include "modules/interpreter/scriptprepare.h"

namespace zpv::interpreter {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool isBlank(QStringView text)
{
    for (QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            return false;
    }
    return true;
}

// The words of the rewrite pass in the order they are tried; the first found decides.
enum class Word {
    Program, Init, Declare, Begin, End, InitWord, DeclareWord, BeginWord, Local, Return,
    DoWhile, EndDo, ExtLib, FreLib, For, Next, DoCase, EndCase, Otherwise, Case
};

struct WordRule
{
    const char16_t *text;
    Word word;
};

constexpr WordRule kWords[] = {
    {u"$program$", Word::Program}, {u"$init$", Word::Init}, {u"$declare$", Word::Declare},
    {u"$begin$", Word::Begin}, {u"$end$", Word::End}, {u"init", Word::InitWord},
    {u"declare", Word::DeclareWord}, {u"begin", Word::BeginWord}, {u"local", Word::Local},
    {u"return", Word::Return}, {u"do while", Word::DoWhile}, {u"enddo", Word::EndDo},
    {u"extlib", Word::ExtLib}, {u"frelib", Word::FreLib}, {u"for ", Word::For},
    {u"next", Word::Next}, {u"do case", Word::DoCase}, {u"endcase", Word::EndCase},
    {u"otherwise", Word::Otherwise}, {u"case", Word::Case},
};

QString libraryCalls(const QString &rest, const QString &function)
{
    QStringList calls;
    for (const QString &item : lineParse(rest, QStringLiteral(",")))
        calls.append(function + u'(' + item.trimmed() + u')');
    return calls.join(QStringLiteral(", "));
}

// The comment pass: a whole-line comment is kept trimmed, a trailing one is cut off.
QString withoutTrailingComment(const QString &line)
{
    const qsizetype at = line.indexOf(QStringLiteral("//"));
    if (at < 0)
        return line;
    if (line.left(at).trimmed().isEmpty())
        return line.trimmed();
    return line.left(at);
}

} // namespace

QStringList lineParse(const QString &text, const QString &separator)
{
    QStringList parts;
    QStringView rest(text);
    while (!isBlank(rest)) {
        const qsizetype at = separator.isEmpty() ? -1 : rest.indexOf(separator);
        if (at < 0) {
            parts.append(rest.toString());
            break;
        }
        parts.append(rest.left(at).toString());
        rest = rest.mid(at + separator.size());
    }
    return parts;
}

QString progCmdFor(const QString &line)
{
    const QString lower = line.toLower();
    const qsizetype forAt = lower.indexOf(QStringLiteral("for "));
    if (forAt < 0)
        return line;
    const qsizetype start = forAt + 4;
    const qsizetype assignAt = lower.indexOf(QStringLiteral(":="), start);
    const qsizetype toAt = lower.indexOf(QStringLiteral(" to "), start);
    if (assignAt < 0 || toAt < 0 || toAt < assignAt)
        return line;
    const QString var = line.mid(start, assignAt - start);
    QString out = line.left(forAt) + QStringLiteral("for ") + line.mid(start, toAt - start) + u';';
    const qsizetype stepAt = lower.indexOf(QStringLiteral(" step "), toAt + 4);
    if (stepAt < 0)
        return out + var + QStringLiteral("<=") + line.mid(toAt + 4) + u';' + var
            + QStringLiteral(":=") + var + QStringLiteral("+1");
    const QString limit = line.mid(toAt + 4, stepAt - toAt - 4);
    const QString step = line.mid(stepAt + 6);
    if (line.mid(stepAt + 5).contains(u'-'))
        return out + var + QStringLiteral(">=") + limit + u';' + var + QStringLiteral(":=") + var
            + step;
    return out + var + QStringLiteral("<=") + limit + u';' + var + QStringLiteral(":=") + var
        + u'+' + step;
}

QString progPrepare(const QString &script)
{
    QString text = script;
    text.replace(QStringLiteral(";\r\n"), QString());
    text.replace(u'\t', u' ');
    QStringList lines = lineParse(text, kCrLf);
    for (QString &line : lines)
        line = withoutTrailingComment(line);

    QStringList released;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString &line = lines[i];
        const QString lower = line.toLower();
        for (const WordRule &rule : kWords) {
            const QString word = QString::fromUtf16(rule.text);
            const qsizetype at = lower.indexOf(word);
            if (at < 0)
                continue;
            const QString prefix = line.left(at);
            const QString rest = line.mid(at + word.size());
            const qsizetype alone = line.trimmed().size();
            switch (rule.word) {
            case Word::Program: line = QStringLiteral("// ") + rest; break;
            case Word::Init:
            case Word::Begin:
            case Word::End:
            case Word::BeginWord: line.clear(); break;
            case Word::InitWord:
                if (alone == 4)
                    line.clear();
                break;
            case Word::Declare:
            case Word::DeclareWord:
            case Word::Local:
                line = prefix + QStringLiteral("private") + rest;
                released.append(rest);
                break;
            case Word::Return:
                line = alone == 6 ? QString() : prefix + QStringLiteral("RetVal") + rest;
                break;
            case Word::DoWhile: line = prefix + QStringLiteral("while") + rest; break;
            case Word::EndDo:
                line = alone == 5 ? prefix + QStringLiteral("endwhile") + rest : lower;
                break;
            case Word::ExtLib: line = libraryCalls(rest, QStringLiteral("DllLoad")); break;
            case Word::FreLib: line = libraryCalls(rest, QStringLiteral("DllUnLoad")); break;
            case Word::For: line = progCmdFor(line); break;
            case Word::Next: line = prefix + QStringLiteral("next"); break;
            case Word::DoCase:
                line.clear();
                if (i + 1 < lines.size()) {
                    QString &first = lines[i + 1];
                    const qsizetype caseAt = first.toLower().indexOf(QStringLiteral("case"));
                    if (caseAt >= 0) {
                        first = first.left(caseAt) + QStringLiteral("if") + first.mid(caseAt + 4);
                        ++i;
                    }
                }
                break;
            case Word::EndCase: line = prefix + QStringLiteral("endif") + rest; break;
            case Word::Otherwise: line = prefix + QStringLiteral("else"); break;
            case Word::Case: line = prefix + QStringLiteral("elseif") + rest; break;
            }
            break;
        }
    }
    for (const QString &rest : released)
        lines.append(QStringLiteral("release") + rest);

    QString out;
    for (const QString &line : lines)
        out += line + kCrLf;
    return out;
}

} // namespace zpv::interpreter

#include "modules/update/tregexp.h"

#include "platform/dyntable.h"

namespace zpv::update {

namespace {

// PCRE's option bits as the scripts pass them.
constexpr int Caseless = 0x1;
constexpr int Multiline = 0x2;
constexpr int DotAll = 0x4;
constexpr int Extended = 0x8;
constexpr int Anchored = 0x10;
constexpr int Ungreedy = 0x200;

constexpr int NoMatch = -1;
constexpr int NoPattern = -2;

QRegularExpression::PatternOptions patternOptions(int options)
{
    QRegularExpression::PatternOptions out = QRegularExpression::NoPatternOption;
    if (options & Caseless)
        out |= QRegularExpression::CaseInsensitiveOption;
    if (options & Multiline)
        out |= QRegularExpression::MultilineOption;
    if (options & DotAll)
        out |= QRegularExpression::DotMatchesEverythingOption;
    if (options & Extended)
        out |= QRegularExpression::ExtendedPatternSyntaxOption;
    if (options & Ungreedy)
        out |= QRegularExpression::InvertedGreedinessOption;
    return out;
}

// Byte offsets of the UTF-8 subject and Qt's UTF-16 positions, both ways.
qsizetype charIndexOfByte(const QString &subject, int byteOffset)
{
    if (byteOffset <= 0)
        return 0;
    return QString::fromUtf8(subject.toUtf8().left(byteOffset)).size();
}

int byteOffsetOfChar(const QString &subject, qsizetype index)
{
    return index < 0 ? -1 : int(subject.left(index).toUtf8().size());
}

Value self(TRegExp &r)
{
    return Value(ObjectPtr(r.shared_from_this()));
}

const DynTable<TRegExp> &bindings()
{
    static const DynTable<TRegExp> table(
        {
            {"error", [](const TRegExp &r) { return r.error; }, nullptr},
        },
        {
            {"init", [](TRegExp &r, std::span<const Value> a) {
                 r.init(arg(a, 0).text(), arg(a, 1).toInt());
                 return self(r);
             }},
            {"destroy", [](TRegExp &r, std::span<const Value>) { r.destroy(); return self(r); }},
            {"result", [](TRegExp &r, std::span<const Value> a) { return r.result(arg(a, 0)); }},
            {"study", [](TRegExp &r, std::span<const Value>) { r.study(); return self(r); }},
            {"exec", [](TRegExp &r, std::span<const Value> a) {
                 return Value(r.exec(arg(a, 0).text(), arg(a, 1).toInt(), arg(a, 2).toInt()));
             }},
        });
    return table;
}

} // namespace

TRegExp::TRegExp(const QString &pattern, int options)
{
    init(pattern, options);
}

void TRegExp::init(const QString &pattern, int options)
{
    m_pattern = pattern;
    m_options = options;
    m_re = QRegularExpression(pattern, patternOptions(options));
    m_compiled = m_re.isValid();
    m_studied = false;
    if (!m_compiled)
        error = Value::list(m_re.errorString(), int(m_re.patternErrorOffset() < 0 ? 0 : m_re.patternErrorOffset()));
    else
        error = Value();
}

void TRegExp::study()
{
    if (m_compiled) {
        m_re.optimize();
        m_studied = true;
    }
}

int TRegExp::exec(const QString &subject, int startOffset, int execOptions)
{
    if (!m_compiled)
        return NoPattern;
    m_subPatterns = m_re.captureCount() + 1;
    const QRegularExpression::MatchOptions how = (execOptions & Anchored)
                                                     ? QRegularExpression::AnchorAtOffsetMatchOption
                                                     : QRegularExpression::NoMatchOption;
    const QRegularExpressionMatch m = m_re.match(subject, charIndexOfByte(subject, startOffset),
                                                 QRegularExpression::NormalMatch, how);
    if (!m.hasMatch())
        return NoMatch;
    const int pairs = m.lastCapturedIndex() + 1;
    m_results.assign(size_t(pairs) * 2, -1);
    for (int i = 0; i < pairs; ++i) {
        if (m.capturedStart(i) < 0)
            continue;
        m_results[size_t(i) * 2] = byteOffsetOfChar(subject, m.capturedStart(i));
        m_results[size_t(i) * 2 + 1] = byteOffsetOfChar(subject, m.capturedEnd(i));
    }
    return pairs;
}

Value TRegExp::result(const Value &n) const
{
    const int pairs = int(m_results.size() / 2);
    const int k = n.isNil() ? 0 : n.toInt();
    if (k == 0)
        return Value(pairs);
    if (k < 1 || k > pairs)
        return Value::list(Value(), Value());
    const int start = m_results[size_t(k) * 2 - 2] + 1;
    return Value::list(start, m_results[size_t(k) * 2 - 1] + 1 - start);
}

void TRegExp::destroy()
{
    m_re = QRegularExpression();
    m_compiled = false;
    m_studied = false;
    m_pattern.clear();
    m_options = 0;
    m_subPatterns = 0;
    m_results.clear();
}

bool TRegExp::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out);
}

bool TRegExp::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value);
}

bool TRegExp::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result);
}

std::shared_ptr<TRegExp> newRegExp(const QString &pattern, int options)
{
    return std::make_shared<TRegExp>(pattern, options);
}

} // namespace zpv::update

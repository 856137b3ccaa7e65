#pragma once

#include "modules/update/update_export.h"
#include "platform/dyn.h"

#include <QRegularExpression>

#include <memory>
#include <vector>

namespace zpv::update {

// The regular-expression object of the stored scripts over PCRE2 (through Qt's
// QRegularExpression). Options and results keep PCRE's numbers: option 1 matches without
// regard to case; positions are byte offsets of the subject in UTF-8, the end exclusive.
class UPDATE_EXPORT TRegExp final : public Dyn, public std::enable_shared_from_this<TRegExp>
{
public:
    TRegExp(const QString &pattern, int options);

    QString className() const override { return QStringLiteral("TRegExp"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

    void init(const QString &pattern, int options);
    void study();
    // The number of pairs filled on a match, a negative code without one (-1 no match, -2 no
    // compiled pattern).
    int exec(const QString &subject, int startOffset = 0, int execOptions = 0);
    // Without n (or 0): the pairs of the last match; pair n as {1-based start, length}.
    Value result(const Value &n) const;
    void destroy();

    // NIL, or {message, offset} after a pattern that did not compile.
    Value error;
    int subPatterns() const { return m_subPatterns; }
    bool compiled() const { return m_compiled; }

private:
    QRegularExpression m_re;
    QString m_pattern;
    int m_options = 0;
    bool m_compiled = false;
    bool m_studied = false;
    int m_subPatterns = 0;
    std::vector<int> m_results;
};

// A new object as the class function's New makes it.
UPDATE_EXPORT std::shared_ptr<TRegExp> newRegExp(const QString &pattern, int options = 0);

} // namespace zpv::update

#include "db/tools/toolsupport.h"

#include "db/tresult.h"

#include <cstdio>

namespace zpv::tools {

void say(const QString &text)
{
    std::fprintf(stderr, "zpvdb: %s\n", qPrintable(text));
}

bool execOk(const std::shared_ptr<TPostGre> &conn, const QString &sql)
{
    const ExecOutcome out = conn->exec(sql, false);
    if (out.result)
        out.result->destroy();
    if (!out.ok)
        say(out.message.trimmed());
    return out.ok;
}

QString queryText(const std::shared_ptr<TPostGre> &conn, const QString &sql,
                  const QStringList &params, bool *ok)
{
    const ExecOutcome out = conn->execParams(sql, params, false);
    if (ok)
        *ok = out.ok;
    if (!out.ok)
        say(out.message.trimmed());
    QString text;
    if (out.ok && out.result && out.result->rows() > 0)
        text = out.result->cell(0, 0).text();
    if (out.result)
        out.result->destroy();
    return text;
}

} // namespace zpv::tools

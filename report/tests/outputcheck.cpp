#include "outputcheck.h"

#include "platform/testsupport/outsideprogram.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace reportcheck {

QString runTool(const QString &program, const QStringList &args, QString *error)
{
    const auto run = zpv::test::runProgram(program, args);
    if (!run.ok) {
        if (error)
            *error = run.error;
        return {};
    }
    return QString::fromUtf8(run.out);
}

QString pdfText(const QString &path)
{
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

int pdfPages(const QString &path)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

bool xmlTexts(const QByteArray &xml, QStringList *texts, QString *error)
{
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isCharacters() && !r.isWhitespace() && texts)
            texts->append(r.text().toString());
    }
    if (r.hasError() && error)
        *error = QStringLiteral("%1 (line %2)").arg(r.errorString()).arg(r.lineNumber());
    return !r.hasError();
}

QStringList xlsxCells(const QString &path, int sheet, QString *error)
{
    const QString strings = runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")});
    QStringList shared;
    {
        QXmlStreamReader r(strings);
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("t"))
                shared << r.readElementText();
    }
    const QString xml = runTool(QStringLiteral("unzip"),
                                {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)}, error);
    QStringList cells;
    QXmlStreamReader r(xml);
    QString type;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        if (r.name() == QLatin1String("c"))
            type = r.attributes().value(QLatin1String("t")).toString();
        else if (r.name() == QLatin1String("v") || (r.name() == QLatin1String("t") && type == QLatin1String("inlineStr"))) {
            const QString v = r.readElementText();
            cells << (type == QLatin1String("s") ? shared.value(v.toInt()) : v);
        }
    }
    if (r.hasError() && error)
        *error = r.errorString();
    return cells;
}

int xlsxSheetCount(const QString &path)
{
    const QString list = runTool(QStringLiteral("unzip"), {QStringLiteral("-l"), path});
    return int(list.count(QRegularExpression(QStringLiteral("xl/worksheets/sheet\\d+\\.xml"))));
}

QString wmfAsSvg(const QString &path, QString *error)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.svg"));
    runTool(QStringLiteral("wmf2svg"), {QStringLiteral("-o"), out, path}, error);
    QFile f(out);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace reportcheck

#include "reportparams.h"

#include "platform/sqltext.h"
#include "platform/dyn.h"
#include "platform/globals.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zpv::reportdlg {

namespace {

bool isOkPair(const QString &name) { return name.compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0; }

template<typename Fn>
void forEachPair(const Value &pairs, Fn fn)
{
    for (int i = 0; i < pairs.size(); ++i) {
        const Value pair = pairs.at(i);
        if (pair.size() >= 2 && pair.at(0).isText())
            fn(pair.at(0).text(), pair.at(1));
    }
}

const SaveFormat kFormats[] = {
    {"Save", "pdf", true, [](report::ReportEngine &e, const QString &p) { return e.saveToPdf(p, false); }},
    {"PDF1", "pdf", true, [](report::ReportEngine &e, const QString &p) { return e.saveToPdf(p, false); }},
    {"PDF2", "pdf", true, [](report::ReportEngine &e, const QString &p) { return e.saveToPdf(p, true); }},
    {"SVG", "svg", false, [](report::ReportEngine &e, const QString &p) { return e.saveToSvg(p); }},
    {"CSV", "csv", false, [](report::ReportEngine &e, const QString &p) { return e.saveToCsv(p); }},
    {"TXT1", "txt", false, [](report::ReportEngine &e, const QString &p) { return e.saveToText(p, QStringLiteral("EPSON")); }},
    {"TXT2", "txt", false, [](report::ReportEngine &e, const QString &p) { return e.saveToCustomText(p); }},
    {"HTML1", "htm", false, [](report::ReportEngine &e, const QString &p) { return e.saveToHtml(p); }},
    {"HTML2", "htm", false, [](report::ReportEngine &e, const QString &p) { return e.saveToHtmlSingle(p); }},
    {"XLS1", "xls", false, [](report::ReportEngine &e, const QString &p) { return e.saveToExcel(p); }},
    {"XLS2", "xls", false, [](report::ReportEngine &e, const QString &p) { return e.saveToExcel2(p); }},
    {"WMF", "wmf", false, [](report::ReportEngine &e, const QString &p) { return e.saveToMetaFile(p); }},
};

} // namespace

Session currentSession()
{
    Session s;
    const Value app = globalVariable(u"SysApp");
    s.klijent = member(globalVariable(u"SysKli"), u"Sifra");
    const Value godina = member(app, u"Godina");
    s.godina = godina.isNumber() ? formatNumber(godina.number()) : godina.text().trimmed();
    s.korisnik = member(globalVariable(u"SysUsr"), u"Sifra");
    s.hid = member(app, u"WsId");
    return s;
}

const SaveFormat *saveFormat(const QString &key)
{
    for (const SaveFormat &f : kFormats)
        if (key == QLatin1String(f.key))
            return &f;
    return nullptr;
}

QString outputPath(const QString &chosen, const QString &extension)
{
    QString path = chosen;
    const QString dotted = QLatin1Char('.') + extension;
    if (path.endsWith(dotted, Qt::CaseInsensitive))
        path.chop(dotted.size());
    return path + dotted;
}

QByteArray pdfFontDefinition(QByteArray definition)
{
    definition.replace("poHelvetica", "poEmbedded");
    definition.replace("'Arial'", "'Courier'");
    return definition;
}

QString makeParam(const Session &session, const Value &pairs)
{
    QString text = QStringLiteral("KLIJENT=") + sql::literal(Value(session.klijent)) + QStringLiteral("\r\n")
                   + QStringLiteral("POSLSHEMA=") + sql::literal(Value(session.poslShema())) + QStringLiteral("\r\n")
                   + QStringLiteral("KORISNIK=") + sql::literal(Value(session.korisnik)) + QStringLiteral("\r\n");
    forEachPair(pairs, [&](const QString &name, const Value &value) {
        if (!isOkPair(name))
            text += name + QLatin1Char('=') + sql::literal(Value(value)) + QStringLiteral("\r\n");
    });
    return text;
}

Value engineValue(const Value &value)
{
    if (!value.isDate())
        return value;
    if (value.date().isNull())
        return Value(QStringLiteral("    -  -  "));
    return Value(value.date().toString(QStringLiteral("yyyy-MM-dd")));
}

void setEngineParams(report::ReportEngine &engine, const Session &session, bool pecat, bool potpis,
                     const Value &pairs)
{
    engine.setParamValue(QStringLiteral("KLIJENT"), session.klijent);
    engine.setParamValue(QStringLiteral("POSLSHEMA"), session.poslShema());
    engine.setParamValue(QStringLiteral("KORISNIK"), session.korisnik);
    if (pecat)
        engine.setParamValue(QStringLiteral("PECAT"), true);
    if (potpis)
        engine.setParamValue(QStringLiteral("POTPIS"), true);
    forEachPair(pairs, [&](const QString &name, const Value &value) {
        if (!isOkPair(name))
            engine.setParamValue(name, engineValue(value));
    });
}

namespace {

void collectSql(const QJsonValue &v, QStringList &out)
{
    if (v.isArray()) {
        for (const auto &e : v.toArray())
            collectSql(e, out);
    } else if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (it.key() == u"sql" && it.value().isString())
                out << it.value().toString();
            else
                collectSql(it.value(), out);
        }
    }
}

} // namespace

QStringList rawCallerValues(const QByteArray &definition, const QStringList &callerNames)
{
    // The list of literals the program quotes itself (numbers of documents).
    static const QString kProgramText = QStringLiteral("Lista");
    QStringList typed;
    for (const QString &name : callerNames) {
        if (name.compare(kProgramText, Qt::CaseInsensitive) != 0)
            typed << name;
    }
    QStringList statements;
    collectSql(QJsonDocument::fromJson(definition).object(), statements);
    QStringList raw;
    for (const QString &sqlText : statements) {
        for (const QString &found : sql::rawPlaceholders(sqlText, typed)) {
            for (const QString &name : typed) {
                if (found.compare(name, Qt::CaseInsensitive) == 0 && !raw.contains(found))
                    raw << found;
            }
        }
    }
    return raw;
}

} // namespace zpv::reportdlg

#include "app/errorreport.h"

#include "platform/dyn.h"
#include "platform/globals.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSysInfo>

namespace zpv::shell {

namespace {

QString hyphens()
{
    return QString(80, u'-');
}

// A value in text form for the report; long values are cut so a report stays readable and
// does not carry whole documents or connection texts.
QString reportText(const Value &v)
{
    constexpr int kMax = 200;
    QString t = v.isArray() ? QStringLiteral("{...%1}").arg(v.size()) : v.toDisplayString();
    if (t.size() > kMax)
        t = t.left(kMax) + QStringLiteral("...");
    return t;
}

QString yesNo(bool b)
{
    return b ? QStringLiteral(".T.") : QStringLiteral(".F.");
}

QString memberText(const Value &record, const char16_t *name)
{
    return member(record, QStringView(name)).text();
}

} // namespace

std::optional<ErrorAction> silentAnswer(const ErrorInfo &info)
{
    if (info.genCode == 11)
        return ErrorAction::Default;
    if (info.genCode == 12
        && (info.operation.contains(u'/') || info.operation.contains(u'%'))
        && !info.args.empty() && info.args.back().isNumber() && info.args.back().number() == 0)
        return ErrorAction::Default;
    if (info.genCode == 71 && info.osCode == 32 && info.canDefault)
        return ErrorAction::Default;
    if (info.genCode == 78 && info.canDefault)
        return ErrorAction::Default;
    return std::nullopt;
}

QString lineSplit(const QString &text, int width)
{
    if (width <= 0)
        return {};
    QString out;
    const QStringList paragraphs = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    if (text.isEmpty())
        return {};
    for (const QString &para : paragraphs) {
        QString rest = para;
        do {
            if (rest.size() <= width) {
                out += rest + u';';
                break;
            }
            // Break after the last blank that still fits; a longer word is cut at the width.
            qsizetype cut = rest.lastIndexOf(u' ', width);
            qsizetype next;
            if (cut <= 0) {
                cut = width;
                next = width;
            } else {
                next = cut + 1;
            }
            out += rest.left(cut) + u';';
            rest = rest.mid(next);
        } while (!rest.isEmpty());
    }
    return out;
}

QString errorMessage(const ErrorInfo &info, const ErrorExtras &extras)
{
    QString m = extras.severity > 1 ? QStringLiteral("Greška ") : QStringLiteral("Upozorenje ");
    const bool noSubsystem = info.subSystem.isEmpty();
    m += noSubsystem ? QStringLiteral("????") : info.subSystem;
    m += noSubsystem && info.subCode == 0 ? QStringLiteral("/????")
                                          : u'/' + QString::number(info.subCode);
    if (!info.description.isEmpty())
        m += QStringLiteral(";Opis : ") + info.description;
    if (!info.fileName.isEmpty())
        m += QStringLiteral(";Fajl : ") + info.fileName;
    if (!info.operation.isEmpty())
        m += QStringLiteral(";Operacija : ") + info.operation;
    m += QStringLiteral(";Thread ID : ") + QString::number(extras.thread);
    if (extras.cargo.isArray() && extras.cargo.size() == 3) {
        const QString wrapped = lineSplit(extras.cargo.at(2).text(), 50);
        m += u';' + (wrapped.endsWith(u';') ? wrapped.chopped(1) : wrapped);
    }
    return m;
}

BoxButtons boxButtons(const ErrorInfo &info)
{
    if (info.canRetry && info.canDefault)
        return BoxButtons::AbortRetryIgnore;
    if (info.canRetry)
        return BoxButtons::RetryCancel;
    if (info.canDefault)
        return BoxButtons::OkCancel;
    return BoxButtons::Ok;
}

QStringList buttonCaptions(BoxButtons buttons)
{
    switch (buttons) {
    case BoxButtons::Ok:
        return {QStringLiteral("OK")};
    case BoxButtons::OkCancel:
        return {QStringLiteral("OK"), QStringLiteral("Cancel")};
    case BoxButtons::RetryCancel:
        return {QStringLiteral("Retry"), QStringLiteral("Cancel")};
    case BoxButtons::AbortRetryIgnore:
        return {QStringLiteral("Abort"), QStringLiteral("Retry"), QStringLiteral("Ignore")};
    }
    return {};
}

ReportContext currentReportContext()
{
    ReportContext c;
    c.application = QCoreApplication::applicationFilePath();
    c.runtimeVersion = QStringLiteral("Qt ") + QString::fromLatin1(qVersion());
    c.operatingSystem = QSysInfo::prettyProductName();
    const Value app = globalVariable(u"SysApp");
    const Value usr = globalVariable(u"SysUsr");
    c.wsName = memberText(app, u"WsName");
    c.wsUser = memberText(app, u"WsUser");
    c.wsClient = memberText(app, u"WsClient");
    c.wsSession = memberText(app, u"WsSession");
    c.userSifra = memberText(usr, u"Sifra");
    c.userName = memberText(usr, u"UserName");
    c.userIme = memberText(usr, u"Ime");
    c.userPrezime = memberText(usr, u"Prezime");
    const QDateTime now = QDateTime::currentDateTime();
    c.time = formatDate(now.date()) + u' ' + now.time().toString(QStringLiteral("HH:mm:ss"));
    return c;
}

QString errorReport(const ErrorInfo &info, const ErrorExtras &extras, const ReportContext &ctx)
{
    QStringList l;
    l << QStringLiteral("FATALNA GREŠKA PRI IZVRŠAVANJU PROGRAMA") << hyphens()
      << QStringLiteral("Aplikacija        :") + ctx.application
      << QStringLiteral("Lumarix verzija   :") + ctx.runtimeVersion
      << QStringLiteral("Operativni sistem :") + ctx.operatingSystem
      << QStringLiteral("RS Naziv          :") + ctx.wsName
      << QStringLiteral("RS Korisnik       :") + ctx.wsUser
      << QStringLiteral("RS Klijent        :") + ctx.wsClient
      << QStringLiteral("RS Sesija         :") + ctx.wsSession;
    if (!ctx.userSifra.trimmed().isEmpty())
        l << QStringLiteral("Korisnik          :(") + ctx.userSifra.trimmed() + QStringLiteral(") ")
                 + ctx.userName.trimmed() + QStringLiteral(" - ") + ctx.userIme.trimmed() + u' '
                 + ctx.userPrezime.trimmed();
    else
        l << QStringLiteral("Korisnik          :");
    l << QStringLiteral("Vreme             :") + ctx.time << hyphens() << QStringLiteral("Parametri:");
    if (info.args.empty())
        l << QStringLiteral("    -> NIL");
    for (const Value &a : info.args) {
        if (a.isObject())
            l << QStringLiteral("     Klasa:") + a.object()->className();
        else
            l << QStringLiteral("     Vrednost:") + reportText(a);
    }
    l << hyphens() << QStringLiteral("Error Class Instance Variables:") << hyphens()
      << QStringLiteral("CanDefault   :") + yesNo(info.canDefault)
      << QStringLiteral("CanRetry     :") + yesNo(info.canRetry)
      << QStringLiteral("CanSubstitute:") + yesNo(extras.canSubstitute)
      << QStringLiteral("Cargo        :") + reportText(extras.cargo)
      << QStringLiteral("Description  :") + info.description
      << QStringLiteral("Filename     :") + info.fileName
      << QStringLiteral("GenCode      :") + QString::number(info.genCode)
      << QStringLiteral("Operation    :") + info.operation
      << QStringLiteral("OsCode       :") + QString::number(info.osCode)
      << QStringLiteral("Severity     :") + QString::number(extras.severity)
      << QStringLiteral("SubCode      :") + QString::number(info.subCode)
      << QStringLiteral("SubSystem    :") + info.subSystem
      << QStringLiteral("Thread       :") + QString::number(extras.thread)
      << QStringLiteral("Tries        :") + QString::number(extras.tries)
      << hyphens() << QStringLiteral("Procedure call list:") << hyphens();
    for (const QString &frame : info.callStack)
        l << QStringLiteral("Pozvano iz: ") + frame;
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace zpv::shell

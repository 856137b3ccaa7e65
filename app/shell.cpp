#include "app/shell.h"

#include "app/keepalive.h"
#include "app/logindialog.h"
#include "app/mainwindow.h"
#include "app/programerrors.h"
#include "app/startup.h"

#include "db/login.h"
#include "db/pgquery.h"
#include "db/pgwrite.h"
#include "db/shownquery.h"
#include "db/tpostgre.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/talert.h"
#include "gui/tbusybox.h"
#include "platform/globals.h"
#include "platform/updatehandover.h"

#include <QRegularExpression>

namespace zpv::shell {

namespace {

int g_mainResult = 0;

TType *record(const char16_t *name)
{
    return TType::from(globalVariable(QStringView(name)));
}

// The number at the start of a text ("40 znakova" gives 40, "x" gives 0).
int leadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([0-9]+)"));
    const auto m = number.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

int mainResult()
{
    return g_mainResult;
}

void setMainResult(int result)
{
    g_mainResult = result;
}

void dbeSys()
{
    setDefaultConnection(TPostGre::create());
}

void afterLogin()
{
    gui::TBusyBox busy;
    busy.showBusy(QStringLiteral("Sistemske postavke ..."));
    auto pg = defaultConnection();
    TType *app = record(u"SysApp");
    if (!pg || !app)
        return;
    Value length = PGGET(pg.get(), QStringLiteral("select sadrzaj from postavke where sifra='artikli.duzina';"));
    const QString lengthText = length.isNil() ? QStringLiteral("30") : length.text();
    app->set(u"WsPid", pg->pid());
    if (!lengthText.trimmed().isEmpty())
        app->set(u"ArtLength", leadingNumber(lengthText));

    PGSCHEMAADD(nullptr, QStringLiteral("root"));
    if (TType *kli = record(u"SysKli"))
        kli->clear();
    if (const Result<void> year = login::enterYear(*pg, app->get(u"Godina").text()); !year)
        showFailure(year.error().message);

    const QString firm = app->get(u"DefKlijent").text();
    if (!firm.isEmpty()) {
        const Value query = TQuery::newObject();
        TQuery *q = TQuery::from(query);
        q->setQuery(QStringLiteral("select * from klijenti where sifra=$KLIJENT;"));
        q->setParam(u"Klijent", firm);
        ResultPtr r = PGUSE(pg.get(), query);
        if (r && r->rows() > 0) {
            r->goTop();
            record(u"SysKli")->setData(r->getData());
        } else {
            TQuery literal(QStringLiteral("$K"));
            literal.setParam(u"K", firm);
            showFailure(QStringLiteral("Greška pri učitavanju podrazumevanog Klijenta ") +
                        literal.result() + QStringLiteral(" !"));
        }
        PGCLOSE(r);
    }
}

void logout()
{
    auto pg = defaultConnection();
    if (!pg)
        return;
    // A lost identity refuses statements until its step is gone.
    pg->removeSessionStep(QStringLiteral("identity"));
    PGEXEC(pg.get(), QStringLiteral("select funkcije.prijava_kraj(); select logout();"));
    pg->removeSessionStep(QStringLiteral("year"));
    const QString year = record(u"SysApp") ? record(u"SysApp")->get(u"Godina").text() : QString();
    PGSCHEMAREMOVE(nullptr, QStringLiteral("posl") + year);
    PGSCHEMAREMOVE(nullptr, QStringLiteral("root"));
}

void loginLoop(const LoopSteps &steps)
{
    while (g_mainResult != -1 && steps.login()) {
        afterLogin();
        g_mainResult = steps.mainWindow();
        logout();
    }
}

void appExit()
{
    auto pg = defaultConnection();
    if (pg && pg->isConnected())
        pg->disconnect();
    // Only the installed program's own update script: SysApp:Path is open to every script.
    if (g_mainResult == -1 && startUpdateScript())
        g_mainResult = 0;
}

int runMain(int keepAliveMs)
{
    appInit();
    ScopedErrorHandler handler(&programErrorHandler);
    KeepAlive keepAlive(keepAliveMs);
    if (TType *app = record(u"SysApp"))
        app->set(u"WsId", workstationId());
    loginLoop({&TLogIn::run, &mainDisp});
    keepAlive.stop();
    appExit();
    return 0;
}

} // namespace zpv::shell

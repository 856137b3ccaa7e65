#include "modules/update/tupdate.h"

#include "db/shownquery.h"
#include "gui/arkon/codepage.h"
#include "gui/arkon/textfuncs.h"
#include "gui/arkon/ttype.h"
#include "gui/browserservices.h"
#include "gui/arkon/windowplace.h"
#include "gui/button.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/openwindow.h"
#include "gui/talert.h"
#include "gui/tprogbar.h"
#include "modules/update/httpclient.h"
#include "platform/dyncall.h"
#include "platform/globals.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/updatehandover.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>

namespace zpv::update {

namespace {

const QString kTitle = QStringLiteral("Nadogradnja programa");

bool saveFile(const QString &path, const QByteArray &data)
{
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size() && f.commit();
}

} // namespace

QString editionPath()
{
    const Value ident = member(globalVariable(u"SysApp"), u"Ident");
    const QString edition = ident.at(1).text().isEmpty() ? QStringLiteral("Veltana") : ident.at(1).text();
    const QString version = ident.at(2).text().isEmpty() ? QStringLiteral("2.0") : ident.at(2).text();
    return edition + u'/' + version;
}

TUpdate::TUpdate(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer), m_inpParam(TType::newObject())
{
    setClassName(QStringLiteral("TUpdate"));
    setTitle(kTitle);
    setFont(gui::platformFont(u"8.Arial"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_pBar = gui::named(new gui::TProgBar(this), "PBar");
    gui::placeChild(m_pBar, {4, 68}, {400, 28});
    m_inf = gui::named(new QLabel(this), "Inf");
    m_inf->setFont(gui::platformFont(u"8.MS Sans Serif"));
    m_inf->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_inf->setAutoFillBackground(true);
    QPalette white = m_inf->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_inf->setPalette(white);
    gui::placeChild(m_inf, {4, 48}, {400, 20});
    m_btnPreuzmi = gui::newButton(this, QStringLiteral("Preuzmi"), {148, 12}, {100, 24},
                                  u"8.MS Sans Serif Bold", "BtnPreuzmi");
    m_btnInstal = gui::newButton(this, QStringLiteral("Instaliraj"), {304, 12}, {100, 24},
                                 u"8.MS Sans Serif Bold", "BtnInstal");
    connect(m_btnPreuzmi, &QPushButton::clicked, this, [this] { preuzmi(); });
    connect(m_btnInstal, &QPushButton::clicked, this, [this] { instaliraj(); });
}

void TUpdate::create()
{
    m_btnInstal->setEnabled(false);
}

QString TUpdate::downloadAddress(const QString &name) const
{
    return serviceBase() + QStringLiteral("DownLoad.php?file=Update/") + editionPath() + u'/' + name;
}

void TUpdate::preuzmi()
{
    m_btnPreuzmi->setEnabled(false);
    const std::vector<ListEntry> entries = entriesFrom(member(m_inpParam, u"Lista"));
    const QString folder = updateProgramFolder() + QStringLiteral("/Update");
    QDir().mkpath(folder);
    m_pBar->setRange(0, int(entries.size()));
    m_pBar->setData(Value(0));
    QStringList failed;
    int i = 0;
    for (const ListEntry &e : entries) {
        m_pBar->setData(Value(++i));
        m_inf->setText(QStringLiteral("Fajl:") + e.name + QStringLiteral(" Velicina:") + ntrim(e.size));
        m_inf->repaint();
        m_pBar->repaint();
        // A name from the list reached this window only as a plain file name.
        if (!isPlainFileName(e.name))
            continue;
        const FetchOutcome got = loadFromUrl(downloadAddress(e.name));
        if (!got.result.isNil() && !got.result.byteData().isEmpty() && got.error.isEmpty())
            saveFile(folder + u'/' + e.name, got.result.byteData());
        else
            failed << e.name + QStringLiteral(" (") + (got.error.isEmpty() ? QStringLiteral("prazan odgovor") : got.error) + u')';
    }
    // The publisher's signed list of the files, checked by Instaliraj.
    for (const char *name : {ManifestName, SignatureName}) {
        const FetchOutcome got = loadFromUrl(downloadAddress(QString::fromLatin1(name)));
        if (!got.result.isNil() && got.error.isEmpty())
            saveFile(folder + u'/' + QString::fromLatin1(name), got.result.byteData());
        else
            failed << QString::fromLatin1(name) + QStringLiteral(" (") + (got.error.isEmpty() ? QStringLiteral("prazan odgovor") : got.error) + u')';
    }
    if (!failed.isEmpty())
        gui::warning(QStringLiteral("Sledeći fajlovi nadogradnje nisu preuzeti:\r\n") +
                         failed.join(QStringLiteral("\r\n")),
                     QStringLiteral("Upozorenje"), this);
    m_btnInstal->setEnabled(true);
}

void TUpdate::instaliraj()
{
    const QString program = updateProgramFolder();
    const QString folder = program + QStringLiteral("/Update");
    std::vector<ListEntry> entries;
    QStringList missing;
    for (const ListEntry &e : entriesFrom(member(m_inpParam, u"Lista"))) {
        if (isPlainFileName(e.name) && QFileInfo::exists(folder + u'/' + e.name))
            entries.push_back(e);
        else
            missing << e.name;
    }
    QString reason, listStamp;
    const QStringList edition = editionPath().split(u'/');
    const QStringList failed = verifyDownloads(folder, entries, publisherKey(),
                                               {edition.value(0), edition.value(1), installedListStamp(), &listStamp},
                                               &reason);
    for (const QString &name : failed)
        QFile::remove(folder + u'/' + name);
    std::erase_if(entries, [&](const ListEntry &e) { return failed.contains(e.name); });
    QStringList text;
    if (!missing.isEmpty())
        text << QStringLiteral("Sledeći fajlovi nadogradnje nisu preuzeti i neće biti instalirani:")
             << missing.join(QStringLiteral(", "));
    if (!failed.isEmpty())
        text << QStringLiteral("Sledeći fajlovi nadogradnje nisu prošli proveru potpisa i neće biti instalirani:")
             << failed.join(QStringLiteral(", "));
    if (!reason.isEmpty())
        text << reason;
    if (!text.isEmpty())
        gui::warning(text.join(QStringLiteral("\r\n")), QStringLiteral("Upozorenje"), this);
    if (entries.empty())
        return;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"));
    QDir().mkpath(folder + QStringLiteral("/Old/") + stamp);
#if defined(_WIN32)
    const bool written = saveFile(folder + QStringLiteral("/Update.vbs"),
                                  toCodePage(windowsScript(program, entries, stamp), 1250));
#else
    const bool written = saveFile(folder + QStringLiteral("/update.sh"),
                                  shellScript(program, entries, stamp).toUtf8());
#endif
    if (!written) {
        showFailure(QStringLiteral("Skript za instalaciju nadogradnje nije zapisan u ") + folder +
                    u'.');
        return;
    }
    // The list installed: an older one is refused from now on.
    setInstalledListStamp(listStamp);
    zpv::setMember(member(globalVariable(u"SysApp"), u"App"), u"ModalResult", Value(-1));
}

QString TUpdate::toDateTimeCall(const Value &date, const QString &time) const
{
    return toDateTime(date.date(), time);
}

const DynTable<TUpdate> &TUpdate::names()
{
    static const DynTable<TUpdate> table(
        {{"InpParam", [](const TUpdate &d) { return d.m_inpParam; }, nullptr}},
        {{"Create", gui::createCall<TUpdate>},
         {"Preuzmi", dynCall<&TUpdate::preuzmi>},
         {"Instaliraj", dynCall<&TUpdate::instaliraj>},
         {"ToDateTime", dynCall<&TUpdate::toDateTimeCall>}});
    return table;
}

bool TUpdate::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TUpdate::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

void checkForUpdate(const Value &mode)
{
    const bool info = mode.isNil() || mode.text() == u"INFO";
    const QString folder = updateProgramFolder() + QStringLiteral("/Update");
    QDir().mkpath(folder);
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(folder + u'/' + name);
    const QString base = serviceBase();
    if (base.isEmpty()) {
        if (info)
            showFailure(QStringLiteral("Adresa servisa za nadogradnju (https) nije podešena."));
        return;
    }
    // Asked for by the user (INFO), every way the check can fail is said: an unreachable
    // service, a refused certificate, an error page; the silent check says only a forged list.
    const FetchOutcome got = loadFromUrl(base + QStringLiteral("UpdateFileList.php?dir=") + editionPath());
    const QString reply = got.result.isNil() ? QString() : QString::fromUtf8(got.result.byteData());
    const auto fail = [info](const QString &text) {
        if (info)
            showFailure(text);
    };
    if (got.result.isNil() || !got.error.isEmpty()) {
        fail(QStringLiteral("Servis za nadogradnju nije dostupan (") + base + QStringLiteral("): ")
             + (got.error.isEmpty() ? QStringLiteral("nema odgovora.") : got.error));
        return;
    }
    if (reply.trimmed().isEmpty()) {
        fail(QStringLiteral("Servis za nadogradnju nije vratio listu nadogradnje."));
        return;
    }
    QString badName;
    const auto list = parseUpdateList(reply, &badName);
    if (!list) {
        // An error page or a list that names a file outside the update folder installs nothing.
        if (!badName.isEmpty())
            showFailure(QStringLiteral("Lista nadogradnje je odbijena: ime fajla \"") + badName +
                        QStringLiteral("\" nije dozvoljeno."));
        else
            fail(QStringLiteral("Servis za nadogradnju nije vratio ispravnu listu nadogradnje (")
                 + reply.trimmed().left(60) + QStringLiteral(")."));
        return;
    }
    const std::vector<ListEntry> fetch = entriesToFetch(*list, updateProgramFolder());
    QWidget *desk = widgetOf(member(globalVariable(u"SysApp"), u"DeskTop"));
    if (fetch.empty()) {
        if (info)
            gui::inform(QStringLiteral("Nema novih nadogradnji za Vašu verziju programa."),
                        QStringLiteral("Obaveštenje"), desk);
        return;
    }
    if (!gui::ask(QStringLiteral("Nova nadogradnja programa je dostupna.;Želite li da nadogradite "
                                 "program novom verzijom ?"),
                  QStringLiteral("Upitnik"), desk))
        return;
    QWidget *owner = widgetOf(member(globalVariable(u"SysApp"), u"App"));
    QWidget *over = owner ? owner : desk;
    gui::openWindow<TUpdate>(
        {.owner = over, .centreOn = over, .focus = false},
        [&fetch](TUpdate &w) { zpv::setMember(w.inpParam(), u"Lista", entriesValue(fetch)); });
}

} // namespace zpv::update

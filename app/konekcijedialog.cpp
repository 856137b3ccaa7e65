#include "app/konekcijedialog.h"

#include "app/connectionentry.h"
#include "app/connectsettings.h"

#include "db/pgquery.h"
#include "db/shownquery.h"
#include "db/tpostgre.h"
#include "gui/frames.h"
#include "gui/icons.h"
#include "gui/message.h"
#include "gui/tarlistbox.h"
#include "gui/ticon.h"
#include "platform/codeblock.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/settingsstore.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace zpv::shell {

namespace {

// The entry's own value becomes the list's only row, chosen.
void setOnly(gui::TArListBox *list, const QString &value)
{
    list->setDataArray(Value::list(Value::list(value, value)));
    list->setData(Value(value));
}

void setEmpty(gui::TArListBox *list)
{
    list->setDataArray(Value::array());
    list->setData(Value());
}

QString chosen(const gui::TArListBox *list)
{
    return list->getData().text();
}

} // namespace

TKonekcije::TKonekcije(QWidget *owner) : gui::TDialog(owner, {303, 147}, {300, 420})
{
    setTitle(QStringLiteral("Postavka konekcija"));
    setWindowIcon(gui::icon(651));
    setFont(gui::platformFont(u"8.Arial"));
    const QFont bold = gui::platformFont(u"8.MS Sans Serif Bold");

    m_list = new QListWidget(this);
    m_list->setFont(gui::platformFont(u"8.MS Sans Serif"));
    gui::placeChild(m_list, {4, 220}, {280, 160});
    auto *grp = new gui::TBoxRaised(this, {4, 36}, {280, 136});
    auto label = [&](QWidget *parent, const QString &text, QPoint at, int width) {
        auto *l = new QLabel(text, parent);
        l->setFont(bold);
        gui::placeChild(l, at, {width, 20});
    };
    auto edit = [&](QPoint at, int width) {
        auto *e = new QLineEdit(grp);
        gui::placeChild(e, at, {width, 20});
        return e;
    };
    label(grp, QStringLiteral("Naziv"), {8, 108}, 60);
    m_naziv = edit({72, 108}, 200);
    label(grp, QStringLiteral("Server"), {8, 84}, 60);
    m_server = edit({72, 84}, 200);
    label(grp, QStringLiteral("Kanal"), {8, 60}, 60);
    m_kanal = edit({72, 60}, 44);
    label(grp, QStringLiteral("Baza"), {8, 36}, 60);
    // Drop-down lists are placed by their closed field, level with the label.
    m_baza = new gui::TArListBox(grp);
    gui::placeChild(m_baza, {120, 36}, {152, 20});
    label(grp, QStringLiteral("Klijent"), {8, 12}, 60);
    auto *upit = new QPushButton(QStringLiteral("Upit"), grp);
    gui::placeChild(upit, {72, 8}, {44, 24});
    m_klijent = new gui::TArListBox(grp);
    gui::placeChild(m_klijent, {120, 12}, {152, 20});

    struct Icon { int number; const char *tip; int x; void (TKonekcije::*slot)(); };
    const Icon icons[] = {{701, "Dodaj", 4, &TKonekcije::add},
                          {702, "Ispravi", 40, &TKonekcije::upd},
                          {703, "Obriši", 76, &TKonekcije::del},
                          {662, "Snimi na server", 128, &TKonekcije::save},
                          {663, "Učitaj sa servera", 164, &TKonekcije::load},
                          {658, "Gore", 216, &TKonekcije::up},
                          {659, "Dole", 252, &TKonekcije::down}};
    for (const Icon &i : icons) {
        auto *ico = new gui::TIcon(this, {i.x, 180}, {32, 32}, i.number);
        ico->setToolTip(QString::fromUtf8(i.tip));
        ico->setFocusPolicy(Qt::NoFocus);
        ico->activate = makeBlock([this, slot = i.slot](std::span<const Value>) {
            (this->*slot)();
            return Value();
        });
        m_icons << ico;
    }
    label(this, QStringLiteral("Jezik"), {4, 8}, 40);
    m_jezik = new gui::TArListBox(this);
    gui::placeChild(m_jezik, {44, 8}, {120, 20});
    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setFont(bold);
    ok->setAutoDefault(true);
    gui::placeChild(ok, {184, 4}, {100, 24});

    connect(m_list, &QListWidget::itemActivated, this, [this] { onLstClick(); });
    connect(upit, &QPushButton::clicked, this, [this] { qryCl(); });
    connect(ok, &QPushButton::clicked, this, [this] { onOkClick(); });
    onFormLoad();
}

bool TKonekcije::run(QWidget *owner)
{
    TKonekcije dlg(owner);
    const QRect area = owner ? owner->frameGeometry() : QRect();
    if (area.isValid())
        dlg.move(gui::centredIn(area, dlg.frameGeometry().size()));
    return dlg.showModal() == 1;
}

void TKonekcije::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        setModalResult(2);
        return;
    }
    gui::TDialog::keyPressEvent(event);
}

void TKonekcije::onFormLoad()
{
    setEmpty(m_baza);
    setEmpty(m_klijent);
    m_jezik->setDataArray(Value::list(Value::list("Srpski", "SRB"), Value::list("English", "ENG")));
    const QString lang = settingsStore().read(applicationKey(), QStringLiteral("Language"));
    // Nothing is chosen unless the stored language names one of the two.
    m_jezik->setData(Value(lang));
    const QString list = settingsStore().read(applicationKey(), QStringLiteral("Connections"));
    m_list->addItems(splitConnectionList(list));
}

int TKonekcije::marked() const
{
    const auto sel = m_list->selectedItems();
    return sel.isEmpty() ? -1 : m_list->row(sel.first());
}

void TKonekcije::mark(int row)
{
    m_list->setCurrentRow(row);
    m_list->item(row)->setSelected(true);
}

void TKonekcije::onLstClick()
{
    const int n = marked();
    if (n < 0)
        return;
    const auto e = parseConnectionEntry(m_list->item(n)->text());
    if (!e)
        return; // an entry edited by hand without all separators cannot be split
    m_naziv->setText(e->naziv);
    setOnly(m_baza, e->db);
    setOnly(m_klijent, e->klijent);
    m_server->setText(e->host);
    m_kanal->setText(e->port);
}

QString TKonekcije::readFields(bool *ok)
{
    const FieldsCheck r = readConnectionFields(m_naziv->text(), m_server->text(), m_kanal->text(),
                                               chosen(m_baza), chosen(m_klijent));
    m_server->setText(r.entry.host);
    m_kanal->setText(r.entry.port);
    *ok = r.error.isEmpty();
    if (!*ok)
        showFailure(r.error);
    return connectionEntryText(r.entry);
}

void TKonekcije::add()
{
    bool ok = false;
    const QString entry = readFields(&ok);
    if (!ok)
        return;
    m_list->addItem(entry);
    mark(m_list->count() - 1);
}

void TKonekcije::upd()
{
    const int n = marked();
    if (n < 0)
        return;
    bool ok = false;
    const QString entry = readFields(&ok);
    if (!ok)
        return;
    if (!gui::ask(QStringLiteral("Ispraviti konekciju;") + m_list->item(n)->text(), gui::YesFirst,
                  this))
        return;
    m_list->item(n)->setText(entry);
    mark(n);
}

void TKonekcije::del()
{
    const int n = marked();
    if (n < 0)
        return;
    if (gui::ask(QStringLiteral("Obrisati konekciju;") + m_list->item(n)->text(), gui::YesFirst,
                 this))
        delete m_list->takeItem(n);
}

void TKonekcije::up()
{
    const int n = marked();
    if (n < 1)
        return;
    m_list->insertItem(n - 1, m_list->takeItem(n));
    mark(n - 1);
}

void TKonekcije::down()
{
    const int n = marked();
    if (n < 0 || n >= m_list->count() - 1)
        return;
    m_list->insertItem(n + 1, m_list->takeItem(n));
    mark(n + 1);
}

namespace {

// The update service's base address and the web copy's key (hexadecimal), both settings of the
// installation; the key is never shown or logged.
QString serviceAddress(const QString &page)
{
    QString base = settingsStore().read(applicationKey(), QStringLiteral("url.update")).trimmed();
    if (!base.isEmpty() && !base.endsWith(u'/'))
        base += u'/';
    return base + page;
}

Value webCopyKey()
{
    return Value::bytes(QByteArray::fromHex(
        settingsStore().read(applicationKey(), QStringLiteral("conn.kljuc")).trimmed().toLatin1()));
}

QString workstationId()
{
    return member(globalVariable(u"SysApp"), u"WsId").text();
}

} // namespace

void TKonekcije::save()
{
    if (!gui::ask(QStringLiteral("Snimiti listu konekcija na Cloud server"), gui::YesFirst, this))
        return;
    QStringList parts{workstationId()};
    for (int i = 0; i < m_list->count(); ++i)
        parts << QString(m_list->item(i)->text()).replace(u':', u'!');
    const QString text = parts.join(u',');
    if (text.isEmpty())
        return;
    const Value args[] = {Value(serviceAddress(QStringLiteral("ConnSave.php"))), webCopyKey(), Value(text)};
    const auto reply = callByName(QStringLiteral("UPDATE"), QStringLiteral("CONNWEBSAVE"), args);
    if (reply && reply.value().text() == u"OK")
        gui::inform(QStringLiteral("Akcija uspesno izvedena."), QStringLiteral("Obaveštenje"),
                    this);
    else
        showFailure(QStringLiteral("Neuspeo upis konekcija na server."));
}

void TKonekcije::load()
{
    if (!gui::ask(QStringLiteral("Učitati listu konekcija sa Cloud servera"), gui::YesFirst, this))
        return;
    const Value args[] = {Value(serviceAddress(QStringLiteral("ConnLoad.php"))), webCopyKey(), Value(workstationId())};
    const auto reply = callByName(QStringLiteral("UPDATE"), QStringLiteral("CONNWEBLOAD"), args);
    if (!reply) {
        showFailure(reply.error().message);
        return;
    }
    gui::inform(QStringLiteral("Na serveru se nalaze ") + QString::number(reply.value().size()) +
                    QStringLiteral(" snimljenih konekcija."),
                QStringLiteral("Obaveštenje"), this);
}

namespace {

// Why a connection failed: a server that answered and refused says its own words.
QString connectFailure(const TPostGre &pg)
{
    const QString server = pg.lastError().value(1).trimmed();
    if (!server.contains(u"FATAL:"))
        return QStringLiteral("Server se ne odaziva na zadatoj lokaciji.");
    return QStringLiteral("Server je odbio vezu.\r\n") + server.section(QStringLiteral("FATAL:"), 1).trimmed();
}

} // namespace

bool TKonekcije::listDatabases(TPostGre &pg, const ConnectionEntry &e)
{
    // The role enters only some databases (not the server's own): one the list already reaches
    // on this server opens the catalogue, else the server's default ones.
    QStringList candidates;
    for (int i = 0; i < m_list->count(); ++i) {
        const std::optional<ConnectionEntry> known = parseConnectionEntry(m_list->item(i)->text());
        if (known && known->host.trimmed() == e.host && known->port.trimmed() == e.port
            && !candidates.contains(known->db.trimmed()))
            candidates << known->db.trimmed();
    }
    candidates << QStringLiteral("postgres") << QStringLiteral("template1");
    for (const QString &db : candidates) {
        ConnectionEntry probe = e;
        probe.db = db;
        if (!pg.connect(connectParams(probe)))
            continue;
        ResultPtr r = PGUSE(&pg, QStringLiteral("select datname from pg_database where not datistemplate "
                                                "and has_database_privilege(datname, 'CONNECT') order by datname;"));
        ValueList rows;
        for (int row = 0; r && row < r->rows(); ++row)
            rows.push_back(Value::list(r->cell(row, 0).text().trimmed(), r->cell(row, 0).text().trimmed()));
        PGCLOSE(r);
        pg.disconnect();
        const Value first = rows.empty() ? Value(QString()) : rows.front().at(1);
        m_baza->setDataArray(Value::array(std::move(rows)));
        m_baza->setData(first);
        return true;
    }
    return false;
}

void TKonekcije::qryCl()
{
    setEmpty(m_klijent);
    ConnectionEntry e;
    e.host = m_server->text().trimmed();
    e.port = m_kanal->text().trimmed();
    e.db = chosen(m_baza).trimmed();
    // A connection of its own: the shared oPg is not touched.
    auto pg = TPostGre::create();
    // A new entry has no database yet: the server's are listed, the first chosen.
    if (e.db.isEmpty()) {
        if (!listDatabases(*pg, e)) {
            showFailure(connectFailure(*pg));
            return;
        }
        e.db = chosen(m_baza).trimmed();
        if (e.db.isEmpty())
            return;
    }
    if (!pg->connect(connectParams(e))) {
        showFailure(connectFailure(*pg));
        return;
    }
    // The firms' table is found as on the login's connection.
    PGEXEC(pg.get(), sessionSetUp());
    PGTYPES(pg.get());
    ResultPtr r = PGUSE(pg.get(), QStringLiteral("select sifra||' '||naziv as naziv, sifra\r\n"
                                                 "from klijenti\r\n"
                                                 "order by sifra;\r\n"));
    ValueList rows;
    for (int row = 0; r && row < r->rows(); ++row)
        rows.push_back(Value::list(r->cell(row, 0).text().trimmed(), r->cell(row, 1).text().trimmed()));
    PGCLOSE(r);
    const Value first = rows.empty() ? Value(QString()) : rows.front().at(1);
    m_klijent->setDataArray(Value::array(std::move(rows)));
    m_klijent->setData(first);
    pg->disconnect();
}

void TKonekcije::onOkClick()
{
    QStringList entries;
    for (int i = 0; i < m_list->count(); ++i)
        entries << m_list->item(i)->text();
    settingsStore().write(applicationKey(), QStringLiteral("Connections"), joinConnectionList(entries));
    settingsStore().write(applicationKey(), QStringLiteral("DefConnection"), QString());
    setModalResult(1);
}

} // namespace zpv::shell

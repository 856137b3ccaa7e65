#include "app/konekcijedialog.h"

#include "app/connectionentry.h"
#include "app/connectsettings.h"
#include "app/shellboxes.h"

#include "db/pgquery.h"
#include "db/tpostgre.h"
#include "platform/geometry.h"
#include "platform/modalservice.h"
#include "platform/settingsstore.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace zpv::shell {

namespace {

void setOnly(QComboBox *combo, const QString &value)
{
    combo->clear();
    combo->addItem(value, value);
    combo->setCurrentIndex(0);
}

QString chosen(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? QString() : combo->currentData().toString();
}

} // namespace

TKonekcije::TKonekcije(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Postavka konekcija"));
    const QSize client = clientSizeFromOuter({300, 420});
    setFixedSize(client);
    const int h = client.height();
    auto place = [](QWidget *w, int x, int y, int width, int height, int parentHeight) {
        w->setGeometry(fromPlatformRect({x, y}, {width, height}, parentHeight));
    };

    m_list = new QListWidget(this);
    place(m_list, 4, 220, 280, 160, h);
    auto *grp = new QFrame(this);
    grp->setFrameShape(QFrame::Panel);
    grp->setFrameShadow(QFrame::Raised);
    place(grp, 4, 36, 280, 136, h);
    const int gh = 136;
    auto label = [&](const QString &text, int y) {
        auto *l = new QLabel(text, grp);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        place(l, 8, y, 60, 20, gh);
    };
    label(QStringLiteral("Naziv"), 108);
    m_naziv = new QLineEdit(grp);
    place(m_naziv, 72, 108, 200, 20, gh);
    label(QStringLiteral("Server"), 84);
    m_server = new QLineEdit(grp);
    place(m_server, 72, 84, 200, 20, gh);
    label(QStringLiteral("Kanal"), 60);
    m_kanal = new QLineEdit(grp);
    place(m_kanal, 72, 60, 44, 20, gh);
    label(QStringLiteral("Baza"), 36);
    m_baza = new QComboBox(grp);
    place(m_baza, 120, 36, 152, 20, gh);
    label(QStringLiteral("Klijent"), 12);
    auto *upit = new QPushButton(QStringLiteral("Upit"), grp);
    place(upit, 72, 8, 44, 24, gh);
    m_klijent = new QComboBox(grp);
    place(m_klijent, 120, 12, 152, 20, gh);

    struct Icon { const char *text; const char *tip; int x; void (TKonekcije::*slot)(); };
    const Icon icons[] = {{"+", "Dodaj", 4, &TKonekcije::add},
                          {"✎", "Ispravi", 40, &TKonekcije::upd},
                          {"−", "Obriši", 76, &TKonekcije::del},
                          {"▲", "Gore", 216, &TKonekcije::up},
                          {"▼", "Dole", 252, &TKonekcije::down}};
    for (const Icon &i : icons) {
        auto *b = new QToolButton(this);
        b->setText(QString::fromUtf8(i.text));
        b->setToolTip(QString::fromUtf8(i.tip));
        b->setFocusPolicy(Qt::NoFocus);
        place(b, i.x, 180, 32, 32, h);
        connect(b, &QToolButton::clicked, this, i.slot);
    }
    auto *jezik = new QLabel(QStringLiteral("Jezik"), this);
    place(jezik, 4, 8, 40, 20, h);
    m_jezik = new QComboBox(this);
    place(m_jezik, 44, 8, 120, 20, h);
    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    place(ok, 184, 4, 100, 24, h);

    connect(m_list, &QListWidget::itemActivated, this, [this] { onLstClick(); });
    connect(upit, &QPushButton::clicked, this, [this] { qryCl(); });
    connect(ok, &QPushButton::clicked, this, [this] { onOkClick(); });
    onFormLoad();
}

bool TKonekcije::run(QWidget *owner)
{
    TKonekcije dlg(owner);
    ModalRequest request;
    request.kind = ModalRequest::Kind::Dialog;
    request.title = dlg.windowTitle();
    request.defaultResult = 2;
    request.dialog = &dlg;
    return modalService().run(request, [&] { return dlg.exec(); }) == 1;
}

void TKonekcije::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        done(2);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TKonekcije::onFormLoad()
{
    m_baza->clear();
    m_klijent->clear();
    m_jezik->clear();
    m_jezik->addItem(QStringLiteral("Srpski"), QStringLiteral("SRB"));
    m_jezik->addItem(QStringLiteral("English"), QStringLiteral("ENG"));
    m_jezik->setCurrentIndex(-1);
    const QString list = settingsStore().read(applicationKey(), QStringLiteral("Connections"));
    m_list->addItems(splitConnectionList(list));
    const QString lang = settingsStore().read(applicationKey(), QStringLiteral("Language"));
    if (!lang.isEmpty())
        m_jezik->setCurrentIndex(m_jezik->findData(lang));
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
        showError(this, r.error);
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
    if (!askYesNo(this, QStringLiteral("Ispraviti konekciju;") + m_list->item(n)->text()))
        return;
    m_list->item(n)->setText(entry);
    mark(n);
}

void TKonekcije::del()
{
    const int n = marked();
    if (n < 0)
        return;
    if (askYesNo(this, QStringLiteral("Obrisati konekciju;") + m_list->item(n)->text()))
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

void TKonekcije::qryCl()
{
    m_klijent->clear();
    ConnectionEntry e;
    e.host = m_server->text().trimmed();
    e.port = m_kanal->text().trimmed();
    e.db = chosen(m_baza).trimmed();
    // A connection of its own: the shared oPg is not touched.
    auto pg = TPostGre::create();
    if (!pg->connect(connectParams(e))) {
        showError(this, QStringLiteral("Server se ne odaziva na zadatoj lokaciji."));
        return;
    }
    PGTYPES(pg.get());
    ResultPtr r = PGUSE(pg.get(), QStringLiteral("select sifra||' '||naziv as naziv, sifra\r\n"
                                                 "from klijenti\r\n"
                                                 "order by sifra;\r\n"));
    for (int row = 0; r && row < r->rows(); ++row)
        m_klijent->addItem(r->cell(row, 0).text().trimmed(), r->cell(row, 1).text().trimmed());
    PGCLOSE(r);
    m_klijent->setCurrentIndex(m_klijent->count() > 0 ? 0 : -1);
    pg->disconnect();
}

void TKonekcije::onOkClick()
{
    QStringList entries;
    for (int i = 0; i < m_list->count(); ++i)
        entries << m_list->item(i)->text();
    settingsStore().write(applicationKey(), QStringLiteral("Connections"), joinConnectionList(entries));
    settingsStore().write(applicationKey(), QStringLiteral("DefConnection"), QString());
    done(1);
}

} // namespace zpv::shell

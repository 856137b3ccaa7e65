#include "tblob.h"

#include "blobfiles.h"
#include "blobnames.h"

#include "db/pgblob.h"
#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/transaction.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/browserservices.h"
#include "gui/controlsupport.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/tbusybox.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "gui/tprogbar.h"
#include "gui/webview.h"
#include "platform/codeblock.h"
#include "platform/folders.h"
#include "platform/geometry.h"
#include "platform/gui/desktopviewer.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"

#include <QDir>
#include <QMenu>
#include <QResizeEvent>

namespace zpv::blob {

namespace {

const QString kFrameQuery = QStringLiteral("select sadrzaj from postavke where sifra='frame.blob';");
const QString kFramePage = QStringLiteral("arhiva.html");

QString crlf(std::initializer_list<QStringView> lines)
{
    QString text;
    for (QStringView line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

struct IconSpec
{
    const char *name;
    int x;
    int picture;
    void (TBlob::*action)();
};

const IconSpec kIcons[] = {
    {"IcoAdd", 4, 701, &TBlob::add},   {"IcoUpd", 48, 702, &TBlob::upd},  {"IcoDel", 92, 703, &TBlob::del},
    {"IcoEml", 192, 666, &TBlob::eml}, {"IcoSav", 236, 667, &TBlob::sav}, {"IcoScn", 280, 668, &TBlob::scn},
    {"IcoPrn", 324, 652, nullptr},
};

} // namespace

TBlob::TBlob(QWidget *owner, QPoint lowerLeft, QSize outer)
    : TDialog(owner, lowerLeft, outer)
    , m_inpParam(TType::newObject())
    , m_db(defaultConnection())
    , m_qry(std::make_shared<TQuery>())
    , m_folder(QDir(workDir(QStringLiteral("Temp"))).filePath(QStringLiteral("prilozi-XXXXXX")))
{
    setClassName(QStringLiteral("TBlob"));
    setFont(gui::platformFont(u"8.Arial"));
    setMinMaxButtons(true, true);
    setSizeable(true);
    setMinimumSize(size());
    m_qry->setQuery(crlf({u"select false as sel, sifra as id, naziv, info, ext, lo_oid, oid",
                          u"from arhiva",
                          u"where klijent=$KLIJENT and godina=$GODINA and dokid=$DOKID #OID",
                          u"order by poredak;"}));
    m_qry->setParam(u"Klijent", QString());
    m_qry->setParam(u"Godina", QString());
    m_qry->setParam(u"DokId", QString());
    m_ds = TPgTable::create(m_db, Value(ObjectPtr(m_qry)), QStringLiteral("arhiva"));
}

TBlob::~TBlob()
{
    if (m_brw)
        m_brw->destroyGrid();
}

void TBlob::create()
{
    const int h = height();
    const auto place = [h](QWidget *w, int x, int y, int width, int height) {
        w->setGeometry(fromPlatformRect(QPoint(x, y), QSize(width, height), h));
    };
    const auto anchor = [this](QWidget *w, const char *px, const char *py, const char *sx, const char *sy) {
        m_anchor.arrayPtr()->push_back(Value::list(objectValue(w),
                                                   Value::list(px, py), Value::list(sx, sy)));
    };
    m_anchor = Value::array();

    m_menu = gui::named(new QMenu(QStringLiteral("Akcije"), this), "Mnu");
    for (const IconSpec &spec : kIcons) {
        auto *icon = gui::named(new gui::TIcon(this, QPoint(spec.x, 568), QSize(32, 32), spec.picture), spec.name);
        place(icon, spec.x, 568, 32, 32);
        const auto action = spec.action;
        icon->activate = makeBlock([this, action, icon](std::span<const Value>) {
            if (action)
                (this->*action)();
            else
                m_menu->popup(icon->mapToGlobal(icon->rect().bottomLeft()));
            return Value();
        });
        m_icons.insert(spec.picture, icon);
        anchor(icon, "XF", "YR", "XF", "YF");
    }

    m_brw = new TDsBrowse(this);
    m_brw->dataSet = Value(ObjectPtr(m_ds));
    m_brw->colNames = {QStringLiteral("sel"), QStringLiteral("id"), QStringLiteral("naziv"),
                       QStringLiteral("ext")};
    m_brw->colPictures = Value::list(QString(), QStringLiteral("999"), 20, 3);
    m_brw->fntSize = 10;
    m_brw->footter = false;
    m_brw->sizeCols = false;
    m_brw->colorSchema = QStringLiteral("GRAY");
    m_brw->setFocusPolicy(Qt::TabFocus);
    m_brw->keyBoard = makeBlock([this](std::span<const Value> a) {
        keyPressed(a.empty() ? 0 : a[0].toInt());
        return Value();
    });
    m_brw->itemSelected = makeBlock([this](std::span<const Value>) {
        odaberi();
        return Value();
    });
    place(m_brw, 4, 32, 356, 532);
    m_brw->create();
    anchor(m_brw, "XF", "YF", "XF", "YR");

    m_bar = new gui::TProgBar(this);
    place(m_bar, 4, 4, 356, 24);
    anchor(m_bar, "XF", "YF", "XF", "YF");

    m_pan = gui::createWebView(this);
    m_pan->restrictContent(folder());
    gui::setMemberName(m_pan->widget(), QStringLiteral("Pan"));
    place(m_pan->widget(), 364, 4, 424, 596);
    m_panBase = m_pan->widget()->geometry();
    m_sizeBase = size();
    anchoring(m_anchor);
    onFormLoad();
}

void TBlob::resizeEvent(QResizeEvent *event)
{
    TDialog::resizeEvent(event);
    onResize(m_anchor);
    if (m_pan) {
        // The pane is no script control: it takes the width and height the window gains.
        const QSize grown = event->size() - m_sizeBase;
        m_pan->widget()->setGeometry(QRect(m_panBase.topLeft(), m_panBase.size() + grown));
    }
}

void TBlob::setKey(const Key &key)
{
    TType *p = TType::from(m_inpParam);
    p->set(u"Klijent", key.klijent);
    p->set(u"Godina", key.godina);
    p->set(u"DokId", key.dokid);
}

Key TBlob::key() const
{
    const TType *p = TType::from(m_inpParam);
    return {p->get(u"Klijent").text(), p->get(u"Godina").text(), p->get(u"DokId").text()};
}

QString TBlob::baseTitle() const
{
    const Key k = key();
    return k.klijent + u':' + k.godina + u':' + k.dokid;
}

void TBlob::onFormLoad()
{
    setTitle(baseTitle());
    m_menu->addAction(QStringLiteral("Sadržaj pregledača"), this, &TBlob::prn1);
    m_menu->addAction(QStringLiteral("Listu odabranih fotografija"), this, &TBlob::prn2);
    m_pan->widget()->setVisible(true);
    m_pan->widget()->setFocusPolicy(Qt::TabFocus);
    m_bar->setRange(0, 1);
    m_bar->setValue(0);
    const Key k = key();
    m_qry->setParam(u"Klijent", k.klijent);
    m_qry->setParam(u"Godina", k.godina);
    m_qry->setParam(u"DokId", k.dokid);
    m_ds->refresh();

    // A refused read has been shown; the defaults are then not written over it.
    const Result<Value> frame = shownValue(m_db.get(), kFrameQuery);
    if (!frame || !frame.value().text().isEmpty())
        return;
    gui::warning(QStringLiteral("Nema odgovarajuće definicije postavki za prikaz "
                                "frejmovanih dokumenata.\r\n\r\nAplikacija će postaviti "
                                "podrazumevane vrednosti."),
                 QStringLiteral("Upozorenje"), this);
    // An existing group row, or a template row left empty, is completed rather than refused.
    const Result<void> written = writeTogether(
        [](Transaction &tx) -> Result<void> {
            if (auto r = tx.exec(QStringLiteral(
                    "insert into postavke (sifra,naziv,poredak,status) "
                    "values ('frame','Frame',1,True) on conflict (sifra) do nothing"));
                !r)
                return r.error();
            if (auto r = tx.exec(
                    QStringLiteral(
                        "insert into postavke (sifra,pripada,naziv,poredak,status,sadrzaj) "
                        "values ('frame.blob','frame','Prikaz frejmovanog sadrzaja',1,True,$1) "
                        "on conflict (sifra) do update set sadrzaj=excluded.sadrzaj"),
                    {defaultFrameTemplate()});
                !r)
                return r.error();
            return {};
        },
        m_db);
    if (!written)
        showFailure(written.error());
}

void TBlob::keyPressed(int code)
{
    const int at = m_ds->recNo();
    switch (code) {
    case gui::key::Enter:
        add();
        return;
    case gui::key::Insert:
        upd();
        return;
    case gui::key::Delete:
        del();
        return;
    case gui::key::Space:
        if (m_ds->rowCount() > 0) {
            m_ds->set(QStringLiteral("sel"), !m_ds->get(Value(QStringLiteral("sel"))).logical());
            m_brw->refreshCurrent();
        }
        return;
    case 1:
    case 4:
    case gui::key::Tab:
        setMarks(code);
        m_ds->goTo(at);
        m_brw->refreshAll();
        return;
    default:
        return;
    }
}

void TBlob::setMarks(int code)
{
    for (m_ds->goTop(); m_ds->rowCount() > 0 && !m_ds->eof(); m_ds->skip()) {
        const bool was = m_ds->get(Value(QStringLiteral("sel"))).logical();
        m_ds->set(QStringLiteral("sel"), code == 1 ? true : code == 4 ? false : !was);
    }
}

void TBlob::showBlank()
{
    setTitle(baseTitle());
    m_pan->navigate(QUrl(QStringLiteral("about:blank")));
}

bool TBlob::hasFolder()
{
    if (m_folder.isValid())
        return true;
    gui::warning(QStringLiteral("Privremeni folder priloga nije napravljen:\r\n") +
                     m_folder.errorString(),
                 QStringLiteral("Greška"), this);
    return false;
}

void TBlob::odaberi()
{
    gui::TBusyBox busy(this);
    busy.showBusy(QStringLiteral("Učitavanje..."));
    const qint64 loOid = m_ds->rowCount() > 0
                             ? qint64(m_ds->get(Value(QStringLiteral("lo_oid"))).number())
                             : 0;
    if (loOid <= 0) {
        showBlank();
        return;
    }
    const QString ext = m_ds->get(Value(QStringLiteral("ext"))).text().trimmed();
    const QString naziv = m_ds->get(Value(QStringLiteral("naziv"))).text().trimmed();
    const QString name = viewedFileName(m_ds->get(Value(QStringLiteral("id"))).toInt(), ext);
    const QByteArray bytes = readAttachment(m_db.get(), loOid);
    if (bytes.isEmpty()) {
        showBlank();
        return;
    }
    if (!isViewable(ext)) {
        showBlank();
        busy.hideBusy();
        gui::warning(QStringLiteral("Za ekstenziju fajla '") + ext +
                         QStringLiteral("' nema registrovanog pregledača"),
                     QStringLiteral("Upozorenje"), this);
        return;
    }
    if (!hasFolder()) {
        showBlank();
        return;
    }
    clearFiles(folder());
    if (opensInDesktopViewer(ext)) {
        // The page cannot show it: the desktop's viewer opens the window's own copy.
        const QString file = fileIn(folder(), name);
        showBlank();
        busy.hideBusy();
        if (!writeFile(file, bytes) || !gui::openInDesktopViewer(file))
            gui::warning(QStringLiteral("Prilog nije otvoren u pregledaču radne površine: ") +
                             naziv,
                         QStringLiteral("Upozorenje"), this);
        else
            setTitle(baseTitle() + QStringLiteral(" - [") + ext + QStringLiteral("] ") + naziv);
        return;
    }
    const QString page = fileIn(folder(), kFramePage);
    writeFile(fileIn(folder(), name), bytes);
    const Result<Value> frame = shownValue(m_db.get(), kFrameQuery);
    writeFile(page, framePage(frame ? frame.value().text() : QString(), name).toUtf8());
    setTitle(baseTitle() + QStringLiteral(" - [") + ext + QStringLiteral("] ") + naziv);
    m_pan->navigate(QUrl::fromLocalFile(page));
}

QList<TBlob::Marked> TBlob::collectMarked(bool picturesOnly) const
{
    QList<Marked> marked;
    if (m_ds->rowCount() == 0)
        return marked;
    static const QStringList pictures = {QStringLiteral("BMP"), QStringLiteral("JPG"),
                                         QStringLiteral("GIF"), QStringLiteral("PNG")};
    const int at = m_ds->recNo();
    for (m_ds->goTop(); !m_ds->eof(); m_ds->skip()) {
        if (!m_ds->get(Value(QStringLiteral("sel"))).logical())
            continue;
        const QString ext = m_ds->get(Value(QStringLiteral("ext"))).text().trimmed();
        if (picturesOnly && !pictures.contains(ext))
            continue;
        marked.append({qint64(m_ds->get(Value(QStringLiteral("lo_oid"))).number()),
                       m_ds->get(Value(QStringLiteral("naziv"))).text(), ext});
    }
    m_ds->goTo(at);
    return marked;
}

bool TBlob::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"InpParam")) {
        out = m_inpParam;
    } else if (sameName(name, u"Ds")) {
        out = Value(ObjectPtr(m_ds));
    } else if (sameName(name, u"Qry")) {
        out = Value(ObjectPtr(m_qry));
    } else if (sameName(name, u"Anchor")) {
        out = m_anchor;
    } else if (sameName(name, u"Brw") && m_brw) {
        out = objectValue(m_brw);
    } else if (sameName(name, u"Bar") && m_bar) {
        out = objectValue(m_bar);
    } else {
        return TDialog::getMember(name, out);
    }
    return true;
}

bool TBlob::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    static const std::pair<const char16_t *, void (TBlob::*)()> handlers[] = {
        {u"Odaberi", &TBlob::odaberi}, {u"Add", &TBlob::add},   {u"Upd", &TBlob::upd},
        {u"Del", &TBlob::del},         {u"Eml", &TBlob::eml},   {u"Sav", &TBlob::sav},
        {u"Scn", &TBlob::scn},         {u"Prn1", &TBlob::prn1}, {u"Prn2", &TBlob::prn2},
        {u"OnFormLoad", &TBlob::onFormLoad},
    };
    for (const auto &[n, fn] : handlers) {
        if (sameName(name, n)) {
            (this->*fn)();
            result = Value();
            return true;
        }
    }
    if (sameName(name, u"Key")) {
        keyPressed(args.empty() ? 0 : args[0].toInt());
        result = Value();
        return true;
    }
    if (sameName(name, u"Create")) {
        result = gui::createCall(*this, args);
        return true;
    }
    return TDialog::callMethod(name, args, result);
}

} // namespace zpv::blob

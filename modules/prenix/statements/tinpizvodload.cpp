#include "modules/prenix/statements/tinpizvodload.h"

#include "db/shownquery.h"
#include "gui/arkon/ttype.h"
#include "gui/browserservices.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/tdatepicker.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "modules/prenix/statements/izvodformati.h"
#include "modules/prenix/statements/izvodimport.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/dyntable.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "gui/button.h"

#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

namespace zpv::prenix {

using namespace sifarnik;

namespace {

const QString kSchemas = QStringLiteral("select naziv, cmd_write::bpchar as sifra, sifra as id\r\n"
                                        "from uredjaj_model\r\n"
                                        "where tip='EBN'\r\n"
                                        "order by sifra;\r\n");

// The file dialog's filters from the model's list { {"description","pattern"},... }.
QStringList fileFilters(const QString &list)
{
    QStringList out;
    static const QRegularExpression pair(QStringLiteral("\\{\\s*\"([^\"]*)\"\\s*,\\s*\"([^\"]*)\"\\s*\\}"));
    for (auto it = pair.globalMatch(list); it.hasNext();) {
        const auto m = it.next();
        out << QStringLiteral("%1 (%2)").arg(m.captured(1), m.captured(2));
    }
    return out;
}

// The click that brings the focus into a field selects its whole text, so a path typed after
// it replaces the one before (which the narrow field mostly hides) instead of joining it.
class SelectAllOnClick final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_clicked = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason;
        else if (event->type() == QEvent::MouseButtonRelease && m_clicked) {
            m_clicked = false;
            if (auto *line = qobject_cast<QLineEdit *>(watched))
                line->selectAll();
        }
        return false;
    }

private:
    bool m_clicked = false;
};

// Why a file cannot be read, in the user's words.
QString unreadable(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("%1 je folder, a ne fajl.").arg(path);
    if (!info.exists())
        return QStringLiteral("Fajl %1 ne postoji.").arg(path);
    return QStringLiteral("Fajl %1 se ne može pročitati: nema prava čitanja.").arg(path);
}

template <void (TInpIzvodLoad::*run)()> Value method(TInpIzvodLoad &w, std::span<const Value>)
{
    (w.*run)();
    return Value();
}

template <size_t N> struct Schema
{
    constexpr Schema(const char (&name)[N]) { std::copy_n(name, N, text); }
    char text[N];
};

// The text is the first argument (a script passes the file's text, an XML reader one element).
template <Schema schema> Value reader(TInpIzvodLoad &, std::span<const Value> a)
{
    return TInpIzvodLoad::readItems(QString::fromLatin1(schema.text), a.empty() ? QString() : a[0].text());
}

const DynTable<TInpIzvodLoad> &bindings()
{
    static const DynTable<TInpIzvodLoad> table(
        {{"InpParam", [](const TInpIzvodLoad &w) { return w.inpParam(); }, nullptr},
         {"OutParam", [](const TInpIzvodLoad &w) { return w.outParam(); }, nullptr}},
        {{"Create",
          [](TInpIzvodLoad &w, std::span<const Value>) {
              w.create();
              return objectValue(&w);
          }},
         {"OnFormLoad", method<&TInpIzvodLoad::onFormLoad>},
         {"FileSelect", method<&TInpIzvodLoad::fileSelect>},
         {"OkClick", method<&TInpIzvodLoad::okClick>},
         {"ReadFxClient", reader<"FxClient">},
         {"ReadHalCom", reader<"HalCom">},
         {"ReadSG", reader<"SoGeBank">},
         {"ReadRF", reader<"RaiffBank">},
         {"ReadAK", reader<"AikBank">},
         {"ReadPostBank", reader<"PostBank">}});
    return table;
}

} // namespace

TInpIzvodLoad::TInpIzvodLoad(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer), m_inpParam(TType::newObject()), m_outParam(TType::newObject())
{
    setClassName(u"TInpIzvodLoad"_qs);
    setTitle(u"Uvoz"_qs);
    setFont(gui::platformFont(u"8.Arial"));
    setMinMaxButtons(false, false);
    setSizeable(false);
}

TInpIzvodLoad::~TInpIzvodLoad() = default;

QString TInpIzvodLoad::param(QStringView name) const
{
    return TType::from(m_inpParam)->get(name).text();
}

void TInpIzvodLoad::create()
{
    if (m_created)
        return;
    m_created = true;
    auto *grp = gui::named(new QFrame(this), "Grp");
    grp->setFrameStyle(QFrame::Box | QFrame::Sunken);
    gui::placeChild(grp, {8, 40}, {320, 108});
    LabelLook look;
    look.align = Qt::AlignRight | Qt::AlignVCenter;
    look.foreground = gui::clr::DarkRed;
    look.background = gui::clr::PaleGray;
    gui::named(newLabel(grp, u"Broj"_qs, {8, 80}, {80, 20}, look), "LblBroj");
    m_edtBroj = gui::named(new gui::TEditString(grp, {92, 80}, {52, 20}), "EdtBroj");
    m_edtBroj->setPicture(u"@N"_qs);
    m_edtBroj->setLength(6);
    m_edtBroj->create();
    gui::named(newLabel(grp, u"Datum"_qs, {8, 56}, {80, 20}, look), "LblDatum");
    m_edtDatum = gui::named(new gui::TDatePicker(grp, {92, 56}, {80, 20}), "EdtDatum");
    m_edtDatum->create();
    // The statement's date starts at today: the picker alone would show a fixed old date,
    // which the posting would take as the bank document's date.
    m_edtDatum->setData(Value());
    gui::named(newLabel(grp, u"Šema"_qs, {8, 32}, {80, 20}, look), "LblSema");
    m_lstSema = gui::named(new TDsListBox(grp), "LstSema");
    gui::placeChild(m_lstSema, {92, 32}, {220, 20});
    zpv::setMember(m_lstSema->qry(), u"Query", Value(kSchemas));
    gui::named(newLabel(grp, u"Fajl"_qs, {8, 8}, {80, 20}, look), "LblFajl");
    m_edtFajl = gui::named(new gui::TEditString(grp, {92, 8}, {200, 20}), "EdtFajl");
    m_edtFajl->setLength(200);
    m_edtFajl->create();
    m_edtFajl->installEventFilter(new SelectAllOnClick(m_edtFajl));
    m_btnFajl =
        gui::newButton(grp, u"..."_qs, {292, 8}, {20, 20}, {}, "BtnFajl", [this] { fileSelect(); });
    m_btnOk = gui::newButton(this, u"Uvezi"_qs, {100, 8}, {100, 24}, u"8.MS Sans Serif Bold",
                             "BtnOk", [this] { okClick(); });
    // What each schema reads, for a user who must say which one his bank's file is.
    m_btnFormati =
        gui::newButton(this, u"Formati"_qs, {8, 8}, {84, 24}, u"8.MS Sans Serif", "BtnFormati",
                       [this] { gui::inform(statementFormatsHelp(), u"Formati izvoda"_qs, this); });
    m_btnFormati->setToolTip(u"Formati izvoda"_qs);
    m_btnCancel = gui::newButton(this, u"Odustani"_qs, {228, 8}, {100, 24}, u"8.MS Sans Serif",
                                 "BtnCancel", [this] { setModalResult(Value(2)); });
    setTabOrder(m_edtBroj, m_edtDatum);
    setTabOrder(m_edtDatum, m_lstSema);
    setTabOrder(m_lstSema, m_edtFajl);
    setTabOrder(m_edtFajl, m_btnFajl);
    setTabOrder(m_btnFajl, m_btnOk);
    setTabOrder(m_btnOk, m_btnCancel);
    onFormLoad();
}

void TInpIzvodLoad::onFormLoad()
{
    // The account's schema chosen, when the list has it (none is chosen otherwise).
    m_lstSema->setData(Value(param(u"Provajder").trimmed()));
    const Value top = firstRow(
        QStringLiteral(
            "select max(broj) as broj from (select broj from inp_izvod where kid=$1 and objekat=$2 "
            "and vd=$3 "
            "union all select broj from dokument where kid=$1 and objekat=$2 and vd=$3) x"),
        {currentFirm(), param(u"Objekat"), param(u"Vd")});
    const qint64 next = rowText(top, u"broj").trimmed().toLongLong() + 1;
    m_edtBroj->setData(Value(QString::number(next).rightJustified(6, u'0')));
}

void TInpIzvodLoad::fileSelect()
{
    const Value row = firstRow(
        QStringLiteral("select cmd_read::bpchar as filter from uredjaj_model where sifra=$1"),
        {m_lstSema->getExtra(1).text()});
    QFileDialog dlg(this, QStringLiteral("Ucitaj podatke iz"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    const QStringList filters = fileFilters(rowText(row, u"filter"));
    if (!filters.isEmpty())
        dlg.setNameFilters(filters);
    m_edtFajl->setData(Value(gui::runFileDialog(dlg)));
}

void TInpIzvodLoad::okClick()
{
    const std::optional<QString> broj = statementNumber(m_edtBroj->getData().text());
    if (!broj) {
        gui::warning(QStringLiteral("Broj izvoda mora biti broj od najviše šest cifara."));
        return;
    }
    const QString schema = m_lstSema->getData().text().trimmed();
    // A refused check stops here: the load would go on as if the number were free.
    const Result<ResultPtr> taken = shownQuery(
        nullptr,
        QStringLiteral(
            "select true from inp_izvod where kid=$1 and objekat=$2 and vd=$3 and broj=$4 "
            "union all select true from dokument where kid=$1 and objekat=$2 and vd=$3 and "
            "broj=$4"),
        {currentFirm(), param(u"Objekat"), param(u"Vd"), *broj});
    if (!taken)
        return;
    if ((*taken)->exist()) {
        gui::warning(QStringLiteral("Broj naloga zauzet."));
        return;
    }
    const QString path = m_edtFajl->getData().text().trimmed();
    if (path.isEmpty()) {
        gui::warning(QStringLiteral("Fajl nije zadat."));
        return;
    }
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        gui::warning(unreadable(path));
        return;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) {
        gui::warning(QStringLiteral("Sadrzaj fajla je prazan."));
        return;
    }
    // A statement belongs to an own account and is read by a schema: without either nothing
    // could be stored whole.
    if (param(u"Objekat").trimmed().isEmpty()) {
        gui::warning(QStringLiteral("Tekući račun firme nije odabran."));
        return;
    }
    if (schema.isEmpty()) {
        gui::warning(QStringLiteral("Šema nije odabrana."));
        return;
    }
    auto *out = TType::from(m_outParam);
    out->set(u"Ret", Value(-1));
    out->set(u"DokId", Value(QString()));
    StatementHeader header;
    header.kid = currentFirm();
    header.objekat = param(u"Objekat");
    header.vd = param(u"Vd");
    header.broj = *broj;
    header.sema = schema;
    header.datum = m_edtDatum->getData().date();
    const Result<QString> r = importStatement(header, bytes, sysMember(u"SysApp", u"Godina").text());
    if (!r) {
        gui::warning(r.error().message + u'\n' + QStringLiteral("Fajl %1").arg(path) +
                     (r.error().detail.isEmpty() ? QString() : u": "_qs + r.error().detail));
        out->set(u"Ret", Value(2));
        return;
    }
    out->set(u"Ret", Value(0));
    out->set(u"DokId", Value(*r));
    setModalResult(Value(1));
}

Value TInpIzvodLoad::readItems(const QString &schema, const QString &text)
{
    const Result<StatementItems> items = readStatement(text, schema, sysMember(u"SysApp", u"Godina").text());
    if (!items)
        return Value();
    const auto literal = [](const QString &t) -> QString { return u'\'' + QString(t).replace(u'\'', u"''"_qs) + u'\''; };
    const auto date = [&literal](const QDate &d) -> QString {
        return d.isValid() ? literal(d.toString(Qt::ISODate)) : u"null"_qs;
    };
    QString out;
    for (const StatementItem &it : *items) {
        out += u"($KLIJENT,$DOKID,"_qs
               + QStringList{literal(it.tip), literal(it.id), literal(it.strana), literal(it.parNaziv),
                             literal(it.parMesto), literal(it.tekuci), literal(it.banSifra), literal(it.banNaziv),
                             date(it.datum), it.iznos, literal(it.sifra), literal(it.svrha), literal(it.csd),
                             literal(it.trsMesto), date(it.vreme), date(it.placanje), literal(it.zadModel),
                             literal(it.zadSifra), literal(it.odoModel), literal(it.odoSifra)}
                     .join(u',')
               + u")\r\n"_qs;
    }
    return Value(out);
}

bool TInpIzvodLoad::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TInpIzvodLoad::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::prenix

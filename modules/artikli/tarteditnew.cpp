#include "modules/artikli/tarteditnew.h"

#include "db/shownquery.h"
#include "db/tpostgre.h"
#include "db/transaction.h"
#include "platform/sqltext.h"
#include "gui/arkon/textfuncs.h"
#include "gui/arkon/ttype.h"
#include "gui/button.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/talert.h"
#include "gui/tbrwselect.h"
#include "gui/tdslistbox.h"
#include "gui/teditnumber.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "modules/artikli/editkit.h"
#include "modules/artikli/editsql.h"
#include "modules/artikli/itemwindow.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "platform/globals.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zpv::artikli {

using namespace sifarnik;

namespace {

const QString kBold = QStringLiteral("8.MS Sans Serif Bold");
const QString kRegular = QStringLiteral("8.MS Sans Serif");
constexpr int kPaleGrey = 15;
constexpr int kEntry = -47;

QLabel *caption(QWidget *parent, const QString &text, QPoint at, QSize size, bool bold = true,
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    return newLabel(parent, text, at, size, {bold ? "8.MS Sans Serif Bold" : "8.MS Sans Serif", kPaleGrey, -1, align});
}

TDsListBox *queryList(QWidget *parent, const QStringList &lines, QPoint at, QSize size)
{
    auto *list = new TDsListBox(parent);
    list->setMember(u"Query", Value(templateText(lines)));
    list->setFont(gui::platformFont(u"8.Courier New CE"));
    // The rectangle holds the opened list; the closed field is its top 20 pixels.
    gui::placeChild(list, {at.x(), at.y() + size.height() - 20}, {size.width(), 20});
    return list;
}

gui::TEditString *textField(QWidget *parent, QPoint at, QSize size, int length, const QString &picture = {})
{
    auto *field = new gui::TEditString(parent, at, size);
    field->setLength(length);
    if (!picture.isEmpty())
        field->setPicture(picture);
    return field;
}

gui::TEditNumber *numberField(QWidget *parent, QPoint at, QSize size, const QString &picture)
{
    auto *field = new gui::TEditNumber(parent, at, size);
    field->setPicture(picture);
    return field;
}

QCheckBox *check(QWidget *parent, const QString &text, QPoint at, QSize size, bool bold, bool grey)
{
    QCheckBox *box = newCheck(parent, text, at, size);
    box->setFont(gui::platformFont(bold ? kBold : kRegular));
    if (grey) {
        box->setAutoFillBackground(true);
        gui::setBackground(box, kPaleGrey);
    }
    return box;
}

QPlainTextEdit *textArea(QWidget *parent, QPoint at, QSize size)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setFont(gui::platformFont(kRegular));
    edit->setTabChangesFocus(true);
    gui::setBackground(edit->viewport(), kEntry);
    gui::placeChild(edit, at, size);
    return edit;
}

QString trimmedField(const TResult &row, const char *name)
{
    return row.fieldGet(Value(QString::fromLatin1(name))).toDisplayString().trimmed();
}

// The producer line: tax number, name, address and place.
QString producerInfo(const TResult &row)
{
    return trimmedField(row, "pib") + u' ' + trimmedField(row, "naziv") + QStringLiteral(", ")
        + trimmedField(row, "adresa") + QStringLiteral(", ") + trimmedField(row, "mesto");
}

} // namespace

TArtEditNew::TArtEditNew(QWidget *owner)
    : gui::TDialog(owner, QPoint(278, 134), QSize(640, 480))
    , m_inpParam(TType::newObject())
{
    setClassName(QStringLiteral("TArtEditNew"));
    setFont(gui::platformFont(u"8.Arial"));
}

void TArtEditNew::create()
{
    // A script's opener fills InpParam; the C++ openers set the three fields.
    const TType *in = TType::from(m_inpParam);
    for (auto [name, field] : {std::pair{u"Mode", &inpMode}, {u"Maska", &inpMaska}, {u"Sifra", &inpSifra}})
        if (const Value v = in->get(QStringView(name)); !v.isNil())
            *field = v.toDisplayString();
    gui::named(caption(this, QStringLiteral("Org. Grupa"), {8, 420}, {160, 20}), "LblOrgGrp");
    m_orgTrazi = gui::named(textField(this, {172, 420}, {100, 20}, 30), "EdtOrgTrazi");
    m_orgTrazi->keyBoard = makeBlock([this](std::span<const Value> a) {
        if (!a.empty() && a[0].toInt() == gui::key::Enter)
            grpTrazi();
        return Value();
    });
    m_icoOrgTrazi = gui::named(newIcon(this, 653, {276, 420}, [this] { grpTrazi(); }), "IcoOrgTrazi");
    m_icoOrgTrazi->setFocusPolicy(Qt::NoFocus);
    m_orgGrp = gui::named(new QListWidget(this), "LstOrgGrp");
    m_orgGrp->setFont(gui::platformFont(u"8.Courier New Bold CE"));
    gui::placeChild(m_orgGrp, {8, 308}, {364, 112});
    connect(m_orgGrp, &QListWidget::itemActivated, this, [this] { grpOdaberi(); });

    gui::named(caption(this, QStringLiteral("Org. Šifra"), {8, 280}, {160, 20}), "LblOrgSif");
    m_orgSif = gui::named(queryList(this, stmt::freeCodes, {172, 100}, {96, 200}), "LstOrgSif");
    m_orgSif->setMember(u"Maska", Value(QString()));
    m_orgSif->setMember(u"Grupa", Value(QString()));
    m_orgSif->setMember(u"Limit", Value(1));
    connect(m_orgSif, &QComboBox::activated, this, [this] { m_sifra2->setData(m_orgSif->getData()); });
    m_sifra1 = gui::named(textField(this, {272, 280}, {36, 20}, 2), "EdtSifra1");
    m_sifra1->setReadOnly(true);
    m_sifra1->setFocusPolicy(Qt::NoFocus);
    m_sifra2 = gui::named(textField(this, {312, 280}, {60, 20}, 4, QStringLiteral("@N")), "EdtSifra2");
    m_sifra2->setFocusPolicy(Qt::ClickFocus);

    gui::named(caption(this, QStringLiteral("Naziv"), {8, 252}, {160, 20}), "LblNaziv");
    m_naziv = gui::named(textField(this, {172, 252}, {200, 20}, artLength()), "EdtNaziv");
    m_naziv->valid = makeBlock([this](std::span<const Value>) {
        m_naziv->setData(Value(spaceRemove(m_naziv->text(), artLength())));
        return Value(true);
    });
    gui::named(caption(this, QStringLiteral("Jedinica mere"), {8, 224}, {160, 20}), "LblJm");
    m_jm = gui::named(queryList(this, stmt::units, {172, 44}, {200, 200}), "LstJm");
    gui::named(caption(this, QStringLiteral("Barkod"), {8, 196}, {160, 20}), "LblBarkod");
    m_barkod = gui::named(textField(this, {172, 196}, {100, 20}, 13, QStringLiteral("@!")), "EdtBarkod");
    gui::named(caption(this, QStringLiteral("Tarifna grupa"), {8, 168}, {160, 20}), "LblTarifa");
    m_tarifa = gui::named(queryList(this, stmt::tariffs, {172, -12}, {200, 200}), "LstTarifa");
    m_tarifa->setMember(u"Obveznik", member(globalVariable(u"SysKli"), u"Pdv_Obv"));
    gui::named(caption(this, QStringLiteral("Tip"), {8, 140}, {160, 20}), "LblTip");
    m_tip = gui::named(queryList(this, stmt::types, {172, -40}, {200, 200}), "LstTip");

    gui::named(caption(this, QStringLiteral("Proizvođač"), {8, 112}, {160, 20}), "LblProizv");
    m_proiz = gui::named(textField(this, {172, 112}, {100, 20}, 20), "EdtProizTrazi");
    m_proiz->keyBoard = makeBlock([this](std::span<const Value> a) {
        if (!a.empty() && a[0].toInt() == gui::key::Enter)
            parTrazi();
        return Value();
    });
    m_icoProiz = gui::named(newIcon(this, 653, {276, 112}, [this] { parTrazi(); }), "IcoProizTrazi");
    m_icoProiz->setFocusPolicy(Qt::StrongFocus);
    m_infProiz = gui::named(newLabel(this, {}, {8, 92}, {364, 20}, {"8.MS Sans Serif", -2, 10, Qt::AlignCenter}), "InfProiz");
    gui::named(caption(this, QStringLiteral("Status"), {8, 64}, {160, 20}), "LblStatus");
    m_status = gui::named(check(this, QStringLiteral("Aktivan"), {172, 64}, {200, 20}, false, false), "ChkStatus");
    m_status->setChecked(true);

    gui::named(caption(this, QStringLiteral("Masa (Kg)"), {384, 420}, {240, 20}), "LblMasa");
    gui::named(caption(this, QStringLiteral("Neto:"), {384, 400}, {40, 20}, false, Qt::AlignRight | Qt::AlignVCenter), "LblNeto");
    m_neto = gui::named(numberField(this, {424, 400}, {76, 20}, QStringLiteral("999,999.999")), "EdtNeto");
    gui::named(caption(this, QStringLiteral("Bruto:"), {508, 400}, {40, 20}, false, Qt::AlignRight | Qt::AlignVCenter), "LblBruto");
    m_bruto = gui::named(numberField(this, {548, 400}, {76, 20}, QStringLiteral("999,999.999")), "EdtBruto");
    gui::named(caption(this, QStringLiteral("Dimenzije (mm) Širina, Visina, Dubina"), {384, 368}, {240, 20}), "LblDim");
    gui::named(caption(this, QStringLiteral("Š:"), {384, 348}, {24, 20}, false, Qt::AlignRight | Qt::AlignVCenter), "LblSirina");
    m_sirina = gui::named(numberField(this, {408, 348}, {48, 20}, QStringLiteral("999,999")), "EdtSirina");
    gui::named(caption(this, QStringLiteral("V:"), {468, 348}, {24, 20}, false, Qt::AlignRight | Qt::AlignVCenter), "LblVisina");
    m_visina = gui::named(numberField(this, {492, 348}, {48, 20}, QStringLiteral("999,999")), "EdtVisina");
    gui::named(caption(this, QStringLiteral("D:"), {552, 348}, {24, 20}, false, Qt::AlignRight | Qt::AlignVCenter), "LblDubina");
    m_dubina = gui::named(numberField(this, {576, 348}, {48, 20}, QStringLiteral("999,999")), "EdtDubina");
    m_dekl = gui::named(textArea(this, {384, 176}, {240, 140}), "EdtDekl");
    m_chkDekl = gui::named(check(this, QStringLiteral("Deklaracija"), {384, 316}, {240, 20}, true, true), "ChkDekl");
    m_info = gui::named(textArea(this, {384, 4}, {240, 140}), "EdtInfo");
    m_chkInfo = gui::named(check(this, QStringLiteral("Info"), {384, 144}, {240, 20}, true, true), "ChkInfo");
    gui::named(newLabel(this, QStringLiteral("Svi podaci se unose na bazi jedinačnog pakovanja"), {8, 8}, {160, 44},
                        {"8.MS Sans Serif", -2, 2, Qt::AlignLeft | Qt::AlignTop, true}),
               "StatInfo");

    m_ok = gui::newButton(this, QStringLiteral("Ok"), {172, 12}, {120, 32}, kBold, "BtnOk",
                          [this] { zavrsi(); });
    m_cancel = gui::newButton(this, QStringLiteral("Odustani"), {312, 16}, {60, 24}, kRegular,
                              "BtnOdustani", [this] { setModalResult(Value(2)); });
    // Enter on a focused button presses it, as a click would (the form is no QDialog).
    m_ok->setAutoDefault(true);
    m_cancel->setAutoDefault(true);

    for (gui::TEditString *e : {m_orgTrazi, m_sifra1, m_sifra2, m_naziv, m_barkod, m_proiz})
        e->create();
    for (gui::TEditNumber *e : {m_neto, m_bruto, m_sirina, m_visina, m_dubina})
        e->create();
    QWidget *const order[] = {m_orgTrazi, m_orgGrp,  m_orgSif, m_naziv,   m_jm,      m_barkod, m_tarifa, m_tip,
                              m_proiz,    m_icoProiz, m_status, m_neto,   m_bruto,   m_sirina, m_visina, m_dubina,
                              m_dekl,     m_chkDekl, m_info,   m_chkInfo, m_ok,      m_cancel};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    onFormLoad();
}

void TArtEditNew::onFormLoad()
{
    m_orgGrp->clear();
    if (auto r = shownQuery(nullptr, stmt::orgGroups, {inpMaska})) {
        const TResult &rows = **r;
        for (int i = 0; i < rows.rows(); ++i)
            m_orgGrp->addItem(rows.fieldGet(Value("sifra"), i + 1).toDisplayString() + u' '
                              + rows.fieldGet(Value("naziv"), i + 1).toDisplayString());
    }
    m_orgSif->setData(Value());
    m_jm->setData(Value("Kom"));
    const bool vatPayer = member(globalVariable(u"SysKli"), u"Pdv_Obv").toDisplayString() == QStringLiteral("D");
    m_tarifa->setData(Value(vatPayer ? 1 : 4));
    m_tip->setData(Value("R"));
    if (adding())
        setTitle(QStringLiteral("Unos"));
    else
        loadItem();
}

void TArtEditNew::loadItem()
{
    auto r = shownQuery(nullptr, stmt::itemForEdit, {inpMaska, inpSifra});
    if (!r || !(*r)->exist()) {
        setTitle(QStringLiteral("Ispravka"));
        if (r) // a refused read has shown the server's words
            gui::warning(QStringLiteral("Artikal više ne postoji."), QStringLiteral("Upozorenje"),
                         this);
        return;
    }
    const TResult &row = **r;
    const QString grp = row.fieldGet(Value("org_grp")).toDisplayString();
    setTitle(u'[' + grp + u'.' + row.fieldGet(Value("org_sif")).toDisplayString() + QStringLiteral("] ")
             + trimmedField(row, "naziv") + QStringLiteral(" : Ispravka"));
    for (int i = 0; i < m_orgGrp->count(); ++i) {
        if (m_orgGrp->item(i)->text().left(2) == grp.left(2)) {
            m_orgGrp->setCurrentRow(i);
            break;
        }
    }
    grpOdaberi();
    m_sifra2->setData(row.fieldGet(Value("org_sif")));
    m_naziv->setData(row.fieldGet(Value("naziv")));
    m_jm->setData(Value(row.fieldGet(Value("jm")).toDisplayString()), false);
    m_barkod->setData(row.fieldGet(Value("barkod")));
    m_tarifa->setData(row.fieldGet(Value("tarifa")), false);
    m_tip->setData(Value(row.fieldGet(Value("tip")).toDisplayString()), false);
    // The stored producer is a partner code: resolved by that code alone, never by a search
    // that could open a pick list while the form loads.
    const QString producer = trimmedField(row, "proizvodjac");
    m_proiz->setData(Value(producer));
    if (!producer.isEmpty()) {
        auto p = shownQuery(nullptr, stmt::producerByCode, {producer});
        if (p && (*p)->exist())
            takeProducer(producer, producerInfo(**p));
    }
    m_neto->setData(row.fieldGet(Value("tez_neto")));
    m_bruto->setData(row.fieldGet(Value("tez_bruto")));
    m_sirina->setData(row.fieldGet(Value("zap_x_dim")));
    m_visina->setData(row.fieldGet(Value("zap_y_dim")));
    m_dubina->setData(row.fieldGet(Value("zap_z_dim")));
    const QString dekl = row.fieldGet(Value("deklaracija")).toDisplayString();
    const QString info = row.fieldGet(Value("info")).toDisplayString();
    m_chkDekl->setChecked(!dekl.isEmpty());
    m_dekl->setPlainText(dekl);
    m_chkInfo->setChecked(!info.isEmpty());
    m_info->setPlainText(info);
    m_status->setChecked(row.fieldGet(Value("status")).logical());
}

void TArtEditNew::grpOdaberi()
{
    QListWidgetItem *chosen = m_orgGrp->currentItem();
    if (!chosen || !chosen->isSelected())
        return;
    const QString group = chosen->text().left(2);
    m_orgSif->setMember(u"Maska", Value(inpMaska));
    m_orgSif->setMember(u"Grupa", Value(group));
    m_orgSif->setMember(u"Limit", Value(10));
    m_orgSif->setData(Value());
    m_sifra1->setData(Value(group));
    m_sifra2->setData(Value(m_orgSif->count() > 0 ? m_orgSif->getData().toDisplayString() : QString()));
}

void TArtEditNew::grpTrazi()
{
    const QString text = m_orgTrazi->text().trimmed().toUpper();
    if (text.isEmpty())
        return;
    for (int i = 0; i < m_orgGrp->count(); ++i) {
        if (m_orgGrp->item(i)->text().toUpper().contains(text)) {
            m_orgGrp->setCurrentRow(i);
            grpOdaberi();
            return;
        }
    }
}

void TArtEditNew::takeProducer(const QString &sifra, const QString &info)
{
    m_proiz->setData(Value(sifra));
    m_infProiz->setText(info);
}

void TArtEditNew::parTrazi()
{
    m_infProiz->clear();
    const QString buffer = m_proiz->text().trimmed();
    if (buffer.isEmpty())
        return;
    const Result<ResultPtr> found =
        shownQuery(nullptr, stmt::producerSearch, {buffer, sql::likeEscaped(buffer)});
    if (!found)
        return;
    const ResultPtr &rows = found.value();
    if (rows && rows->rows() == 1) {
        takeProducer(trimmedField(*rows, "sifra"), producerInfo(*rows));
        return;
    }
    const Value picked =
        PSELECT(windowValue(this), windowValue(m_proiz), rows ? Value(ObjectPtr(rows)) : Value());
    if (!member(picked, u"Ok").logical()) {
        m_proiz->setData(Value(QString()));
        return;
    }
    auto text = [&picked](QStringView name) { return member(picked, name).toDisplayString().trimmed(); };
    takeProducer(text(u"Sifra"), text(u"Pib") + u' ' + text(u"Naziv") + QStringLiteral(", ") + text(u"Adresa")
                                     + QStringLiteral(", ") + text(u"Mesto"));
}

void TArtEditNew::keyProcess(int key)
{
    if (key == gui::key::Esc)
        setModalResult(Value(2));
    else if (key == gui::key::F1)
        gui::warning(QStringLiteral("Help prikaz"), QString());
    else if (key == gui::key::F1 + gui::key::ShiftFlag + gui::key::AltFlag + gui::key::CtrlFlag)
        gui::warning(QStringLiteral("Help editor"), QString());
}

void TArtEditNew::keyPressEvent(QKeyEvent *event)
{
    keyProcess(gui::platformKeyCode(event));
    event->accept();
}

QString TArtEditNew::checkedOrgCode()
{
    const QString group = m_sifra1->text().trimmed();
    const QString code = m_sifra2->text().trimmed();
    if (group.size() != 2) {
        gui::warning(QStringLiteral("Izaberite organizacionu grupu artikla."),
                     QStringLiteral("Upozorenje"), this);
        return {};
    }
    bool number = false;
    const int n = code.toInt(&number);
    if (!number || n < 1 || n > 9999 || code.size() > 4) {
        gui::warning(QStringLiteral("Organizaciona šifra mora biti broj od 0001 do 9999."),
                     QStringLiteral("Upozorenje"), this);
        return {};
    }
    QString padded = code.rightJustified(4, u'0');
    m_sifra2->setData(Value(padded));
    return padded;
}

bool TArtEditNew::producerKnown(const QString &code)
{
    if (code.isEmpty())
        return true;
    auto r = shownQuery(nullptr, stmt::producerByCode, {code});
    if (!r)
        return false; // shown with the server's words
    if ((*r)->exist())
        return true;
    gui::warning(
        QStringLiteral("Proizvođač sa šifrom ") + code +
            QStringLiteral(" ne postoji. Potražite ga po nazivu, PIB-u ili matičnom broju."),
        QStringLiteral("Upozorenje"), this);
    return false;
}

void TArtEditNew::proposeNextFreeCode()
{
    const QString taken = m_sifra1->text().trimmed() + m_sifra2->text().trimmed();
    m_orgSif->setData(Value());
    const QString next = m_orgSif->count() > 0 ? m_orgSif->getData().toDisplayString() : QString();
    m_sifra2->setData(Value(next));
    showFailure(
        QStringLiteral("Neuspesan upis artikla\nŠifra ") + taken +
        (next.isEmpty()
             ? QStringLiteral(" je zauzeta, a grupa nema slobodnih šifara.")
             : QStringLiteral(" je u međuvremenu zauzeta; predložena je sledeća slobodna: ") +
                   m_sifra1->text().trimmed() + next));
}

bool TArtEditNew::zavrsi()
{
    if (m_naziv->text().trimmed().isEmpty()) {
        gui::warning(QStringLiteral("Naziv artikla nije zadat."), QStringLiteral("Upozorenje"),
                     this);
        m_naziv->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const QString osif = checkedOrgCode();
    if (osif.isEmpty())
        return false;
    const QString barkod = m_barkod->text().trimmed();
    if (!barcodeAccepted(barkod)) {
        gui::warning(barcodeRefusal(barkod), QStringLiteral("Upozorenje"), this);
        return false;
    }
    const QString producer = m_proiz->text().trimmed();
    if (!producerKnown(producer))
        return false;
    const QString ogrp = m_sifra1->text().trimmed();
    // Each value as its parameter's text; the statements' comments give the order.
    const QStringList item = {ogrp + osif,
                              boundText(m_naziv->getData()),
                              boundText(m_barkod->getData()),
                              boundText(m_jm->getData()),
                              boundText(m_tarifa->getData()),
                              boundText(m_tip->getData()),
                              producer,
                              boundText(m_bruto->getData()),
                              boundText(m_neto->getData()),
                              boundText(m_sirina->getData()),
                              boundText(m_visina->getData()),
                              boundText(m_dubina->getData()),
                              boundText(Value(m_status->isChecked()))};
    const QString dekl = m_chkDekl->isChecked() ? m_dekl->toPlainText() : QString();
    const QString info = m_chkInfo->isChecked() ? m_info->toPlainText() : QString();
    if (!adding()) {
        // An item deleted meanwhile changes no row: never reported as saved.
        const Result<void> saved = writeTogether([&](Transaction &tx) -> Result<void> {
            if (auto r = expectRows(
                    tx.exec(stmt::updateItem, QStringList{inpMaska, inpSifra, ogrp, osif} + item));
                !r)
                return r.error();
            const QStringList unit = {inpMaska, inpSifra, item[3],  item[7],
                                      item[8],  item[9],  item[10], item[11]};
            if (auto r = tx.exec(stmt::updateItemPak, unit); !r)
                return r.error();
            if (auto r = tx.exec(stmt::updateInfo, {inpMaska, inpSifra, dekl, info}); !r)
                return r.error();
            return {};
        });
        if (!saved) {
            showFailure(saved.error());
            showFailure(QStringLiteral("Neuspesna ispravka artikla"));
            return false;
        }
        setModalResult(Value(1));
        return true;
    }
    // The item and its texts are written together: a refused text leaves no item behind.
    QString code;
    const Result<void> saved = writeTogether([&](Transaction &tx) -> Result<void> {
        auto r = tx.exec(stmt::insertItem, QStringList{inpMaska} + item);
        if (!r)
            return r.error();
        if ((*r)->exist())
            code = (*r)->fieldGet(Value("sifra")).toDisplayString();
        if (code.isEmpty())
            return makeError(QString());
        if (m_chkDekl->isChecked() || m_chkInfo->isChecked())
            if (auto i = tx.exec(stmt::updateInfo, {inpMaska, code, dekl, info}); !i)
                return i.error();
        return {};
    });
    if (!saved) {
        code.clear();
        const Error &failure = saved.error();
        if (!failure.message.isEmpty())
            showFailure(failure);
        if (failure.sqlState == QStringLiteral("23505"))
            proposeNextFreeCode();
        else
            showFailure(QStringLiteral("Neuspesan upis artikla"));
        return false;
    }
    inpSifra = code;
    TType::from(m_inpParam)->set(u"Sifra", code);
    setModalResult(Value(1));
    return true;
}

const DynTable<TArtEditNew> &TArtEditNew::names()
{
    static const DynTable<TArtEditNew> table(
        {{"InpParam", [](const TArtEditNew &d) { return d.m_inpParam; }, nullptr}},
        {{"Create", gui::createCall<TArtEditNew>},
         {"OnFormLoad", dynCall<&TArtEditNew::onFormLoad>},
         {"GrpOdaberi", dynCall<&TArtEditNew::grpOdaberi>},
         {"GrpTrazi", dynCall<&TArtEditNew::grpTrazi>},
         {"ParTrazi", dynCall<&TArtEditNew::parTrazi>},
         {"Zavrsi", dynCall<&TArtEditNew::zavrsi>},
         {"KeyProcess", dynCall<&TArtEditNew::keyProcess>}});
    return table;
}

bool TArtEditNew::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Maska"))
        out = Value(inpMaska);
    else if (sameName(name, u"Mode"))
        out = Value(inpMode);
    else if (sameName(name, u"Sifra"))
        out = Value(inpSifra);
    else
        return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
    return true;
}

bool TArtEditNew::setMember(QStringView name, const Value &value)
{
    return setItemKeyMember(name, inpMaska, inpMode, inpSifra, value) || gui::TDialog::setMember(name, value);
}

bool TArtEditNew::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::artikli

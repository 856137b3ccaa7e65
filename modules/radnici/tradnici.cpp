#include "modules/radnici/tradnici.h"

#include "db/pgwrite.h"
#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/transaction.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/controlsupport.h"
#include "gui/frames.h"
#include "gui/gridmodel.h"
#include "gui/gridsource.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/talert.h"
#include "gui/tarlistbox.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "gui2/tdialogedit.h"
#include "modules/radnici/radnicidialogs.h"
#include "modules/radnici/radnicifoto.h"
#include "modules/radnici/radnicirules.h"
#include "modules/radnici/radnicisql.h"
#include "modules/radnici/traddosije.h"
#include "modules/radnici/tradniciugovorrtf.h"
#include "modules/radnici/ugovoridialogs.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "modules/sifarnik/recordeditor.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "platform/functionregistry.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QMenu>

namespace zpv::radnici {

using namespace sifarnik;

TRadnici::TRadnici(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer), m_firm(currentFirm())
{
    setClassName(u"TRadnici"_qs);
    setTitle(u"Sifarnik radnika"_qs);
    setFont(gui::platformFont(u"8.Arial"));
    setMinMaxButtons(true, true);
    setSizeable(true);
    setMinimumSize(size());
    m_radCfg = gui::named(new QMenu(u"Akcije"_qs, this), "RadCfg");
}

TRadnici::~TRadnici() = default;

void TRadnici::anchor(QWidget *w, const char *x, const char *y, const char *width, const char *height)
{
    m_anchor.arrayPtr()->push_back(
        Value::list(windowValue(w), Value::list(x, y), Value::list(width, height)));
}

void TRadnici::create()
{
    if (m_created)
        return;
    m_created = true;
    buildFilter();
    buildLists();
    anchoring(m_anchor);
    onFormLoad();
}

void TRadnici::onFormLoad()
{
    m_lstSektor->setData(Value());
    m_lstPol->setData(Value(u"M"_qs));
    showDetail(QString());
    m_radCfg->addAction(u"Promeni grupu"_qs, this, [this] { cfg(u"GRP"_qs); });
}

QCheckBox *TRadnici::check(const char *name) const
{
    return qobject_cast<QCheckBox *>(gui::memberChild(this, QString::fromLatin1(name)));
}

void TRadnici::buildFilter()
{
    auto *panel = gui::named(new gui::TBoxRaised(this, {4, 380}, {784, 64}), "GrpFilter");
    anchor(panel, "XF", "YR", "XR", "YF");
    const auto chk = [panel](const QString &caption, QPoint at, const char *name, bool on = false,
                             int width = 100) {
        return gui::named(newCheck(panel, caption, at, {width, 20}, on), name);
    };
    chk(u"Šifra / Jmbg"_qs, {8, 36}, "ChkSifra");
    m_edtSifra = gui::named(new gui::TEditString(panel, {112, 36}, {100, 20}), "EdtSifra");
    m_edtSifra->setLength(30);
    m_edtSifra->setPicture(u"@N"_qs);
    m_edtSifra->create();
    chk(u"Ime / Prezime"_qs, {8, 8}, "ChkIme");
    m_edtIme = gui::named(new gui::TEditString(panel, {112, 8}, {100, 20}), "EdtIme");
    m_edtIme->setLength(30);
    m_edtIme->create();
    m_edtIme->keyBoard = block([this](std::span<const Value> a) {
        if (keyOf(a) == gui::key::Enter)
            trazi();
    });
    chk(u"Grupa"_qs, {220, 36}, "ChkSektor");
    m_lstSektor = gui::named(new TDsListBox(panel), "LstSektor");
    gui::placeChild(m_lstSektor, {324, 36}, {200, 20});
    zpv::setMember(m_lstSektor->qry(), u"Query", Value(sql::groupList.join(u"\r\n") + u"\r\n"));
    TQuery::from(m_lstSektor->qry())->setParam(u"Klijent", Value(m_firm));
    // Nothing settles which column the work place was to filter: the pair stays without effect.
    chk(u"Radno mesto"_qs, {220, 8}, "ChkMesto");
    m_lstMesto = gui::named(new gui::TArListBox(panel), "LstMesto");
    gui::placeChild(m_lstMesto, {324, 8}, {200, 20});
    chk(u"Pol"_qs, {532, 36}, "ChkPol");
    m_lstPol = gui::named(new gui::TArListBox(panel), "LstPol");
    gui::placeChild(m_lstPol, {636, 36}, {80, 20});
    m_lstPol->setDataArray(Value::array({Value::list(u"M-Muski"_qs, u"M"_qs),
                                         Value::list(u"Z-Zenski"_qs, u"Z"_qs)}));
    chk(u"Status"_qs, {532, 8}, "ChkStatus", true);
    chk(u"Aktivni"_qs, {636, 8}, "ChkAktivan", true, 80);
    auto *search = gui::named(
        sifarnik::newIcon(panel, 653, {740, 16}, [this] { trazi(); }, {32, 32}), "IcoSearch");
    anchor(search, "XR", "YF", "XF", "YF");
}

void TRadnici::buildLists()
{
    // Until the first search the list asks for a code no employee has.
    m_qry = newQuery(sql::employeeList,
                     {{"Klijent", Value(m_firm)}, {"ChkSifra", Value(true)}, {"Sifra", Value(u"*"_qs)},
                      {"ChkImePr", Value(false)}, {"ImePr", Value(u"*"_qs)},
                      {"ChkGrupa", Value(false)}, {"Grupa", Value(u"*"_qs)},
                      {"ChkMesto", Value(false)}, {"Mesto", Value(u"*"_qs)},
                      {"ChkPol", Value(false)}, {"Pol", Value(u"*"_qs)},
                      {"ChkStatus", Value(false)}, {"Aktivan", Value(true)}});
    m_ds = newCursor(m_qry, u"radnici"_qs);
    m_brw = gui::named(newGrid(this, m_ds,
                               {u"DEFAULT"_qs,
                                {u"sel"_qs, u"stt"_qs, u"sifra"_qs, u"grp"_qs, u"jmbg"_qs,
                                 u"naziv"_qs, u"telefon"_qs, u"mail"_qs},
                                {Value(), Value(), 5, 3, 13, 40, 12, 50}},
                               {4, 140}, {460, 236}),
                       "Brw");
    m_brw->keyBoard = block([this](std::span<const Value> a) { key(keyOf(a)); });
    m_brw->itemMarked = block([this](std::span<const Value>) { odaberi(); });
    m_brw->create();
    m_brw->view()->setTabAsKey(true);
    anchor(m_brw, "XF", "YF", "XR", "YR");

    m_brwDet = gui::named(new gui::GridView(this), "BrwDet");
    gui::placeChild(m_brwDet, {508, 140}, {280, 236});
    m_brwDet->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
    m_brwDet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_brwDet->setWordWrap(false);
    m_brwDet->setTextElideMode(Qt::ElideNone);
    m_brwDet->verticalHeader()->setDefaultSectionSize(m_brwDet->fontMetrics().height() + 4);
    anchor(m_brwDet, "XR", "YF", "XF", "YR");

    const std::pair<int, std::function<void()>> icons[] = {
        {701, [this] { add(); }}, {702, [this] { upd(); }}, {703, [this] { del(); }}};
    const char *iconNames[] = {"IcoAdd", "IcoUpd", "IcoDel"};
    int y = 344;
    for (int i = 0; i < 3; ++i, y -= 40) {
        auto *ico = gui::named(newIcon(this, icons[i].first, {468, y}, icons[i].second, {32, 32}),
                               iconNames[i]);
        anchor(ico, "XR", "YR", "XF", "YF");
    }
    auto *cfgIcon = gui::named(newMenuIcon(this, 651, {468, 224}, m_radCfg, {32, 32}), "IcoCfg");
    anchor(cfgIcon, "XR", "YR", "XF", "YF");

    auto *trnBar = gui::named(new ListBar(this, u"Tekući računi"_qs, {4, 104}, {345, 32}), "InfTrn");
    anchor(trnBar, "XF", "YF", "XF", "YF");
    const char *trnNames[] = {"IcoTrnAdd", "IcoTrnUpd", "IcoTrnDel"};
    const std::function<void()> trnActions[] = {[this] { trnAdd(); }, [this] { trnUpd(); },
                                                [this] { trnDel(); }};
    for (int i = 0; i < 3; ++i)
        anchor(gui::named(newIcon(trnBar, 701 + i, {253 + 32 * i, 4}, trnActions[i]), trnNames[i]),
               "XR", "YF", "XF", "YF");
    m_qryTrn = newQuery(sql::accountList, {{"Id", Value(QString())}});
    m_dsTrn = newCursor(m_qryTrn, u"tekuci"_qs);
    m_brwTrn = gui::named(newGrid(this, m_dsTrn,
                                  {u"BLUE"_qs,
                                   {u"sifra"_qs, u"ak"_qs, u"tekuci"_qs, u"konto"_qs, u"st"_qs},
                                   {3, Value(), 20, 5, Value()}},
                                  {4, 4}, {345, 100}),
                          "BrwTrn");
    m_brwTrn->colToolTip = Value::array({Value(u"Sifra"_qs), Value(u"Podrazumevani racun"_qs),
                                         Value(u"Broj tekuceg racuna"_qs), Value(u"Konto"_qs),
                                         Value(u"Status racuna"_qs)});
    m_brwTrn->create();
    anchor(m_brwTrn, "XF", "YF", "XF", "YF");

    auto *ugoBar = gui::named(new ListBar(this, u"Ugovori o radu"_qs, {357, 104}, {431, 32}), "InfUgo");
    anchor(ugoBar, "XF", "YF", "XR", "YF");
    const char *ugoNames[] = {"IcoUgoAdd", "IcoUgoUpd", "IcoUgoDel", "IcoUgoPrn"};
    const std::function<void()> ugoActions[] = {[this] { ugoAdd(); }, [this] { ugoUpd(); },
                                                [this] { ugoDel(); }, [this] { ugoPrn(); }};
    const int ugoIcons[] = {701, 702, 703, 652};
    for (int i = 0; i < 4; ++i)
        anchor(gui::named(newIcon(ugoBar, ugoIcons[i], {307 + 32 * i, 4}, ugoActions[i]), ugoNames[i]),
               "XR", "YF", "XF", "YF");
    m_qryUgo = newQuery(sql::contractList, {{"Klijent", Value(m_firm)}, {"Radnik", Value(QString())}});
    m_dsUgo = newCursor(m_qryUgo, u"radnici_ugovori"_qs);
    m_brwUgo = gui::named(newGrid(this, m_dsUgo,
                                  {u"RED"_qs,
                                   {u"broj"_qs, u"status"_qs, u"datum"_qs, u"t"_qs, u"csd"_qs,
                                    u"iznos"_qs, u"ugo"_qs, u"ugo_naziv"_qs, u"ras_datum"_qs,
                                    u"ras_osnov"_qs},
                                   {6, 8, Value(), 1, 3, Value(u"999,999.99"_qs), 3, 60, Value(), 45}},
                                  {357, 4}, {431, 100}),
                          "BrwUgo");
    m_brwUgo->create();
    anchor(m_brwUgo, "XF", "YF", "XR", "YF");
}

bool TRadnici::hasEmployee() const
{
    return m_ds && m_ds->rowCount() > 0;
}

QString TRadnici::employeeCode() const
{
    return hasEmployee() ? cursorText(*m_ds, u"sifra"_qs) : QString();
}

void TRadnici::trazi()
{
    TQuery *q = TQuery::from(m_qry);
    q->setParam(u"ChkSifra", Value(check("ChkSifra")->isChecked()));
    q->setParam(u"Sifra", Value(m_edtSifra->getData().text().trimmed()));
    q->setParam(u"ChkImePr", Value(check("ChkIme")->isChecked()));
    // The name goes inside the quoted LIKE pattern: the text layer doubles its quotes and
    // escapes its wildcards there, so it matches literally and never becomes statement text.
    q->setParam(u"ImePr", Value(m_edtIme->getData().text().trimmed()));
    q->setParam(u"ChkGrupa", Value(check("ChkSektor")->isChecked()));
    q->setParam(u"Grupa", m_lstSektor->getData());
    q->setParam(u"ChkMesto", Value(check("ChkMesto")->isChecked()));
    q->setParam(u"Mesto", Value(QString()));
    q->setParam(u"ChkPol", Value(check("ChkPol")->isChecked()));
    q->setParam(u"Pol", m_lstPol->getData());
    q->setParam(u"ChkStatus", Value(check("ChkStatus")->isChecked()));
    q->setParam(u"Aktivan", Value(check("ChkAktivan")->isChecked()));
    m_ds->refresh();
    odaberi();
}

void TRadnici::odaberi()
{
    const QString code = employeeCode();
    showDetail(code);
    setQueryParam(m_qryTrn, u"Id", Value(code.isEmpty() ? QString() : ownerCode(m_firm, code)));
    m_dsTrn->refresh();
    setQueryParam(m_qryUgo, u"Radnik", Value(code));
    m_dsUgo->refresh();
}

Value TRadnici::translate(const QString &code) const
{
    ValueList pairs;
    const Result<ResultPtr> read = shownQuery(nullptr, sql::detail, {m_firm, code});
    if (!read)
        return Value::array();
    const ResultPtr &r = read.value();
    // A result without rows reads every column as its type's empty value.
    const bool found = r->exist();
    for (const QString &column : detailColumns()) {
        Value v = r->fieldGet(Value(column));
        if (!found && v.isNil())
            v = Value(QString());
        if (const auto pair = detailPair(column, v))
            pairs.push_back(Value::list(pair->first, pair->second));
    }
    return Value::array(std::move(pairs));
}

void TRadnici::showDetail(const QString &code)
{
    const Value pairs = translate(code);
    m_detail.clear();
    for (int i = 0; i < pairs.size(); ++i)
        m_detail.push_back({pairs.at(i).at(0), pairs.at(i).at(1)});
    auto *old = m_brwDet->model();
    auto *model = new gui::GridModel(
        gui::makeArraySource({{u"Naziv"_qs, 'C', 10}, {u"Vrednost"_qs, 'C', 20}}, m_detail), m_brwDet);
    model->setColumns(gui::GridModel::makeColumns(*model->source(), {u"Naziv"_qs, u"Vrednost"_qs},
                                                  Value::array({Value(10.0), Value(20.0)}),
                                                  Value::array()));
    m_brwDet->setModel(model);
    model->setCaption(0, u"Naziv"_qs.leftJustified(10));
    model->setCaption(1, u"Vrednost"_qs.leftJustified(20));
    if (old)
        old->deleteLater();
}

void TRadnici::key(int k)
{
    if (!hasEmployee())
        return;
    const int at = m_ds->recNo();
    const int sel = m_ds->colPos(u"sel"_qs);
    QList<bool> marks;
    for (int row = 1; row <= m_ds->rowCount(); ++row)
        marks << m_ds->cell(row, sel).logical();
    const QList<bool> after = keyMarks(k, marks, at - 1);
    for (int row = 1; row <= m_ds->rowCount(); ++row) {
        if (after[row - 1] != marks[row - 1]) {
            m_ds->goTo(row);
            m_ds->set(u"sel"_qs, Value(after[row - 1]));
        }
    }
    m_ds->goTo(at);
    m_brw->refreshAll();
}

void TRadnici::cfg(const QString &kind)
{
    if (kind != u"GRP")
        return;
    const int sel = m_ds->colPos(u"sel"_qs);
    const int code = m_ds->colPos(u"sifra"_qs);
    QStringList marked;
    for (int row = 1; row <= m_ds->rowCount(); ++row)
        if (m_ds->cell(row, sel).logical())
            marked << m_ds->cell(row, code).text();
    if (marked.empty()) {
        gui::warning(u"Nema selektovanog/ih radnika"_qs, u"Upozorenje"_qs);
        return;
    }
    modina2::TDialogEdit dlg(this);
    gui::setBackground(&dlg, gui::makeRgbColor(190, 190, 255));
    dlg.setTitle(u"Masovna ispravka grupe"_qs);
    const Value args[] = {Value(u"qryGrupa"_qs), Value(u"000"_qs),
                          newQuery(sql::groupChoice, {{"Klijent", Value(m_firm)}}), Value(u"Grupa"_qs)};
    dlg.addCtrl(args);
    dlg.create();
    centerOn(&dlg, this);
    if (!dlg.showModal())
        return;
    const Value group = chosenCode(member(dlg.getData(), u"qryGrupa"));
    // A dialog confirmed without a chosen group changes nothing.
    if (group.isNil())
        return;
    // One statement over the marked codes, bound as one array.
    if (shownQuery(nullptr, sql::groupChange, {group.text(), m_firm, boundArray(marked)}))
        m_ds->refresh();
}

// The photo of an employee just written: stored, replaced or removed with its arhiva row in
// one transaction on the server; the employee row written before it stays either way.
void TRadnici::storePhoto(const QString &code, const Value &outParam)
{
    if (!member(outParam, u"FotoChanged").logical())
        return;
    const QString file = member(outParam, u"FotoFile").text();
    QByteArray bytes;
    if (!file.isEmpty()) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly) || (bytes = f.readAll()).isEmpty()) {
            gui::warning(u"Nuspesna izmena fotografije"_qs, u"Upozorenje"_qs);
            return;
        }
    }
    const Result<bool> r = writePhoto(m_firm, code, bytes);
    if (!r)
        showFailure(r.error());
    if (!r || !r.value())
        gui::warning(u"Nuspesna izmena fotografije"_qs, u"Upozorenje"_qs);
}

void TRadnici::add()
{
    TRadDosije dlg(this);
    TType::from(dlg.inpParam())->set(u"Mode", Value(u"I"_qs));
    centerOn(&dlg, this);
    dlg.create();
    if (dlg.showModal() != 1)
        return;
    const TType *rec = TType::from(member(dlg.outParam(), u"Record"));
    QStringList fields;
    ValueList values;
    for (int i = 0; i < rec->count(); ++i) {
        fields << rec->nameAt(i).toLower();
        values.push_back(rec->valueAt(i));
    }
    const qint64 oid = PGAPPEND(nullptr, u"radnici"_qs, fields, values);
    if (oid <= 0) {
        gui::warning(u"Nuspesno dodavanje radnika"_qs, u"Upozorenje"_qs);
        return;
    }
    // The list shows the new employee when its search admits him; his photo goes under the
    // code the database gave him either way.
    if (!m_ds->appendRead(oid))
        m_ds->sendEvent(int(TableChange::Append));
    const Result<Value> read =
        shownValue(nullptr, u"select sifra from radnici where oid=$1"_qs, {QString::number(oid)});
    const QString code = read ? read.value().text().trimmed() : QString();
    // A picture chosen and removed again in the dialog leaves the new employee without one.
    if (!code.isEmpty() && !member(dlg.outParam(), u"FotoFile").text().isEmpty())
        storePhoto(code, dlg.outParam());
    odaberi();
}

void TRadnici::upd()
{
    if (!hasEmployee())
        return;
    const QString code = employeeCode();
    TRadDosije dlg(this);
    TType::from(dlg.inpParam())->set(u"Mode", Value(u"U"_qs));
    TType::from(dlg.inpParam())->set(u"Sifra", Value(code));
    centerOn(&dlg, this);
    dlg.create();
    if (dlg.showModal() != 1)
        return;
    if (!m_ds->update(member(dlg.outParam(), u"Record"))) {
        gui::warning(u"Nuspesna ispravka radnika"_qs, u"Upozorenje"_qs);
        return;
    }
    storePhoto(code, dlg.outParam());
    odaberi();
}

void TRadnici::del()
{
    if (!hasEmployee())
        return;
    // The server refuses an employee with contracts or payroll months; otherwise his accounts
    // and photo go with him in the same statement (the database layer shows a refusal).
    if (!askDelete(this, *m_ds, u"Obrisati radnika ["_qs, u"naziv"_qs))
        return;
    m_ds->remove();
    odaberi();
}

// Saves an account and keeps one default account per employee: the other accounts lose their
// mark in the same transaction, before the write, so the server's unique index never sees two.
bool TRadnici::saveAccount(const Value &record, bool insert)
{
    const QString owner = ownerCode(m_firm, employeeCode());
    const bool isDefault = member(record, u"Aktivan").logical();
    const QString own = insert ? QString() : cursorText(*m_dsTrn, u"sifra"_qs);
    const Result<void> saved = writeTogether([&](Transaction &tx) -> Result<void> {
        if (isDefault)
            if (const auto r = tx.exec(sql::clearDefaultAccount, {owner, own}); !r)
                return r.error();
        if (!(insert ? m_dsTrn->append(record) : m_dsTrn->update(record)))
            return Error{}; // refused: the cursor's write showed the server's words
        return {};
    });
    const bool written = saved.ok();
    if (!saved && !saved.error().message.isEmpty())
        showFailure(saved.error());
    // Re-read: the other accounts lost their mark, or a row the cursor took in was rolled back.
    if (isDefault || !written) {
        const int at = m_dsTrn->recNo();
        m_dsTrn->refresh();
        m_dsTrn->goTo(at);
    }
    return written;
}

void TRadnici::trnAdd()
{
    if (!hasEmployee())
        return;
    const Value rec = accountDialog(std::array{sysMember(u"SysApp", u"DeskTop"), windowValue(this),
                                               Value(u"I"_qs)});
    if (rec.isNil())
        return;
    TType::from(rec)->set(u"Entitet", Value(u"R"_qs));
    TType::from(rec)->set(u"Id", Value(ownerCode(m_firm, employeeCode())));
    TType::from(rec)->set(u"Tip", Value(u"0"_qs));
    if (!saveAccount(rec, true))
        gui::warning(u"Neuspeo pokusaj unosa Tekuceg racuna."_qs);
}

void TRadnici::trnUpd()
{
    if (m_dsTrn->rowCount() == 0)
        return;
    const Value rec = accountDialog(std::array{sysMember(u"SysApp", u"DeskTop"), windowValue(this),
                                               Value(u"U"_qs), Value(employeeCode()),
                                               Value(cursorText(*m_dsTrn, u"sifra"_qs))});
    if (rec.isNil())
        return;
    if (!saveAccount(rec, false))
        gui::warning(u"Neuspeo pokusaj ispravke Tekuceg racuna."_qs);
}

void TRadnici::trnDel()
{
    if (m_dsTrn->rowCount() == 0)
        return;
    if (askDelete(this, *m_dsTrn, u"Obrisati tekuci ["_qs, u"tekuci"_qs))
        m_dsTrn->remove();
}

void TRadnici::ugoAdd()
{
    if (!hasEmployee())
        return;
    const Value rec = contractDialog(std::array{sysMember(u"SysApp", u"DeskTop"), windowValue(this),
                                                Value(u"I"_qs), Value(employeeCode())});
    if (!TType::from(rec))
        return;
    TType::from(rec)->set(u"Klijent", Value(m_firm));
    TType::from(rec)->set(u"Radnik", Value(employeeCode()));
    // The database layer's box has already given the server's words (a failed row write
    // leaves LastError alone, so it cannot be repeated here).
    if (!m_dsUgo->append(rec))
        gui::warning(u"Nespeo pokusaj unosa Ugovora o radu."_qs);
}

void TRadnici::ugoUpd()
{
    if (m_dsUgo->rowCount() == 0)
        return;
    const Value rec = contractDialog(std::array{sysMember(u"SysApp", u"DeskTop"), windowValue(this),
                                                Value(u"U"_qs), Value(employeeCode()),
                                                Value(cursorText(*m_dsUgo, u"broj"_qs))});
    if (TType::from(rec) && !m_dsUgo->update(rec))
        gui::warning(u"Nespeo pokusaj ispravke Ugovora o radu."_qs);
}

void TRadnici::ugoDel()
{
    if (m_dsUgo->rowCount() == 0)
        return;
    // A contract is named by its number (askDelete names a row by its "sifra").
    if (gui::ask(u"Obrisati Ugovor o radu ["_qs + cursorText(*m_dsUgo, u"broj"_qs) + u"] "_qs +
                     cursorText(*m_dsUgo, u"ugo_naziv"_qs) + u" ?"_qs,
                 QStringLiteral("Paznja"), this))
        m_dsUgo->remove();
}

void TRadnici::ugoPrn()
{
    if (m_dsUgo->rowCount() == 0)
        return;
    openContractDocument(this, employeeCode(), cursorText(*m_ds, u"naziv"_qs), cursorText(*m_ds, u"jmbg"_qs), cursorText(*m_dsUgo, u"broj"_qs));
}

void TRadnici::resizeEvent(QResizeEvent *event)
{
    gui::TDialog::resizeEvent(event);
    if (m_created)
        onResize(m_anchor);
}

const DynTable<TRadnici> &TRadnici::names()
{
    static const DynTable<TRadnici> table(
        {{"Anchor", [](const TRadnici &w) { return w.m_anchor; }, nullptr},
         {"Qry", [](const TRadnici &w) { return w.m_qry; }, nullptr},
         {"Ds", [](const TRadnici &w) { return Value(ObjectPtr(w.m_ds)); }, nullptr},
         {"QryTrn", [](const TRadnici &w) { return w.m_qryTrn; }, nullptr},
         {"DsTrn", [](const TRadnici &w) { return Value(ObjectPtr(w.m_dsTrn)); }, nullptr},
         {"QryUgo", [](const TRadnici &w) { return w.m_qryUgo; }, nullptr},
         {"DsUgo", [](const TRadnici &w) { return Value(ObjectPtr(w.m_dsUgo)); }, nullptr}},
        {{"Create", gui::createCall<TRadnici>},
         {"OnFormLoad", dynCall<&TRadnici::onFormLoad>},
         {"Trazi", dynCall<&TRadnici::trazi>},
         {"Odaberi", dynCall<&TRadnici::odaberi>},
         {"Add", dynCall<&TRadnici::add>},
         {"Upd", dynCall<&TRadnici::upd>},
         {"Del", dynCall<&TRadnici::del>},
         {"Cfg", dynCall<&TRadnici::cfg>},
         {"Key", dynCall<&TRadnici::key>},
         {"TrnAdd", dynCall<&TRadnici::trnAdd>},
         {"TrnUpd", dynCall<&TRadnici::trnUpd>},
         {"TrnDel", dynCall<&TRadnici::trnDel>},
         {"UgoAdd", dynCall<&TRadnici::ugoAdd>},
         {"UgoUpd", dynCall<&TRadnici::ugoUpd>},
         {"UgoDel", dynCall<&TRadnici::ugoDel>},
         {"UgoPrn", dynCall<&TRadnici::ugoPrn>},
         {"Translate", dynCall<&TRadnici::translate>}});
    return table;
}

bool TRadnici::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TRadnici::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::radnici

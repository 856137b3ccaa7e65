// The link actions of the supplier documents window: the partner's item codes linked to the
// firm's own items by hand, by barcode, and the links removed.
#include "modules/prenix/dis/tinpdis.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/message.h"
#include "gui/tdsbrowse.h"
#include "gui2/tdialogedit.h"
#include "modules/prenix/dis/disconfig.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include <QLineEdit>

namespace zpv::prenix {

using namespace sifarnik;

namespace {

// kInsert, kUpdate: $1 mask, $2 own item, $3 partner, $4 partner's item.
const QString kInsert =
    QStringLiteral("insert into partneri_art_link (art_maska,art_sifra,par_partner,par_sifra)\n"
                   "values ($1,$2,$3,$4)");
const QString kUpdate = QStringLiteral("update partneri_art_link\n"
                                       "set art_sifra=$2\n"
                                       "where art_maska=$1 and par_partner=$3 and par_sifra=$4");
// Every own item whose barcode is a line's, once, unless exactly that link exists.
// $1 mask, $2 partner, $3 firm, $4 document.
const QString kAuto = QStringLiteral(
    "insert into partneri_art_link (art_maska,art_sifra,par_partner,par_sifra)\n"
    "select distinct $1::bpchar, b.sifra, $2::bpchar, r.sifra\n"
    "from (select sifra, barkod from inp_dis_stav where kid=$3 and dokid=$4) r\n"
    "join artikli_bkd b on b.maska=$1 and b.barkod=r.barkod\n"
    "where not exists (select 1 from partneri_art_link l where l.art_maska=b.maska and "
    "l.art_sifra=b.sifra and l.par_partner=$2 and l.par_sifra=r.sifra)");
// $1 mask, $2 own item, $3 partner, $4 partner's item.
const QString kDelete =
    QStringLiteral("delete from partneri_art_link\n"
                   "where art_maska=$1 and art_sifra=$2 and par_partner=$3 and par_sifra=$4");

bool run(const QString &statement, const QStringList &params)
{
    return bool(shownQuery(nullptr, statement, params));
}

} // namespace

void TInpDis::lnkUpd()
{
    if (m_dsBdy->rowCount() == 0)
        return;
    const TType &cfg = *TType::from(m_cfg);
    const QString maska = cfg.get(u"Maska").text();
    const Value mb = makeRecord({{u"Klijent"_qs, Value(currentFirm())}, {u"Maska"_qs, Value(maska)},
                                 {u"Magacin"_qs, Value(QString())}});
    modina2::TDialogEdit dlg(this);
    dlg.setTitle(QStringLiteral("Dodaj povezani artikal"));
    paleGreen(&dlg);
    const auto field = [&dlg](const QString &name, const Value &start, const Value &source, const QString &caption) {
        const Value args[] = {name, start, source, caption, Value(), Value(), Value(), Value(), Value(), Value()};
        dlg.addCtrl(args);
    };
    const QString id = lineText("id").trimmed();
    field(u"strSifra"_qs, lineText("dis_sif"), {}, u"DisSifra"_qs);
    field(u"strNaziv"_qs, lineText("dis_naziv"), {}, u"DisNaziv"_qs);
    field(u"strBarkod"_qs, lineText("dis_barkod"), {}, u"DisBarkod"_qs);
    field(u"strJm"_qs, lineText("jm"), {}, u"DisJm"_qs);
    field(u"selArtikal"_qs, id, pickerSource(u"sel"_qs, u"Artikal"_qs, mb), u"Artikal"_qs);
    dlg.create();
    for (int i = 1; i <= 4; ++i) {
        if (auto *e = qobject_cast<QLineEdit *>(dlg.control(i)))
            e->setReadOnly(true);
    }
    centerOn(&dlg, this);
    if (!dlg.showModal(Value(5)))
        return;
    const Value record = dlg.getData();
    const Value picked = TType::from(record)->get(u"selArtikal");
    const TType *chosen = TType::from(picked);
    const QString item = chosen ? chosen->get(u"Sifra").text() : QString();
    // Without an own item there is nothing to link to.
    if (item.trimmed().isEmpty())
        return;
    if (!run(id.isEmpty() ? kInsert : kUpdate,
             {maska, item, cfg.get(u"Sifra").text(), lineText("dis_sif")}))
        return;
    // Another link row of the same partner item can change what the line shows: the list is
    // read again, the cursor kept on the same line.
    const int row = m_dsBdy->recNo();
    m_dsBdy->refresh();
    m_dsBdy->goTo(std::min(row, std::max(m_dsBdy->rowCount(), 1)));
    m_brwBdy->refreshAll();
    dspCount();
}

void TInpDis::lnkLnk()
{
    if (m_dsBdy->rowCount() == 0)
        return;
    if (!gui::ask(u"Izvrsiti automatsko povezivanje artikala po barkodu ?"_qs,
                  QStringLiteral("Paznja"), this))
        return;
    const TType &cfg = *TType::from(m_cfg);
    if (!run(kAuto, {cfg.get(u"Maska").text(), cfg.get(u"Sifra").text(), currentFirm(),
                     boundText(m_dsHdr->get(Value(u"dokid"_qs)))}))
        return;
    m_dsBdy->refresh();
    m_brwBdy->refreshAll();
    dspCount();
}

void TInpDis::lnkDel()
{
    if (m_dsBdy->rowCount() == 0 || !m_dsBdy->get(Value(u"stt"_qs)).logical())
        return;
    if (!gui::ask(u"Ukloniti povezani artikal ?"_qs, QStringLiteral("Paznja"), this))
        return;
    const TType &cfg = *TType::from(m_cfg);
    if (!run(kDelete, {cfg.get(u"Maska").text(), lineText("id"), cfg.get(u"Sifra").text(),
                       lineText("dis_sif")}))
        return;
    const int row = m_dsBdy->recNo();
    m_dsBdy->refresh();
    m_dsBdy->goTo(std::min(row, std::max(m_dsBdy->rowCount(), 1)));
    m_brwBdy->refreshAll();
    dspCount();
}

} // namespace zpv::prenix

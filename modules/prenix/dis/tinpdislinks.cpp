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

const QStringList kInsert = {
    QStringLiteral("insert into partneri_art_link (art_maska,art_sifra,par_partner,par_sifra)"),
    QStringLiteral("values ($MASKA,$ID,$PARTNER,$SIFRA);"),
};
const QStringList kUpdate = {
    QStringLiteral("update partneri_art_link"),
    QStringLiteral("set art_sifra=$ID"),
    QStringLiteral("where art_maska=$MASKA and par_partner=$PARTNER and par_sifra=$SIFRA;"),
};
// Every own item whose barcode is a line's, once, unless exactly that link exists.
const QStringList kAuto = {
    QStringLiteral("insert into partneri_art_link (art_maska,art_sifra,par_partner,par_sifra)"),
    QStringLiteral("select distinct $MASKA, b.sifra, $SIFRA, r.sifra"),
    QStringLiteral("from (select sifra, barkod from inp_dis_stav where kid=$KLIJENT and dokid=$DOKID) r"),
    QStringLiteral("join artikli_bkd b on b.maska=$MASKA and b.barkod=r.barkod"),
    QStringLiteral("where not exists (select 1 from partneri_art_link l where l.art_maska=b.maska and "
                   "l.art_sifra=b.sifra and l.par_partner=$SIFRA and l.par_sifra=r.sifra);"),
};
const QStringList kDelete = {
    QStringLiteral("delete from partneri_art_link"),
    QStringLiteral("where art_maska=$MASKA and art_sifra=$SIFRA and par_partner=$PARTNER and par_sifra=$ARTIKAL;"),
};

bool run(const QStringList &statement, Params params)
{
    return bool(shownQuery(nullptr, expand(statement, params)));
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
    const Params params = {{u"Maska"_qs, Value(maska)}, {u"Id"_qs, Value(item)},
                           {u"Partner"_qs, Value(cfg.get(u"Sifra").text())}, {u"Sifra"_qs, Value(lineText("dis_sif"))}};
    if (!run(id.isEmpty() ? kInsert : kUpdate, params))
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
    if (!run(kAuto, {{u"Klijent"_qs, Value(currentFirm())},
                     {u"DokId"_qs, m_dsHdr->get(Value(u"dokid"_qs))},
                     {u"Maska"_qs, Value(cfg.get(u"Maska").text())},
                     {u"Sifra"_qs, Value(cfg.get(u"Sifra").text())}}))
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
    if (!run(kDelete, {{u"Maska"_qs, Value(cfg.get(u"Maska").text())},
                       {u"Sifra"_qs, Value(lineText("id"))},
                       {u"Partner"_qs, Value(cfg.get(u"Sifra").text())},
                       {u"Artikal"_qs, Value(lineText("dis_sif"))}}))
        return;
    const int row = m_dsBdy->recNo();
    m_dsBdy->refresh();
    m_dsBdy->goTo(std::min(row, std::max(m_dsBdy->rowCount(), 1)));
    m_brwBdy->refreshAll();
    dspCount();
}

} // namespace zpv::prenix

// The export of the ticked prepared and finished orders into the import file of the firm's
// e-banking program: the paying account, the schema, the file, and the orders marked as
// exported only once the file is safely on disk.
#include "modules/prenix/orders/texpvirman.h"
#include "gui/message.h"
#include "modules/prenix/orders/virmanfajl.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/transaction.h"
#include "gui/arkon/filefuncs.h"
#include "gui/browserservices.h"
#include "gui/membername.h"
#include "gui/tdslistbox.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "gui/button.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QPushButton>

namespace zpv::prenix {

using namespace sifarnik;

namespace {

const QString kVlastiti = QStringLiteral(
    "select (rn_banka||'-'||rn_racun||'-'||rn_kb)::char(20) as naziv, sifra, provajder::bpchar as provajder\r\n"
    "from tekuci\r\n"
    "where entitet='I' and id=$SIFRA and tip='0' and csd='RSD' and aktivan=True and status=True\r\n"
    "order by rn_banka, rn_racun;\r\n");

const QString kSeme = QStringLiteral("select naziv::bpchar as naziv, cmd_write::bpchar as sifra\r\n"
                                     "from uredjaj_model\r\n"
                                     "where tip='EBN'\r\n"
                                     "order by sifra;\r\n");

// The orders of the export, a file's worth: both updates or neither, and only orders still
// prepared or finished (one moved back meanwhile is not in the file's count).
// $1 firm, $2 the exported orders' keys; kTekuci: $3 own account.
const QString kTekuci = QStringLiteral("update virmani set kli_tekuci=$3 where kid=$1 and oid = "
                                       "any($2::bigint[]) and stt in ('P','Z')");
const QString kZavrsi =
    QStringLiteral("update virmani set stt='Z', sttz_owner=log(), sttz_stamp=now() "
                   "where kid=$1 and oid = any($2::bigint[]) and stt in ('P','Z')");

TDsListBox *exportList(QWidget *parent, const char *name, const QString &query, QPoint at)
{
    auto *l = gui::named(new TDsListBox(parent), name);
    l->setFont(gui::platformFont(u"8.Courier New CE"));
    gui::placeChild(l, {at.x(), at.y() + 180}, {180, 20});
    zpv::setMember(l->qry(), u"Query", Value(query));
    return l;
}

QString text(const TPgTable &ds, int row, int col)
{
    const Value v = ds.cell(row, col);
    return v.isText() ? v.text() : QString();
}

} // namespace

void TExpVirman::createExportGroup()
{
    m_grpIzvoz = gui::named(new QGroupBox(u"Izvoz naloga u pripremi"_qs, this), "GrpIzvoz");
    m_grpIzvoz->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
    gui::placeChild(m_grpIzvoz, {460, 32}, {328, 128});
    LabelLook plain;
    plain.font = "8.MS Sans Serif";
    gui::named(newLabel(m_grpIzvoz, u"Tekući račun plaćanja"_qs, {8, 88}, {132, 20}, plain), "LblTrKlijent");
    m_lstTrKlijent = exportList(m_grpIzvoz, "LstTrKlijent", kVlastiti, {144, -92});
    zpv::setMember(m_lstTrKlijent->qry(), u"Sifra", Value(currentFirm()));
    m_lstTrKlijent->setItemSelected(block([this](std::span<const Value>) { ownAccountChosen(); }));
    gui::named(newLabel(m_grpIzvoz, u"Šema izvoza"_qs, {8, 60}, {132, 20}, plain), "LblSema");
    m_lstSema = exportList(m_grpIzvoz, "LstSema", kSeme, {144, -120});
    plain.wrap = true;
    gui::named(newLabel(m_grpIzvoz, u"Izvezene naloge automatski prenesi u 'Z' status"_qs, {8, 8}, {132, 48}, plain),
               "LblZStatus");
    m_chkZStatus = gui::named(newCheck(m_grpIzvoz, QString(), {144, 12}, {72, 44}), "ChkZStatus");
    m_btnIzvezi = gui::newButton(m_grpIzvoz, u"Izvezi"_qs, {224, 20}, {100, 24}, u"8.MS Sans Serif",
                                 "BtnIzvezi", [this] { izvezi(); });
}

// The schema the chosen account is served by; none when its provider names no schema.
void TExpVirman::ownAccountChosen()
{
    m_lstSema->setData(Value(m_lstTrKlijent->getExtra(1).text().trimmed()));
}

void TExpVirman::izvezi()
{
    const Value own = m_lstTrKlijent->getData();
    if (!own.isText() || own.text().isEmpty()) {
        gui::warning(u"Nevalidan tekuci racun Komitenta."_qs);
        return;
    }
    const QString schema = m_lstSema->getData().text().trimmed();
    if (!virmanSeme().contains(schema)) {
        gui::warning(schema.isEmpty()
                         ? u"Šema izvoza nije odabrana."_qs
                         : QStringLiteral("Šema izvoza \"%1\" nema format naloga.").arg(schema));
        return;
    }
    Nalogodavac firm;
    firm.racun = m_lstTrKlijent->currentText().trimmed();
    firm.naziv = sysMember(u"SysKli", u"Naziv").text();
    firm.mesto = sysMember(u"SysKli", u"Mesto").text();
    firm.mb = sysMember(u"SysKli", u"Mb").text();
    if (schema == u"SoGeBank") {
        // A refused read stops the export: the file would go without the bank's number.
        const Result<Value> soge =
            shownValue(nullptr, QStringLiteral("select sadrzaj from postavke where sifra=$1"),
                       {u"soge."_qs + currentFirm()});
        if (!soge)
            return;
        firm.soge = soge->text();
    }
    QList<Virman> orders;
    const TPgTable &ds = *m_ds;
    const auto col = [&ds](const char16_t *name) { return ds.colPos(QString::fromUtf16(name)); };
    const int cSel = col(u"sel"), cStt = col(u"stt"), cIznos = col(u"rac_iznos"), cRacun = col(u"par_racun");
    for (int r = 1; r <= ds.rowCount(); ++r) {
        if (!zaIzvoz(ds.cell(r, cSel).logical(), text(ds, r, cStt), ds.cell(r, cIznos).number(), text(ds, r, cRacun)))
            continue;
        Virman v;
        v.oid = qint64(ds.cell(r, col(u"oid")).number());
        v.parRacun = text(ds, r, cRacun).trimmed();
        v.parNaziv = text(ds, r, col(u"par_naziv"));
        v.parDugi = text(ds, r, col(u"par_dugi"));
        v.parMesto = text(ds, r, col(u"par_mesto"));
        v.racBroj = text(ds, r, col(u"rac_broj"));
        v.plaSifra = text(ds, r, col(u"pla_sifra"));
        v.plaSvrha = text(ds, r, col(u"pla_svrha"));
        v.racPoziv = text(ds, r, col(u"rac_poziv"));
        v.dokPoziv = text(ds, r, col(u"dok_poziv"));
        v.racValuta = ds.cell(r, col(u"rac_valuta")).date();
        v.racIznos = ds.cell(r, cIznos).number();
        orders << v;
    }
    const Result<VirmanFajl> file = virmanFajl(schema, orders, firm, QDate::currentDate());
    if (!file) {
        gui::warning(file.error().message);
        return;
    }

    QFileDialog dlg(this, u"Snimi kao ..."_qs);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setNameFilter(QStringLiteral("%1 Fajl (*.%2)").arg(file->ext.toUpper(), file->ext));
    dlg.selectFile(u"Virmani."_qs + file->ext);
    QString path = gui::runFileDialog(dlg);
    if (path.isEmpty())
        return;
    if (path.right(4).toUpper() != u'.' + file->ext.toUpper())
        path += u'.' + file->ext;

    // The file first, read back whole: the orders change only for a file that is there.
    const QByteArray bytes = file->head + file->body;
    QString why;
    if (!fileSave(path, Value::bytes(bytes), &why) || fileLoad(path) != bytes) {
        gui::warning(QStringLiteral("Fajl %1 nije snimljen: %2\nNalozi nisu menjani.")
                         .arg(path, why.isEmpty() ? u"sadržaj se ne slaže."_qs : why));
        return;
    }
    if (!file->oids.isEmpty()) {
        QStringList ids;
        for (const qint64 oid : file->oids)
            ids << QString::number(oid);
        const QStringList keys = {currentFirm(), boundArray(ids)};
        const Result<void> marked = writeTogether([&](Transaction &tx) -> Result<void> {
            const Result<ResultPtr> r = tx.exec(kTekuci, keys + QStringList{own.text()});
            if (!r)
                return r.error();
            if ((*r)->cmdTuples().toLongLong() != ids.size())
                return makeError(
                    u"Neki od izvezenih naloga je u međuvremenu promenjen na drugom mestu."_qs);
            if (m_chkZStatus->isChecked())
                if (auto z = tx.exec(kZavrsi, keys); !z)
                    return z.error();
            return {};
        });
        if (!marked) {
            // A file whose orders are not marked would be paid a second time by the next export.
            fileDelete(path);
            showFailure(marked.error(),
                        QStringLiteral("Nalozi nisu označeni kao izvezeni, pa je fajl %1 obrisan.")
                            .arg(path));
            return;
        }
        if (m_chkZStatus->isChecked())
            reread();
    }
    gui::inform(u"Nalozi uspesno izvezeni u program za elektronsko placanje "_qs + schema +
                    u" !"_qs,
                u"Obavestenje"_qs);
}

} // namespace zpv::prenix

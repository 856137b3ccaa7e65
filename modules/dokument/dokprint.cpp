// The document window's printing the current or the marked documents: both hand the report
// dialog the kind's selector and a record naming the documents; the reports read them.
#include "modules/dokument/dokmethods.h"
#include "modules/dokument/dokservices.h"
#include "modules/dokument/tdokdokument.h"

#include "db/tpgtable.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/ttype.h"
#include "platform/functionregistry.h"
#include "platform/sqltext.h"
#include "gui/message.h"

namespace zpv::dokument {

namespace {

// The report record; `lista` holds the documents' numbers as SQL literals, comma-separated.
void viewReport(TDokDokument &w, const QString &lista)
{
    const TType &vd = w.tvd();
    const TType &mb = w.tmb();
    Value par = TType::newObject();
    TType &p = *TType::from(par);
    p.set(u"ArtShema", mb.get(u"Maska"));
    p.set(u"Objekat", mb.get(u"Sifra"));
    p.set(u"Tabela", vd.get(u"Tabela"));
    p.set(u"Vd", vd.get(u"Sifra"));
    p.set(u"Vid", vd.get(u"Vid"));
    p.set(u"Lista", lista);
    const Value args[] = {vd.get(u"Sifra"), vd.get(u"Vid"), par, objectValue(&w)};
    gui::callDeliverable(&w, QStringLiteral("REPORT"), QStringLiteral("VIEWREPORT"), args);
}

QString literalList(const ValueList &numbers)
{
    QStringList out;
    for (const Value &n : numbers)
        out += sql::literal(n);
    return out.join(u',');
}

Value report(TDokDokument &w, std::span<const Value>)
{
    TPgTable *ds = w.dsHdr();
    if (!ds || ds->rowCount() == 0)
        return {};
    viewReport(w, sql::literal(Value(ds->get(Value(QStringLiteral("Broj"))).text().trimmed())));
    return {};
}

Value reportMass(TDokDokument &w, std::span<const Value>)
{
    TPgTable *ds = w.dsHdr();
    if (!ds || ds->rowCount() == 0)
        return {};
    const ValueList numbers = markedValues(*ds, QStringLiteral("Broj"));
    if (numbers.empty()) {
        gui::warning(QStringLiteral("Nema odabranih dokumenata."), QStringLiteral("Pažnja"), &w);
        return {};
    }
    viewReport(w, literalList(numbers));
    return {};
}

const DynMethod<TDokDokument> kMethods[] = {
    {"Report", &report},
    {"ReportMass", &reportMass},
};

} // namespace

DokMethods printMethods()
{
    return kMethods;
}

} // namespace zpv::dokument

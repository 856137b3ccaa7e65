// The XML order package of AikBank and SoGeBank: one Nalog per order, no declaration, TAB
// indentation, CR LF after every line but the last, UTF-16 little-endian after FF FE.
#include "modules/prenix/orders/virmanpolja.h"

#include "gui/arkon/codepage.h"

namespace zpv::prenix {

namespace {

QString xmlTekst(QString text)
{
    return text.replace(u'&', u"&amp;"_qs).replace(u'<', u"&lt;"_qs).replace(u'>', u"&gt;"_qs);
}

class Paket
{
public:
    void line(int depth, const QString &text) { m_text += QString(depth, u'\t') + text + u"\r\n"_qs; }
    // An element with content, or start and end tag with nothing between them.
    void el(const QString &name, const QString &content)
    {
        line(4, u'<' + name + u'>' + xmlTekst(content) + u"</"_qs + name + u'>');
    }
    void empty(const QString &name) { line(4, u'<' + name + u"/>"_qs); }
    QString &text() { return m_text; }

private:
    QString m_text;
};

} // namespace

Result<VirmanFajl> aikBank(const QList<Virman> &orders, VirmanPolja &f, bool soge)
{
    VirmanFajl out;
    out.ext = u"xml"_qs;
    const Nalogodavac &firm = f.firm();
    const QString own = f.racun(firm.racun, nullptr);
    const QString mb = soge ? firm.soge.trimmed() : u"41"_qs + firm.mb.trimmed();
    Paket p;
    p.line(0, u"<Client>"_qs);
    p.line(1, u"<PaketZaSlanje>"_qs);
    for (const Virman &v : orders) {
        out.oids << v.oid;
        const QString date = v.racValuta.isValid() ? v.racValuta.toString(u"dd.MM.yyyy"_qs) : QString();
        p.line(2, QStringLiteral("<Nalog ImeFajla=\"N%1.XML\">").arg(v.oid));
        p.line(3, u"<Data>"_qs);
        p.el(u"SifraProizvodaCORE"_qs, u"501"_qs);
        p.empty(u"TransakcijaID"_qs);
        p.empty(u"PlacanjeID"_qs);
        p.empty(u"DatumPrijema"_qs);
        p.el(u"RedniBrojNaloga"_qs, u"1"_qs);
        p.el(u"MaticniBrojNalogodavca"_qs, mb);
        p.empty(u"VasBrojNaloga"_qs);
        p.el(u"SifraPlacanja"_qs, v.plaSifra);
        p.el(u"SvrhaDoznake"_qs, v.plaSvrha.trimmed());
        p.el(u"SifraValute"_qs, u"941"_qs);
        p.el(u"Iznos"_qs, iznosTekst(v.racIznos));
        p.el(u"DatumValute"_qs, date);
        p.el(u"DatumValuteDo"_qs, date);
        p.el(u"RacunNalogodavca"_qs, own);
        p.el(u"RacunKorisnika"_qs, f.racun(v.parRacun, &v));
        p.el(u"ModelNalogodavca"_qs, QString());
        p.el(u"PozivNaBrojNalogodavca"_qs, v.dokPoziv.trimmed());
        p.el(u"ModelKorisnika"_qs, model(v.plaSifra, QString()));
        p.el(u"PozivNaBrojKorisnika"_qs, v.racPoziv.trimmed());
        p.el(u"NazivNalogodavca"_qs, QString(firm.naziv).remove(u'"').trimmed());
        p.el(u"MestoNalogodavca"_qs, firm.mesto.trimmed());
        p.el(u"NazivKorisnika"_qs, primalac(v).trimmed());
        p.el(u"MestoKorisnika"_qs, v.parMesto.trimmed());
        p.empty(u"BrojGrupnogNaloga"_qs);
        p.empty(u"BrojZbirnogNaloga"_qs);
        p.empty(u"Status"_qs);
        p.el(u"Prioritet"_qs, u"100"_qs);
        p.line(3, u"</Data>"_qs);
        p.line(2, u"</Nalog>"_qs);
    }
    p.line(1, u"</PaketZaSlanje>"_qs);
    p.text() += u"</Client>"_qs;
    if (!f.ok())
        return f.error();
    out.body = QByteArray("\xFF\xFE", 2) + toUtf16Le(p.text());
    return out;
}

} // namespace zpv::prenix

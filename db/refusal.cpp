#include "db/refusal.h"

#include <QRegularExpression>

namespace zpv {

namespace {

// The name after `after` in a server message, quoted or not ("table \"dokument\"", "table vd").
QString quotedName(const QString &primary, const QString &after)
{
    const QRegularExpression re(QRegularExpression::escape(after) + QStringLiteral("\\s+\"?([^\"\\s]+)\"?"));
    const QRegularExpressionMatch m = re.match(primary);
    return m.hasMatch() ? m.captured(1) : QString();
}

// What the user knows a table by; the table itself for the rest.
QString subject(const QString &table)
{
    static const struct { const char *table; const char *words; } known[] = {
        {"dokument", "dokumente ove vrste u ovoj firmi"},
        {"rpromet", "stavke dokumenata ove vrste u ovoj firmi"},
        {"fpromet", "stavke dokumenata ove vrste u ovoj firmi"},
        {"nalog", "naloge ove firme"},
        {"klijenti", "podatke ove firme"},
    };
    for (const auto &k : known)
        if (table == QLatin1StringView(k.table))
            return QString::fromUtf8(k.words);
    return QStringLiteral("podatke tabele ") + table;
}

QString rights(const QString &primary)
{
    QString table = quotedName(primary, QStringLiteral("policy for table"));
    if (table.isEmpty())
        table = quotedName(primary, QStringLiteral("for table"));
    if (table.isEmpty())
        return QStringLiteral("Nemate pravo na ovu radnju.");
    return QStringLiteral("Nemate pravo na ") + subject(table) + u'.';
}

} // namespace

QString refusalSentence(const QString &sqlState, const QString &primary)
{
    const QString s = sqlState.trimmed().toUpper();
    if (s == u"42501")
        return rights(primary);
    static const struct
    {
        const char *states;
        const char *words;
    } plain[] = {
        {"22003", "Iznos je prevelik."},
        {"22001", "Tekst je predugačak."},
        {"22007 22008", "Datum nije ispravan."},
        {"23505", "Zapis sa istom šifrom već postoji."},
        {"23P01", "Podaci ne zadovoljavaju pravilo tabele."},
        {"55P03", "Zapis upravo menja drugi korisnik. Pokušajte ponovo."},
        {"40001 40P01", "Podatke je u međuvremenu promenio drugi korisnik. Pokušajte ponovo."},
        {"57014", "Naredba je prekinuta."},
    };
    if (s.size() != 5)
        return {};
    for (const auto &p : plain)
        if (QLatin1StringView(p.states).contains(QLatin1StringView(s.toLatin1())))
            return QString::fromUtf8(p.words);
    return {};
}

namespace {

thread_local RefusalCaptions *t_captions = nullptr;

// The program's word for a column the forms store, where no form names it.
QString columnWord(const QString &column)
{
    static const struct
    {
        const char *column;
        const char *words;
    } known[] = {
        {"datum", "Datum"},
        {"rac_datum", "Datum računa"},
        {"rac_valuta", "Valuta"},
        {"otp_datum", "Datum prometa"},
        {"rac_broj", "Račun"},
        {"broj", "Broj"},
        {"konto", "Konto"},
        {"sifra", "Šifra"},
        {"naziv", "Naziv"},
        {"pib", "Pib"},
        {"mb", "Matični broj"},
        {"rn_kb", "Kontrolni broj računa"},
        {"partner", "Partner"},
        {"tarifa", "Tarifa"},
        {"stopa", "Stopa"},
        {"ulaz", "Količina"},
        {"izlaz", "Količina"},
        {"kolicina", "Količina"},
        {"ncena", "Nabavna cena"},
        {"pcena", "Prodajna cena"},
        {"cena", "Cena"},
        {"dug", "Iznos"},
        {"iznos", "Iznos"},
        {"osnovica", "Osnovica"},
        {"pdv", "PDV"},
        {"kurs", "Kurs"},
        {"objekat", "Objekat"},
        {"magacin", "Objekat"},
        {"vd", "Vrsta dokumenta"},
        {"vid", "Vid dokumenta"},
        {"stt", "Status"},
        {"entitet", "Analitika"},
        {"oj", "Organizaciona jedinica"},
        {"maska", "Katalog"},
        {"kid", "Firma"},
        {"klijent", "Firma"},
        {"dokid", "Dokument"},
        {"tip", "Tip"},
        {"grupa", "Grupa"},
        {"valuta", "Valuta"},
        {"info", "Napomena"},
        {"napomena", "Napomena"},
        {"mfakt", "Mesto fakturisanja"},
        {"dostava", "Dostava"},
    };
    for (const auto &k : known)
        if (column == QLatin1StringView(k.column))
            return QString::fromUtf8(k.words);
    return {};
}

QString captionOf(const QString &column)
{
    QString caption = RefusalCaptions::of(column);
    if (caption.isEmpty())
        caption = columnWord(column);
    return caption.isEmpty() ? column : caption;
}

// The column a constraint is about: "<table>_<column>_check", "<table>_<column>_fkey", or a
// name of ours after the table's ("artikli_orgsifra_zadata"): the longest run of its words
// that is a known column, else its first word. Empty for a name that does not begin with its
// table's: it says no column.
QString constraintColumn(const QString &constraint, const QString &table)
{
    if (table.isEmpty() || !constraint.startsWith(table + u'_'))
        return {};
    QString rest = constraint.mid(table.size() + 1);
    for (const char *suffix : {"_check", "_fkey", "_key"})
        if (rest.endsWith(QLatin1StringView(suffix)))
            rest.chop(qsizetype(qstrlen(suffix)));
    const QStringList words = rest.split(u'_', Qt::SkipEmptyParts);
    for (qsizetype n = words.size(); n > 0; --n) {
        QString candidate = words.mid(0, n).join(u'_');
        if (!RefusalCaptions::of(candidate).isEmpty() || !columnWord(candidate).isEmpty())
            return candidate;
    }
    return words.value(0, rest);
}

} // namespace

RefusalCaptions::RefusalCaptions(QHash<QString, QString> byColumn)
    : m_byColumn(std::move(byColumn))
    , m_outer(t_captions)
{
    t_captions = this;
}

RefusalCaptions::~RefusalCaptions()
{
    t_captions = m_outer;
}

QString RefusalCaptions::of(const QString &column)
{
    for (const RefusalCaptions *c = t_captions; c; c = c->m_outer) {
        QString caption = c->m_byColumn.value(column.toLower());
        if (!caption.isEmpty())
            return caption;
    }
    return {};
}

QString constraintRefusal(const QString &sqlState, const QString &primary,
                          const ConstraintFields &fields)
{
    const QString s = sqlState.trimmed().toUpper();
    if (s == u"23502" && !fields.column.isEmpty())
        return QStringLiteral("Obavezan podatak \"%1\" nije zadat.").arg(captionOf(fields.column));
    // A number wider than its column: "A field with precision 15, scale 3 must round to an
    // absolute value less than 10^12." says how many digits the column holds. Any other number
    // out of its range (an integer, a computed sum) is said in the same words, without the
    // server's English.
    if (s == u"22003") {
        static const QRegularExpression places(QStringLiteral("less than 10\\^(\\d+)"));
        const QRegularExpressionMatch m = places.match(fields.detail);
        if (m.hasMatch())
            return QStringLiteral(
                       "Iznos je prevelik: polje prima najviše %1 cifara pre decimalne tačke.")
                .arg(m.captured(1));
        return QStringLiteral("Iznos je prevelik.");
    }
    // A check or a reference of our own code names no constraint: its words are already ours.
    if (fields.constraint.isEmpty())
        return {};
    if (s == u"23514") {
        const QString column = constraintColumn(fields.constraint, fields.table);
        if (column.isEmpty())
            return QStringLiteral("Podaci ne zadovoljavaju pravilo tabele (%1).")
                .arg(fields.constraint);
        return QStringLiteral("Podatak \"%1\" nije dozvoljen: ne zadovoljava pravilo tabele.")
            .arg(captionOf(column));
    }
    if (s != u"23503")
        return {};
    if (primary.startsWith(u"update or delete"))
        return QStringLiteral("Zapis se ne može obrisati ni promeniti: drugi podaci ga koriste.");
    // "Key (konto)=(51200) is not present in table ..."; a key of several columns by its words
    static const QRegularExpression key(
        QStringLiteral("\\(([a-z0-9_]+)\\)=\\((.*)\\) is not present"));
    const QRegularExpressionMatch m = key.match(fields.detail);
    if (!m.hasMatch())
        return QStringLiteral("Zapis upućuje na podatak koji ne postoji.");
    return QStringLiteral("Podatak \"%1\" (%2) ne postoji.")
        .arg(captionOf(m.captured(1)), m.captured(2));
}

} // namespace zpv

#include "app/connectionentry.h"

namespace zpv::shell {

namespace {

// The first two pieces of `text` split at every `sep`; nullopt when `sep` is missing.
std::optional<std::pair<QString, QString>> splitTwo(const QString &text, QChar sep)
{
    const QStringList parts = text.split(sep);
    if (parts.size() < 2)
        return std::nullopt;
    return std::make_pair(parts.at(0), parts.at(1));
}

constexpr QStringView kSeparators = u"=$@:;";

} // namespace

std::optional<ConnectionEntry> parseConnectionEntry(const QString &text)
{
    ConnectionEntry e;
    auto a = splitTwo(text, u'=');
    if (!a)
        return std::nullopt;
    e.naziv = a->first;
    auto b = splitTwo(a->second, u'$');
    if (!b)
        return std::nullopt;
    e.db = b->first;
    auto c = splitTwo(b->second, u'@');
    if (!c)
        return std::nullopt;
    e.klijent = c->first;
    auto d = splitTwo(c->second, u':');
    if (!d)
        return std::nullopt;
    e.host = d->first;
    e.port = d->second;
    return e;
}

QString connectionEntryText(const ConnectionEntry &e)
{
    return e.naziv + u'=' + e.db + u'$' + e.klijent + u'@' + e.host + u':' + e.port;
}

QStringList splitConnectionList(const QString &text)
{
    if (text.isEmpty())
        return {};
    return text.split(u';');
}

QString joinConnectionList(const QStringList &entries)
{
    return entries.join(u';');
}

FieldsCheck readConnectionFields(const QString &naziv, const QString &server,
                                 const QString &port, const QString &db,
                                 const QString &klijent)
{
    auto orDefault = [](const QString &v, const char *def) {
        const QString t = v.trimmed();
        return t.isEmpty() ? QString::fromLatin1(def) : t;
    };
    FieldsCheck r;
    r.entry.naziv = naziv.trimmed();
    r.entry.host = orDefault(server, "localhost");
    r.entry.port = orDefault(port, "5432");
    r.entry.db = orDefault(db, "zpv");
    r.entry.klijent = orDefault(klijent, "001");
    if (r.entry.naziv.isEmpty()) {
        r.error = QStringLiteral("Naziv nije zadat.");
        return r;
    }
    for (const QString &field : {r.entry.naziv, r.entry.host, r.entry.port, r.entry.db,
                                 r.entry.klijent}) {
        for (QChar c : kSeparators) {
            if (field.contains(c)) {
                r.error = QStringLiteral("Polja konekcije ne smeju sadržati znakove = $ @ : ;");
                return r;
            }
        }
    }
    return r;
}

} // namespace zpv::shell

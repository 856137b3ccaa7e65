#include "modules/sifarnik/contactdialog.h"

#include "gui/arkon/ttype.h"
#include "modules/sifarnik/formkit.h"
#include "modules/sifarnik/recordform.h"

namespace zpv::sifarnik {

namespace {

// $1 the holder's kind, $2 the holder, $3 the contact.
const QString kContactRow =
    QStringLiteral("select * from kontakti where entitet=$1 and id=$2 and sifra=$3");

} // namespace

Value editContact(const Value &parent, const Value &owner, const QString &mode,
                  const QString &entity, const QString &holder, const QString &code,
                  const QString &unitCaption)
{
    if (!modeAccepted(mode, code))
        return {};
    const bool insert = mode == u"I";
    const Value row = insert ? Value() : firstRow(kContactRow, {entity, holder, code});
    RecordForm f(parent, owner, QStringLiteral("Kontakt - "), insert);
    const std::tuple<const char *, QString, int> fields[] = {
        {"Naziv", QStringLiteral("Naziv"), 50},   {"Telefon", QStringLiteral("Telefon"), 20},
        {"Mobilni", QStringLiteral("Mobilni"), 20}, {"Fax", QStringLiteral("Fax"), 20},
        {"Web", QStringLiteral("Web"), 50},       {"Mail", QStringLiteral("e-mail"), 50},
        {"Sluzba", unitCaption, 50},              {"Funkcija", QStringLiteral("Funkcija"), 50}};
    for (const auto &[name, caption, width] : fields) {
        const QString column = QString::fromLatin1(name);
        f.add(u"str" + column,
              Value(fitted(insert ? QString() : rowText(row, column.toLower()), width)), {},
              caption);
    }
    if (!f.run())
        return {};
    Value rec = TType::newObject();
    for (const auto &[name, caption, width] : fields)
        TType::from(rec)->set(QString::fromLatin1(name), f.value(u"str" + QString::fromLatin1(name)));
    return rec;
}

} // namespace zpv::sifarnik

#include "modules/artikli/itemactions.h"

#include "db/shownquery.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/message.h"
#include "modules/artikli/artiklisql.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "gui/teditstring.h"
#include "modules/artikli/tartedit.h"
#include "modules/artikli/tarteditnew.h"
#include "platform/functionregistry.h"

#include <QHash>

namespace zpv::artikli {

using namespace sifarnik;

Value artikliEdit(QWidget *parent, QWidget *owner, const QString &mode, const QString &maska,
                  const QString &sifra)
{
    if (!parent)
        parent = desktop();
    TArtEditNew dlg(owner ? owner : parent);
    dlg.inpMaska = maska;
    dlg.inpMode = mode;
    dlg.inpSifra = sifra;
    dlg.create();
    centerOn(&dlg, owner ? owner : parent);
    const bool adding = mode == QStringLiteral("I");
    Value result;
    if (dlg.showModal(adding ? static_cast<QWidget *>(dlg.edtOrgTrazi())
                             : static_cast<QWidget *>(dlg.edtNaziv()))
        == 1)
        result = Value(dlg.inpSifra);
    return result;
}

bool artikliCfg(QWidget *owner, const QString &maska, const QString &sifra)
{
    return artikliCfgRun(nullptr, owner, QStringLiteral("U"), maska, sifra);
}

bool runGroupAction(const QString &action, const QString &maska, const QString &grupa,
                    const QStringList &codes)
{
    const bool adding = action == QStringLiteral("A");
    const bool ok = bool(shownQuery(nullptr, adding ? stmt::joinGroup : stmt::leaveGroup,
                                    {maska, grupa, boundArray(codes)}));
    const QString word = adding ? QStringLiteral("dodavanja") : QStringLiteral("uklanjanja");
    gui::warning(QStringLiteral("Akcija ") + word +
                     (ok ? QStringLiteral(" iz Grupe uspesno izvedena")
                         : QStringLiteral(" iz Grupe neuspesna")),
                 ok ? QStringLiteral("Obavestenje") : QStringLiteral("Upozorenje"));
    return ok;
}

QString printSort(const QString &gridSort)
{
    static const QHash<QString, QString> columns = {
        {"sifra", "orgsifra"}, {"id", "sifra"},     {"naziv", "naziv"}, {"barkod", "barkod"},
        {"jm", "jm"},          {"tarifa", "tarifa"}, {"tip", "tip"},     {"masa", "tez_neto"},
        {"stt", "status"}};
    const QStringList parts = gridSort.split(u' ', Qt::SkipEmptyParts);
    const QString column = columns.value(parts.value(0).toLower());
    if (column.isEmpty())
        return QStringLiteral("a.orgsifra asc");
    const bool down = parts.value(1).toLower().startsWith(QStringLiteral("des"));
    return QStringLiteral("a.") + column + (down ? QStringLiteral(" desc") : QStringLiteral(" asc"));
}

Value printItems(QWidget *owner, const Value &listValues, const QString &gridSort, const QString &maska)
{
    Value params = TType::newObject();
    TType *t = TType::from(params);
    t->set(u"ArtShema", Value(maska));
    if (const TType *values = TType::from(listValues)) {
        for (int i = 0; i < values->count(); ++i)
            t->set(values->nameAt(i), values->valueAt(i));
    }
    t->set(u"Sort", Value(printSort(gridSort)));
    const Value args[] = {Value("ARTIKLI"), Value("0"), params,
                          windowValue(owner)};
    gui::callDeliverable(owner, QStringLiteral("REPORT"), QStringLiteral("VIEWREPORT"), args);
    return params;
}

} // namespace zpv::artikli

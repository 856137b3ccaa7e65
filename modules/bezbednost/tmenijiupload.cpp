// The menu structure rewrite of the menu editor: the tree becomes the whole menu, numbered
// anew, and the groups' menu rights follow their rows.

#include "modules/bezbednost/tmeniji.h"

#include "gui/message.h"
#include "modules/bezbednost/bezbednostdb.h"
#include "db/transaction.h"
#include "db/shownquery.h"

#include "db/pgquery.h"
#include "db/tresult.h"
#include "modules/sifarnik/formkit.h"
#include "gui/arkon/ttype.h"
#include "gui/talert.h"
#include "platform/modalservice.h"

#include <QTreeWidget>

namespace zpv::bezbednost {

namespace {

struct NewRow
{
    QTreeWidgetItem *item;
    Value record; // the item's record with its new code, parent, place and old code
    Value stara;  // the code the stored rights know the row by
};

Value copyOf(const Value &record)
{
    Value copy = TType::newObject();
    if (const TType *r = TType::from(record))
        TType::from(copy)->setData(r->getData());
    return copy;
}

} // namespace

bool TMeniji::upLoad()
{
    if (!gui::ask(QStringLiteral("Izvrsiti upis strukture menija u bazu ?"),
                  QStringLiteral("Paznja"), this))
        return false;
    // The whole tree is numbered in memory first: codes 1, 2, ... depth first, places from 1
    // under every parent. The items get their new records only after the commit.
    QList<NewRow> rows;
    const std::function<void(QTreeWidgetItem *, int, int)> walk = [&](QTreeWidgetItem *item, int place,
                                                                       int parentCode) {
        Value rec = copyOf(record(item));
        TType *t = TType::from(rec);
        const int code = int(rows.size()) + 1;
        const Value stara = t->get(u"Stara");
        t->set(u"Sifra", Value(code));
        t->set(u"Poredak", Value(place));
        t->set(u"Pripada", Value(parentCode));
        t->set(u"Stara", Value(code));
        rows.push_back({item, rec, stara});
        for (int c = 0; c < item->childCount(); ++c)
            walk(item->child(c), c + 1, code);
    };
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        walk(m_tree->topLevelItem(i), i + 1, 0);

    // One transaction: a failure leaves the former menu and rights whole.
    const auto rewrite = [&](Transaction &tx) -> Result<void> {
        const auto run = [&](const BoundStatement &statement) {
            return tx.exec(statement.text, statement.params);
        };
        if (auto r = tx.exec(
                QStringLiteral("lock table meniji, korisnik_grupa_meni in exclusive mode;"));
            !r)
            return r.error();
        if (auto r = tx.exec(QStringLiteral("delete from meniji;")); !r)
            return r.error();
        for (const NewRow &row : rows) {
            const TType *t = TType::from(row.record);
            if (auto r = run(boundStatement(sifarnik::newQuery(
                    {"insert into meniji "
                     "(sifra,tip,pripada,poredak,naziv,lib,interfejs,plista,status,stara)",
                     "values "
                     "($SIFRA,$TIP,$PRIPADA,$POREDAK,$NAZIV,$LIB,$INTERFEJS,$PLISTA,$STATUS,$STARA)"
                     ";"},
                    {{"SIFRA", t->get(u"Sifra")},
                     {"TIP", t->get(u"Tip")},
                     {"PRIPADA", t->get(u"Pripada")},
                     {"POREDAK", t->get(u"Poredak")},
                     {"NAZIV", t->get(u"Naziv")},
                     {"LIB", t->get(u"Lib")},
                     {"INTERFEJS", t->get(u"Interfejs")},
                     {"PLISTA", t->get(u"PLista")},
                     {"STATUS", t->get(u"Status")},
                     {"STARA", row.stara}})));
                !r)
                return r.error();
        }
        // A right whose row left the menu (or whose row never had an old code) is dropped:
        // it must not attach itself to another row later.
        const auto kept = tx.exec(QStringLiteral("select g.grupa, m.sifra as meni, g.status\r\n"
                                                 "from korisnik_grupa_meni g\r\n"
                                                 "join meniji m on m.stara=g.meni\r\n"
                                                 "order by g.grupa, g.meni;"));
        if (!kept)
            return kept.error();
        QList<Value> rights;
        for (int row = 0; row < kept.value()->rows(); ++row)
            rights << rowRecord(*kept.value(), row);
        if (auto r = tx.exec(QStringLiteral("delete from korisnik_grupa_meni;")); !r)
            return r.error();
        for (const Value &right : rights) {
            const TType *t = TType::from(right);
            if (auto r = run(boundStatement(
                    sifarnik::newQuery({"insert into korisnik_grupa_meni (grupa,meni,status)",
                                        "values ($GRUPA,$MENI,$STATUS);"},
                                       {{"GRUPA", t->get(u"grupa")},
                                        {"MENI", t->get(u"meni")},
                                        {"STATUS", t->get(u"status")}})));
                !r)
                return r.error();
        }
        // Rows the editor inserts later take codes after the rewritten ones.
        if (auto r = tx.exec(QStringLiteral("select funkcije.meniji_sifra_posle();")); !r)
            return r.error();
        return {};
    };
    const Result<void> done = writeTogether(rewrite);
    if (!done) {
        showFailure(done.error());
        gui::warning(
            QStringLiteral(
                "Struktura menija nije upisana: meni i prava grupa su ostali kakvi su bili."),
            QStringLiteral("Paznja"));
        return false;
    }
    for (const NewRow &row : rows)
        m_records.insert(row.item, row.record);
    gui::inform(QStringLiteral("Operacija zavrsena !"), QStringLiteral("Paznja"));
    return true;
}

} // namespace zpv::bezbednost

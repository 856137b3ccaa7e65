#include "modules/normativ/tehnedit.h"

#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui2/tdialogedit.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "modules/sifarnik/recordeditor.h"
#include "platform/dyn.h"

#include <algorithm>

namespace zpv::normativ {

using namespace sifarnik;

namespace {

const QStringList kItemSearch = {
    QStringLiteral("select 'ID:'||sifra as id, orgsifra as sifra, naziv, barkod, jm"),
    QStringLiteral("from artikli"),
    QStringLiteral("where maska=$MASKA and case when $BUFFER<>'' then ('ID:'||sifra=$BUFFER or "
                   "orgsifra=$BUFFER or to_ascii(naziv) ilike to_ascii('%@BUFFER%')) else false end"),
    QStringLiteral("order by naziv;"),
};

const QStringList kItemReturn = {
    QStringLiteral("select 'ID:'||sifra as sifra, orgsifra, naziv, jm, tarifa"),
    QStringLiteral("from artikli"),
    QStringLiteral("where maska=$MASKA and 'ID:'||sifra=$BUFFER;"),
};

QString text(std::span<const Value> args, size_t i)
{
    return i < args.size() && args[i].isCharacter() ? args[i].text() : QString();
}

Value selector(const QString &maska)
{
    Value t = TType::newObject();
    bindItemCatalogue(t, maska);
    return t;
}

EditField itemField(const QString &maska)
{
    EditField f = textField(u"selArtikal"_qs, u"Artikal"_qs, 0);
    f.insertValue = QString();
    f.column = u"sifra"_qs;
    f.result = u"Sifra"_qs;
    f.source = selector(maska);
    return f;
}

EditField numberField(const QString &name, const QString &caption, const QString &column,
                      const QString &picture)
{
    EditField f = textField(name, caption, 0, picture);
    f.insertValue = Value(0.0);
    f.column = column;
    return f;
}

// The item row gives the chosen item's internal code without "ID:"; none gives NIL.
void takeItemCode(const Value &record)
{
    TType *out = TType::from(record);
    const Value v = out->get(u"Sifra");
    QString code = (TType::from(v) ? member(v, u"sifra") : v).text().trimmed();
    if (code.startsWith(u"ID:"))
        code = code.mid(3);
    out->set(u"Sifra", code.isEmpty() ? Value() : Value(code));
}

// The item travels through the selector as "ID:" + code.
Value run(std::span<const Value> args, const RecordSpec &spec, EditMode mode, const QString &read,
          const QStringList &keys)
{
    return editRecord(spec, mode, read, keys, parentOrDesktop(args.empty() ? Value() : args[0]),
                      args.size() > 1 ? widgetOf(args[1]) : nullptr);
}

bool blank(const QString &s)
{
    return s.trimmed().isEmpty();
}

} // namespace

void bindItemCatalogue(const Value &selector, const QString &maska)
{
    // The selector fills its templates with its other members, the catalogue among them.
    TType &s = *TType::from(selector);
    s.set(u"QuerySearch", Value(kItemSearch.join(u"\r\n")));
    s.set(u"QueryReturn", Value(kItemReturn.join(u"\r\n")));
    s.set(u"Maska", Value(maska));
}

Value listDialog(std::span<const Value> args)
{
    const QString objekat = text(args, 3), broj = text(args, 4);
    const std::optional<EditMode> m = editMode(Value(text(args, 2)));
    if (!m || (*m == EditMode::Correct && (blank(objekat) || blank(broj))))
        return {};
    const QString firm = currentFirm();
    const QString maska = rowText(
        firstRow(u"select maska from magacini where klijent=$1 and sifra=$2"_qs, {firm, objekat}),
        u"maska");
    RecordSpec spec;
    spec.titleInsert = u"Tehnoloska lista - Unos"_qs;
    spec.titleCorrect = u"Tehnoloska lista - Ispravka"_qs;
    spec.fields = {textField(u"strNaziv"_qs, u"Naziv"_qs, 40), itemField(maska),
                   textField(u"strInfo"_qs, u"Info"_qs, 100)};
    Value rec =
        run(args, spec, *m,
            u"select naziv, 'ID:'||sifra as sifra, info from tehn where klijent=$1 and objekat=$2 "
            "and broj=$3"_qs,
            {firm, objekat, broj});
    if (!rec.isNil())
        takeItemCode(rec);
    return rec;
}

Value operationDialog(std::span<const Value> args)
{
    const QString objekat = text(args, 3), broj = text(args, 4), id = text(args, 5);
    const std::optional<EditMode> m = editMode(Value(text(args, 2)));
    if (!m || (*m == EditMode::Correct && (blank(objekat) || blank(broj))))
        return {};
    const QString firm = currentFirm();
    QString rj, od;
    if (*m == EditMode::Correct) {
        const Value row =
            firstRow(u"select rj, odeljenje from tehn_op where klijent=$1 and objekat=$2 "
                     "and broj=$3 and id=$4"_qs,
                     {firm, objekat, broj, id});
        rj = rowText(row, u"rj");
        od = rowText(row, u"odeljenje");
    }
    EditField unit = textField(u"qryRj"_qs, u"Radna jedinica"_qs, 0);
    unit.insertValue = QString();
    unit.source = newQuery({u"select sifra||' '||naziv as naziv, sifra"_qs, u"from oj"_qs,
                            u"where entitet='I' and id=$KLIJENT and tip='RJ' and nadredjena=(select oj from "
                            "magacini where klijent=$KLIJENT and sifra=$OBJEKAT)"_qs,
                            u"order by sifra;"_qs},
                           {{u"Klijent"_qs, Value(firm)}, {u"Objekat"_qs, Value(objekat)}});
    EditField dept = textField(u"qryOdeljenje"_qs, u"Odeljenje"_qs, 0);
    dept.insertValue = QString();
    dept.source = newQuery({u"select sifra||' '||naziv as naziv, sifra"_qs, u"from oj"_qs,
                            u"where entitet='I' and id=$KLIJENT and tip='OD' and nadredjena=$RJ"_qs,
                            u"order by sifra;"_qs},
                           {{u"Klijent"_qs, Value(firm)}, {u"Rj"_qs, Value(rj)}});
    EditField oper = textField(u"qryOperacija"_qs, u"Operacija"_qs, 0);
    oper.insertValue = QString();
    oper.source = newQuery({u"select sifra||' '||naziv as naziv, sifra"_qs, u"from klijenti_rad_oper"_qs,
                            u"where klijent=$KLIJENT and oj=$OD"_qs, u"order by sifra;"_qs},
                           {{u"Klijent"_qs, Value(firm)}, {u"Od"_qs, Value(od)}});
    // Leaving a unit offers its departments, leaving a department its operations.
    const auto follow = [](const char16_t *from, const char16_t *to, const char16_t *param) {
        return [from, to, param](modina2::TDialogEdit &d) {
            const Value chosen = chosenCode(d.valueOf(d.idByItem(Value(QString::fromUtf16(from)))));
            if (Dyn *list = d.controlDyn(d.idByItem(Value(QString::fromUtf16(to))))) {
                Value qry;
                if (list->getMember(u"Qry", qry) && TQuery::from(qry))
                    TQuery::from(qry)->setParam(param, chosen.isNil() ? Value(QString()) : chosen);
                Value ignored;
                list->callMethod(u"SetData", {}, ignored);
            }
        };
    };
    // A new unit's departments: the first is chosen, and the operation row is emptied, so no
    // operation of the unit left behind is saved with the new one.
    const auto leaveUnit = follow(u"qryRj", u"qryOdeljenje", u"Rj");
    unit.onLeave = [leaveUnit](modina2::TDialogEdit &d) {
        leaveUnit(d);
        if (Dyn *list = d.controlDyn(d.idByItem(Value(u"qryOperacija"_qs)))) {
            Value qry;
            if (list->getMember(u"Qry", qry) && TQuery::from(qry))
                TQuery::from(qry)->setParam(u"Od", Value(QString()));
            Value ignored;
            list->callMethod(u"SetData", {}, ignored);
        }
    };
    dept.onLeave = follow(u"qryOdeljenje", u"qryOperacija", u"Od");
    unit.column = u"rj"_qs;
    dept.column = u"odeljenje"_qs;
    oper.column = u"operacija"_qs;
    unit.result = u"Rj"_qs;
    dept.result = u"Odeljenje"_qs;
    oper.result = u"Operacija"_qs;
    EditField vreme = textField(u"timVreme"_qs, u"Vreme izvrsenja"_qs, 0);
    vreme.insertValue = u"00:00:00"_qs;
    RecordSpec spec;
    spec.titleInsert = u"Tehnoloski postupak - Unos"_qs;
    spec.titleCorrect = u"Tehnoloski postupak - Ispravka"_qs;
    spec.fields = {unit, dept, oper, vreme,
                   numberField(u"numNivo"_qs, u"Nivo"_qs, u"nivo"_qs, u"9999"_qs),
                   numberField(u"numPoredak"_qs, u"Poredak"_qs, u"poredak"_qs, u"9999"_qs),
                   textField(u"strInfo"_qs, u"Info"_qs, 100)};
    // The drop-downs as wide as the widest control of the dialog, their heights kept.
    QStringList names;
    for (const EditField &f : spec.fields)
        names << f.name;
    spec.created = [names](modina2::TDialogEdit &d) {
        int widest = 0;
        for (const QString &n : names)
            if (QWidget *w = d.control(d.idByItem(Value(n))))
                widest = std::max(widest, w->width());
        for (const QString &n : names) {
            QWidget *w = d.control(d.idByItem(Value(n)));
            Dyn *dyn = d.controlDyn(d.idByItem(Value(n)));
            const QString kind = dyn ? dyn->className().toUpper() : QString();
            if (w && (kind == u"TQRYSELECT" || kind == u"TARRSELECT")) {
                const Value size[] = {Value::list(Value(widest), Value(w->height()))};
                Value ignored;
                dyn->callMethod(u"SetSize", size, ignored);
            }
        }
    };
    return run(args, spec, *m,
               u"select * from tehn_op where klijent=$1 and objekat=$2 and broj=$3 and id=$4"_qs,
               {firm, objekat, broj, id});
}

Value componentDialog(std::span<const Value> args)
{
    const QString objekat = text(args, 3), broj = text(args, 4), id = text(args, 5), tip = text(args, 6),
                  maska = text(args, 7), sifra = text(args, 8);
    const std::optional<EditMode> m = editMode(Value(text(args, 2)));
    if (!m || (*m == EditMode::Correct && (blank(objekat) || blank(broj) || blank(id))))
        return {};
    const QString firm = currentFirm();
    RecordSpec spec;
    const QString lead = (tip == u"U" ? u"Ulazne"_qs : u"Izlazne"_qs) + u" komponente - ";
    spec.titleInsert = lead + u"Unos";
    spec.titleCorrect = lead + u"Ispravka";
    spec.fields = {itemField(maska), numberField(u"numKom"_qs, u"Komada"_qs, u"kom"_qs, u"9999999"_qs),
                   numberField(u"numKol"_qs, u"Masa"_qs, u"kol"_qs, u"9,999,999.999"_qs)};
    Value rec = run(args, spec, *m,
                    u"select 'ID:'||sifra as sifra, kom, kol from tehn_op_ui where klijent=$1 and "
                    "objekat=$2 and broj=$3 and id=$4 and tip=$5 and sifra=$6"_qs,
                    {firm, objekat, broj, id, tip, sifra});
    if (!rec.isNil())
        takeItemCode(rec);
    return rec;
}

} // namespace zpv::normativ

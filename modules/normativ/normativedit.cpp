#include "modules/normativ/normativedit.h"
#include "modules/normativ/tehnedit.h"

#include "gui/arkon/ttype.h"
#include "gui2/tdialogedit.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "modules/sifarnik/recordeditor.h"
#include "gui/arkon/windowplace.h"
#include "platform/dyn.h"

#include <cmath>

namespace zpv::normativ {

using namespace sifarnik;

namespace {

QString text(std::span<const Value> args, size_t i)
{
    return i < args.size() && args[i].isCharacter() ? args[i].text() : QString();
}

} // namespace

Value normLineDialog(std::span<const Value> args)
{
    const QString mode = text(args, 2), magacin = text(args, 3), sifra = text(args, 4),
                  normMagacin = text(args, 5), normSifra = text(args, 6);
    const std::optional<EditMode> m = editMode(Value(mode));
    if (!m)
        return {};
    if (*m == EditMode::Correct && (magacin.trimmed().isEmpty() || sifra.trimmed().isEmpty()))
        return {};
    const QString firm = currentFirm();

    QString maska;
    if (*m == EditMode::Correct)
        maska = rowText(firstRow(u"select maska from magacini where klijent=$1 and sifra=$2"_qs,
                                 {firm, normMagacin}),
                        u"maska");
    const Value selector = TType::newObject();
    bindItemCatalogue(selector, maska);

    RecordSpec spec;
    spec.titleInsert = u"Normativ - Unos"_qs;
    spec.titleCorrect = u"Normativ - Ispravka"_qs;

    EditField obj = textField(u"qryMagacin"_qs, u"Norm.Magacin"_qs, 0);
    obj.insertValue = magacin;
    obj.column = u"norm_magacin"_qs;
    obj.result = u"Norm_Magacin"_qs;
    obj.source = newQuery({u"select sifra||' '||naziv as naziv, sifra, maska from magacini where "
                           "klijent=$KLIJENT and vrsta in ('1','2','3','4') order by sifra;"_qs},
                          {{u"Klijent"_qs, Value(firm)}});
    // Leaving the object binds its catalogue to the item row; the item shown there stays.
    obj.onLeave = [selector](modina2::TDialogEdit &d) {
        const Value chosen = d.valueOf(d.idByItem(Value(u"qryMagacin"_qs)));
        bindItemCatalogue(selector, member(chosen, u"maska").text());
        if (Dyn *sel = d.controlDyn(d.idByItem(Value(u"selArtikal"_qs)))) {
            Value structure;
            if (sel->getMember(u"Structure", structure) && TType::from(structure) &&
                TType::from(structure) != TType::from(selector))
                bindItemCatalogue(structure, member(chosen, u"maska").text());
        }
    };

    EditField item = textField(u"selArtikal"_qs, u"Norm.Artikal"_qs, 0);
    item.insertValue = QString();
    item.column = u"norm_sifra"_qs;
    item.result = u"Norm_Sifra"_qs;
    item.source = selector;

    EditField kol = textField(u"numKol"_qs, u"Norm.Kol"_qs, 0, u"999,999.999999"_qs);
    kol.insertValue = Value(0.0);
    kol.column = u"norm_kol"_qs;
    kol.result = u"Norm_Kol"_qs;
    spec.fields = {obj, item, kol};

    // The line is read by its five keys; the item travels through the selector as "ID:" + code.
    QWidget *parent = parentOrDesktop(args.empty() ? Value() : args[0]);
    QWidget *owner = args.size() > 1 ? widgetOf(args[1]) : nullptr;
    Value record = editRecord(spec, *m,
                              u"select norm_magacin, 'ID:'||norm_sifra as norm_sifra, norm_kol "
                              "from normativ where klijent=$1 and magacin=$2 and sifra=$3 and "
                              "norm_magacin=$4 and norm_sifra=$5"_qs,
                              {firm, magacin, sifra, normMagacin, normSifra}, parent, owner);
    if (record.isNil())
        return {};
    TType *out = TType::from(record);
    const Value chosenItem = out->get(u"Norm_Sifra");
    Value code = TType::from(chosenItem) ? member(chosenItem, u"sifra") : chosenItem;
    if (code.isCharacter()) {
        QString c = code.text().trimmed();
        if (c.startsWith(u"ID:"))
            c = c.mid(3);
        code = c.isEmpty() ? Value() : Value(c);
    }
    out->set(u"Norm_Sifra", code);
    const Value magacinOut = out->get(u"Norm_Magacin");
    if (magacinOut.isCharacter() && magacinOut.text().trimmed().isEmpty())
        out->set(u"Norm_Magacin", Value());
    out->set(u"Norm_Kol", Value(std::round(out->get(u"Norm_Kol").number() * 1e6) / 1e6));
    return record;
}

} // namespace zpv::normativ

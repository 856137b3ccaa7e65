#include "modules/sifarnik/recordeditor.h"

#include "db/shownquery.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/browserservices.h"
#include "gui/message.h"
#include "gui2/tdialogedit.h"
#include "platform/codeblock.h"
#include "platform/gui/colors.h"

namespace zpv::sifarnik {

namespace {

constexpr int kInsertColour = gui::makeRgbColor(190, 255, 190);
constexpr int kCorrectColour = gui::makeRgbColor(190, 190, 255);

Value fitWidth(const Value &v, int width)
{
    if (width <= 0 || !v.isText())
        return v;
    return v.text().left(width).leftJustified(width, QLatin1Char(' '));
}

} // namespace

std::optional<EditMode> editMode(const Value &mode)
{
    const QString m = mode.text();
    if (m == QLatin1String("I"))
        return EditMode::Insert;
    if (m == QLatin1String("U"))
        return EditMode::Correct;
    return std::nullopt;
}

EditField textField(const QString &name, const QString &caption, int width, const QString &picture)
{
    EditField f;
    f.name = name;
    f.caption = caption;
    f.insertValue = QString(width, QLatin1Char(' '));
    f.column = name.mid(3).toLower();
    f.picture = picture;
    f.result = name.mid(3);
    return f;
}

std::optional<EditMode> editCall(const Value &mode, const Value &key)
{
    const std::optional<EditMode> m = editMode(mode);
    const bool noKey = key.isNil() || (key.isCharacter() && key.text().trimmed().isEmpty());
    if (m == EditMode::Correct && noKey)
        return std::nullopt;
    return m;
}

Value chosenCode(const Value &fieldValue)
{
    TType *t = TType::from(fieldValue);
    if (!t)
        return fieldValue;
    for (const char16_t *name : {u"sifra", u"Id"}) {
        Value v = t->get(name);
        if (!v.isNil())
            return v;
    }
    return {};
}

Value editRecord(const RecordSpec &spec, EditMode mode, const QString &rowSql,
                 const QStringList &rowParams, QWidget *parent, QWidget *owner)
{
    const bool insert = mode == EditMode::Insert;
    ValueList start;
    if (insert || rowSql.isEmpty()) {
        for (const EditField &f : spec.fields)
            start.push_back(f.insertValue);
    } else {
        // A refused read opens no dialog: one over blanks would save them over the row.
        const Result<ResultPtr> read = shownQuery(nullptr, rowSql, rowParams);
        if (!read)
            return {};
        const TResult *stored = read.value().get();
        const bool found = stored && stored->rows() > 0;
        for (const EditField &f : spec.fields) {
            const qsizetype col = found ? stored->fieldNames().indexOf(f.column.toLower()) : -1;
            const Value v = col < 0 ? Value() : stored->cell(0, int(col));
            Value shown = v.isNil() ? f.insertValue : v;
            // A column stored empty still takes what the field takes on insert.
            if (shown.isText() && f.insertValue.isText() &&
                shown.text().size() < f.insertValue.text().size())
                shown = shown.text().leftJustified(f.insertValue.text().size(), u' ');
            start.push_back(fitWidth(shown, f.width));
        }
    }

    for (;;) {
        modina2::TDialogEdit dialog(parent ? parent : owner);
        if (spec.coloured)
            gui::setBackground(&dialog, insert ? kInsertColour : kCorrectColour);
        const QString own = insert ? spec.titleInsert : spec.titleCorrect;
        dialog.setTitle(!own.isEmpty() ? own
                                       : spec.titleLead + (insert ? u"UNOS" : u"ISPRAVKA") + u']');
        for (int i = 0; i < spec.fields.size(); ++i) {
            const EditField &f = spec.fields[i];
            Value leave;
            if (f.onLeave) {
                auto onLeave = f.onLeave;
                modina2::TDialogEdit *d = &dialog;
                leave = makeBlock([onLeave, d](std::span<const Value>) {
                    onLeave(*d);
                    return Value();
                });
            }
            const Value args[] = {f.name,
                                  start[size_t(i)],
                                  f.source,
                                  f.caption,
                                  {},
                                  {},
                                  f.picture.isEmpty() ? Value() : Value(f.picture),
                                  {},
                                  {},
                                  leave};
            dialog.addCtrl(args);
        }
        dialog.create();
        if (spec.created)
            spec.created(dialog);
        if (!insert) {
            for (const QString &name : spec.fixedInCorrection) {
                if (QWidget *w = dialog.control(dialog.idByItem(Value(name))))
                    w->setEnabled(false);
            }
        }
        centerOn(&dialog, owner ? owner : parent);
        if (!dialog.showModal())
            return {};

        const Value collected = dialog.getData();
        Value record = TType::newObject();
        TType *out = TType::from(record);
        for (int i = 0; i < spec.fields.size(); ++i) {
            const EditField &f = spec.fields[i];
            const Value v = member(collected, f.name);
            const bool list = f.name.startsWith(u"qry", Qt::CaseInsensitive) ||
                              f.name.startsWith(u"arr", Qt::CaseInsensitive);
            out->set(f.result, list ? chosenCode(v) : v);
        }
        const QString refusal = spec.check ? spec.check(record) : QString();
        if (refusal.isEmpty())
            return record;
        gui::warning(refusal, QStringLiteral("Paznja"), owner ? owner : parent);
        for (int i = 0; i < spec.fields.size(); ++i)
            start[size_t(i)] = out->get(spec.fields[i].result);
    }
}

} // namespace zpv::sifarnik

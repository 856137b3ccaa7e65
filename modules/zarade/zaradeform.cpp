#include "modules/zarade/zaradeform.h"

#include "gui/button.h"
#include "modules/sifarnik/formkit.h"

#include "db/tpgtable.h"
#include "gui/membername.h"
#include "gui2/tdialogedit.h"
#include "platform/codeblock.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/moneyround.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <utility>

namespace zpv::zarade {

QLabel *newBar(QWidget *parent, const QString &caption, QPoint lowerLeft, QSize size, const char *font)
{
    return sifarnik::newLabel(parent, caption, lowerLeft, size, {font, 15});
}

QLabel *totalLine(QWidget *parent, const QString &caption, int y, int colour, const char *bar,
                  const char *value)
{
    auto *line = gui::named(newBar(parent, caption, {272, y}, {612, 20}, "8.MS Sans Serif Bold"), bar);
    return gui::named(sifarnik::newLabel(line, QStringLiteral("0.00"), {452, 0}, {100, 20},
                                         {"10.Courier New CE", -1, colour, Qt::AlignRight | Qt::AlignVCenter}),
                      value);
}

void addField(modina2::TDialogEdit &dlg, const QString &name, const Value &start, const Value &source,
              const QString &caption, const QString &picture, std::function<void()> leave)
{
    const Value onLeave = leave ? makeBlock([leave = std::move(leave)](std::span<const Value>) {
        leave();
        return Value();
    })
                                : Value();
    const Value args[] = {Value(name), start, source, Value(caption), {}, {},
                          picture.isEmpty() ? Value() : Value(picture), {}, {}, onLeave};
    dlg.addCtrl(args);
}

Value fieldNow(const modina2::TDialogEdit &dlg, const char *name)
{
    return dlg.valueOf(dlg.idByItem(Value(QString::fromLatin1(name))));
}

QString numberText(const Value &v)
{
    if (v.isNil())
        return {};
    if (!v.isNumber())
        return v.text().trimmed();
    return QString::number(roundMoney(v.number(), 6), 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

LineTotals lineTotals(TPgTable &hours, TPgTable &allowances)
{
    LineTotals t;
    const int id = hours.colPos(QStringLiteral("id")), kind = hours.colPos(QStringLiteral("t")),
              cas = hours.colPos(QStringLiteral("cas")), amount = hours.colPos(QStringLiteral("iznos"));
    for (int r = 1; r <= hours.rowCount(); ++r) {
        if (hours.cell(r, kind).text().trimmed() == u"S" && hours.cell(r, id).text().trimmed() >= u"300") {
            t.hours += hours.cell(r, cas).number();
            t.hoursAmount = roundMoney(t.hoursAmount + hours.cell(r, amount).number());
        }
    }
    const int aKind = allowances.colPos(QStringLiteral("t")), aAmount = allowances.colPos(QStringLiteral("iznos"));
    for (int r = 1; r <= allowances.rowCount(); ++r) {
        if (allowances.cell(r, aKind).text().trimmed() == u"S")
            t.allowances = roundMoney(t.allowances + allowances.cell(r, aAmount).number());
    }
    return t;
}

} // namespace zpv::zarade

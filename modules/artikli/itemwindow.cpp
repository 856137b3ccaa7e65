#include "modules/artikli/itemwindow.h"

#include "db/tpgtable.h"
#include "gui/talert.h"
#include "modules/sifarnik/codebookcontext.h"
#include "platform/dyn.h"

#include <QWidget>

namespace zpv::artikli {

int artLength()
{
    const int n = sifarnik::sysMember(u"SysApp", u"ArtLength").toInt();
    return n > 0 ? n : 30;
}

bool askYes(QWidget *owner, const QString &text)
{
    return gui::alertBox(owner, QStringLiteral("Paznja !!!"), text,
                         {QStringLiteral("~Ne"), QStringLiteral("~Da")}, 12)
        == 2;
}

bool answerCreate(QStringView name, Dyn *self, const std::function<void()> &create, Value &result)
{
    if (!sameName(name, u"Create"))
        return false;
    create();
    result = sifarnik::windowValue(dynamic_cast<QWidget *>(self));
    return true;
}

bool listMember(QStringView name, const Value &qry, const std::shared_ptr<TPgTable> &ds, Value &out)
{
    if (sameName(name, u"Qry"))
        out = qry;
    else if (sameName(name, u"Ds"))
        out = Value(ObjectPtr(ds));
    else
        return false;
    return true;
}

bool catalogueMember(QStringView name, const QString &maska, const QString &naziv, Value &out)
{
    if (sameName(name, u"Maska"))
        out = Value(maska);
    else if (sameName(name, u"Naziv"))
        out = Value(naziv);
    else
        return false;
    return true;
}

bool setCatalogueMember(QStringView name, QString &maska, QString &naziv, const Value &value)
{
    if (sameName(name, u"Maska"))
        maska = value.toDisplayString();
    else if (sameName(name, u"Naziv"))
        naziv = value.toDisplayString();
    else
        return false;
    return true;
}

bool setItemKeyMember(QStringView name, QString &maska, QString &mode, QString &sifra, const Value &value)
{
    if (sameName(name, u"Maska"))
        maska = value.toDisplayString();
    else if (sameName(name, u"Mode"))
        mode = value.toDisplayString();
    else if (sameName(name, u"Sifra"))
        sifra = value.toDisplayString();
    else
        return false;
    return true;
}

QStringList markedCodes(TPgTable &cursor, const QString &column)
{
    QStringList codes;
    const int sel = cursor.colPos(QStringLiteral("sel"));
    const int code = cursor.colPos(column);
    if (sel <= 0 || code <= 0)
        return codes;
    for (int row = 1; row <= cursor.rowCount(); ++row) {
        if (cursor.cell(row, sel).logical())
            codes << cursor.cell(row, code).toDisplayString();
    }
    return codes;
}

} // namespace zpv::artikli

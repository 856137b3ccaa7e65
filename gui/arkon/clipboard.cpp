#include "gui/arkon/clipboard.h"

#include "platform/sqltext.h"
#include "gui/arkon/ttype.h"
#include "platform/functionregistry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>

namespace zpv {

QString clipboardGet()
{
    QClipboard *cb = qGuiApp ? QGuiApplication::clipboard() : nullptr;
    return cb ? cb->text() : QString();
}

void clipboardPut(const QString &text)
{
    if (QClipboard *cb = qGuiApp ? QGuiApplication::clipboard() : nullptr)
        cb->setText(text);
}

namespace {

class ClipRecord final : public Dyn
{
public:
    Value def = TType::newObject();
    QString ds;
    QString error;

    QString className() const override { return QStringLiteral("TClipRecord"); }
    bool getMember(QStringView name, Value &out) const override
    {
        if (sameName(name, u"Def"))
            out = def;
        else if (sameName(name, u"Ds"))
            out = ds;
        else if (sameName(name, u"Error"))
            out = error;
        else
            return false;
        return true;
    }
};

} // namespace

Value clipToValue(QStringView text)
{
    auto rec = std::make_shared<ClipRecord>();
    const RowListRead read = readRowList(text);
    if (read.kind != RowListRead::NotARowList) {
        const RowListHeader &h = read.list.header;
        TType *def = TType::from(rec->def);
        def->set(u"Klijent", Value(h.klijent));
        def->set(u"Objekat", Value(h.objekat));
        def->set(u"Maska", Value(h.maska));
        def->set(u"Vd", Value(h.vd));
        def->set(u"Vid", Value(h.vid));
        def->set(u"Broj", Value(h.broj));
    }
    if (read.kind == RowListRead::Ok)
        rec->ds = rowListQuery(read.list);
    rec->error = read.error;
    return Value(ObjectPtr(std::move(rec)));
}

} // namespace zpv

using namespace zpv;

ZPV_FUNCTION(CLIPBOARDGET)
{
    result = clipboardGet();
}

ZPV_FUNCTION(CLIPBOARDPUT)
{
    clipboardPut(sql::plainText(args[0]));
    result = true;
}

ZPV_FUNCTION(EXPORTDATA)
{
    result = exportLine(args[0]);
}

ZPV_FUNCTION(CLIP2VALUE)
{
    result = clipToValue(args[0].isCharacter() ? sql::plainText(args[0]) : clipboardGet());
}

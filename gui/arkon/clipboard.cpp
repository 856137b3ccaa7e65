#include "gui/arkon/clipboard.h"

#include "gui/arkon/filefuncs.h"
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

QString exportLine(const Value &values)
{
    QStringList fields;
    for (int i = 0; i < values.size(); ++i) {
        const Value v = values.at(i);
        QString field;
        if (v.isDate())
            field = v.date().isNull() ? QString() : v.date().toString(QStringLiteral("yyyy-MM-dd"));
        else
            field = sql::plainText(v);
        for (QChar &c : field) {
            if (c == u'\t' || c == u'\r' || c == u'\n')
                c = u' ';
        }
        fields += field;
    }
    return fields.join(u'\t') + QStringLiteral("\r\n");
}

QStringList splitClipboardLine(QStringView line)
{
    const QChar sep = line.contains(u'\t') ? u'\t' : u';';
    QStringList out;
    for (QStringView f : line.split(sep))
        out += f.toString();
    return out;
}

namespace {

class ClipRecord final : public Dyn
{
public:
    Value def = TType::newObject();
    QString ds;

    QString className() const override { return QStringLiteral("TClipRecord"); }
    bool getMember(QStringView name, Value &out) const override
    {
        if (sameName(name, u"Def"))
            out = def;
        else if (sameName(name, u"Ds"))
            out = ds;
        else
            return false;
        return true;
    }
};

} // namespace

Value clipToValue(QStringView text)
{
    auto rec = std::make_shared<ClipRecord>();
    QStringList lines = fileToArray(text);
    const QStringList header = lines.isEmpty() ? QStringList() : splitClipboardLine(lines[0]);
    if (lines.size() >= 2 && !header.isEmpty() && header[0].trimmed() == u"DATA") {
        static const char16_t *const names[] = {u"Klijent", u"Objekat", u"Maska", u"Vd", u"Vid",
                                                u"Broj"};
        TType *def = TType::from(rec->def);
        for (int i = 0; i < 6; ++i)
            def->set(QStringView(names[i]), Value(header.value(i + 1)));

        QStringList columns;
        for (const QString &c : splitClipboardLine(lines[1]))
            columns += sql::identifier(c.trimmed().toLower());
        if (columns.isEmpty())
            return Value(ObjectPtr(std::move(rec)));
        QStringList rows;
        for (int l = 2; l < lines.size(); ++l) {
            if (lines[l].isEmpty())
                continue;
            const QStringList fields = splitClipboardLine(lines[l]);
            QStringList literals;
            for (int c = 0; c < columns.size(); ++c)
                literals += sql::textLiteral(fields.value(c)) + QStringLiteral("::text");
            rows += u'(' + literals.join(u',') + u')';
        }
        const QString alias = QStringLiteral(" as t(") + columns.join(u',') + u')';
        if (rows.isEmpty()) {
            QStringList nulls;
            for (int c = 0; c < columns.size(); ++c)
                nulls += QStringLiteral("NULL::text");
            rec->ds = QStringLiteral("select * from (values (") + nulls.join(u',') + u')' + u')'
                      + alias + QStringLiteral(" where false");
        } else {
            rec->ds = QStringLiteral("select * from (values ") + rows.join(u',') + u')' + alias;
        }
    }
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

#include "report/reportdefinition.h"

#include "platform/gui/fonts.h"
#include "report/reporterror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zpv::report {

namespace {

const QString kOperation = QStringLiteral("Definicija");

FontSpec readFont(const QJsonValue &v, const FontSpec &base)
{
    FontSpec f = base;
    const QJsonObject o = v.toObject();
    if (o.contains(QLatin1String("name")))
        f.family = reportFontFamily(o.value(QLatin1String("name")).toString());
    f.size = o.value(QLatin1String("size")).toDouble(f.size);
    f.bold = o.value(QLatin1String("bold")).toBool(f.bold);
    f.italic = o.value(QLatin1String("italic")).toBool(f.italic);
    return f;
}

Qt::Alignment readAlign(const QString &a)
{
    if (a == QLatin1String("right"))
        return Qt::AlignRight | Qt::AlignVCenter;
    if (a == QLatin1String("center"))
        return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QRectF readRect(const QJsonObject &o)
{
    return QRectF(o.value(QLatin1String("x")).toDouble(), o.value(QLatin1String("y")).toDouble(),
                  o.value(QLatin1String("w")).toDouble(), o.value(QLatin1String("h")).toDouble());
}

Value jsonValue(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Bool: return Value(v.toBool());
    case QJsonValue::Double: return Value(v.toDouble());
    case QJsonValue::String: return Value(v.toString());
    default: return Value();
    }
}

Result<ItemDef> readItem(const QJsonObject &o, const FontSpec &font)
{
    ItemDef item;
    const QString type = o.value(QLatin1String("type")).toString();
    item.visible = o.value(QLatin1String("visible")).toString();
    item.penWidth = o.value(QLatin1String("width")).toDouble(0.5);
    if (o.contains(QLatin1String("fill")))
        item.fill = QColor(o.value(QLatin1String("fill")).toString());
    if (type == QLatin1String("text")) {
        item.kind = PageItem::Kind::Text;
        item.rect = readRect(o);
        item.expr = o.value(QLatin1String("expr")).toString();
        item.text = o.value(QLatin1String("text")).toString();
        item.picture = o.value(QLatin1String("picture")).toString();
        item.align = readAlign(o.value(QLatin1String("align")).toString());
        item.font = readFont(o.value(QLatin1String("font")), font);
    } else if (type == QLatin1String("line")) {
        item.kind = PageItem::Kind::Line;
        item.rect = QRectF(QPointF(o.value(QLatin1String("x1")).toDouble(), o.value(QLatin1String("y1")).toDouble()),
                           QPointF(o.value(QLatin1String("x2")).toDouble(), o.value(QLatin1String("y2")).toDouble()));
    } else if (type == QLatin1String("rect")) {
        item.kind = PageItem::Kind::Rect;
        item.rect = readRect(o);
    } else if (type == QLatin1String("image")) {
        item.kind = PageItem::Kind::Image;
        item.rect = readRect(o);
        item.sql = o.value(QLatin1String("sql")).toString();
    } else {
        return reportError(kOperation, QStringLiteral("Nepoznata vrsta elementa \"%1\"").arg(type));
    }
    return item;
}

std::optional<BandDef::Type> bandType(const QString &t)
{
    static const std::pair<const char *, BandDef::Type> names[] = {
        {"pageHeader", BandDef::Type::PageHeader}, {"reportHeader", BandDef::Type::ReportHeader},
        {"groupHeader", BandDef::Type::GroupHeader}, {"detail", BandDef::Type::Detail},
        {"groupFooter", BandDef::Type::GroupFooter}, {"summary", BandDef::Type::Summary},
        {"pageFooter", BandDef::Type::PageFooter}};
    for (const auto &[name, type] : names)
        if (t == QLatin1String(name))
            return type;
    return std::nullopt;
}

} // namespace

QString reportFontFamily(QString face)
{
    face = face.trimmed();
    if (face.size() >= 2 && face.startsWith(QLatin1Char('\'')) && face.endsWith(QLatin1Char('\'')))
        face = face.mid(1, face.size() - 2);
    if (face.compare(QLatin1String("Helvetica"), Qt::CaseInsensitive) == 0)
        face = QStringLiteral("Arial");
    else if (face.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0)
        face = QStringLiteral("Courier New");
    return gui::fontFamilyFor(face);
}

const BandDef *ReportDefinition::band(BandDef::Type type, const QString &group) const
{
    for (const BandDef &b : bands)
        if (b.type == type && (group.isEmpty() || b.group.compare(group, Qt::CaseInsensitive) == 0))
            return &b;
    return nullptr;
}

Result<ReportDefinition> parseDefinition(const QByteArray &text)
{
    if (text.trimmed().isEmpty())
        return reportError(kOperation, QStringLiteral("Definicija izveštaja je prazna"));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parseError);
    if (!doc.isObject())
        return reportError(kOperation, QStringLiteral("Definicija nije ispravna (znak %1): %2")
                                           .arg(parseError.offset + 1).arg(parseError.errorString()));
    const QJsonObject root = doc.object();
    ReportDefinition def;
    def.title = root.value(QLatin1String("title")).toString();
    const QJsonObject page = root.value(QLatin1String("page")).toObject();
    def.pageSize = QSizeF(page.value(QLatin1String("width")).toDouble(595),
                          page.value(QLatin1String("height")).toDouble(842));
    const QJsonArray m = page.value(QLatin1String("margins")).toArray();
    if (m.size() == 4)
        def.margins = QMarginsF(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble());
    def.embedFonts = root.value(QLatin1String("pdfFont")).toString() == QLatin1String("poEmbedded");
    def.font = readFont(root.value(QLatin1String("font")), FontSpec{reportFontFamily(QStringLiteral("Arial"))});

    const QJsonObject params = root.value(QLatin1String("params")).toObject();
    for (auto it = params.begin(); it != params.end(); ++it)
        def.params.emplace_back(it.key(), jsonValue(it.value()));
    for (const auto &v : root.value(QLatin1String("datasets")).toArray()) {
        const QJsonObject o = v.toObject();
        def.datasets.push_back({o.value(QLatin1String("name")).toString(), o.value(QLatin1String("sql")).toString()});
        if (def.datasets.back().name.isEmpty() || def.datasets.back().sql.isEmpty())
            return reportError(kOperation, QStringLiteral("Skup podataka bez imena ili upita"));
    }
    for (const auto &v : root.value(QLatin1String("groups")).toArray()) {
        const QJsonObject o = v.toObject();
        def.groups.push_back({o.value(QLatin1String("name")).toString(), o.value(QLatin1String("by")).toString()});
    }
    for (const auto &v : root.value(QLatin1String("totals")).toArray()) {
        const QJsonObject o = v.toObject();
        TotalDef t;
        t.name = o.value(QLatin1String("name")).toString();
        t.expr = o.value(QLatin1String("expr")).toString();
        t.reset = o.value(QLatin1String("reset")).toString(QStringLiteral("report"));
        t.count = o.value(QLatin1String("kind")).toString() == QLatin1String("count");
        def.totals.push_back(t);
    }
    for (const auto &v : root.value(QLatin1String("bands")).toArray()) {
        const QJsonObject o = v.toObject();
        BandDef band;
        const QString type = o.value(QLatin1String("type")).toString();
        const auto t = bandType(type);
        if (!t)
            return reportError(kOperation, QStringLiteral("Nepoznata vrsta trake \"%1\"").arg(type));
        band.type = *t;
        band.group = o.value(QLatin1String("group")).toString();
        band.height = o.value(QLatin1String("height")).toDouble(14);
        band.visible = o.value(QLatin1String("visible")).toString();
        for (const auto &iv : o.value(QLatin1String("items")).toArray()) {
            auto item = readItem(iv.toObject(), def.font);
            if (!item)
                return item.error();
            band.items.push_back(std::move(item).value());
        }
        def.bands.push_back(std::move(band));
    }
    const double usable = def.pageSize.height() - def.margins.top() - def.margins.bottom();
    for (const BandDef &b : def.bands)
        if (b.height <= 0 || b.height > usable)
            return reportError(kOperation, QStringLiteral("Visina trake mora biti između 0 i visine strane"));
    return def;
}

} // namespace zpv::report

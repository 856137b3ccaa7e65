#include "modules/klijenti/klijentisupport.h"

#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/talert.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "gui2/tdialogedit.h"
#include "platform/codeblock.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "platform/modalservice.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QPalette>

namespace zpv::klijenti {

Value sysMember(QStringView global, QStringView name)
{
    return member(globalVariable(global), name);
}

QString firmCode()
{
    return sysMember(u"SysKli", u"Sifra").toDisplayString().trimmed();
}

QWidget *desktopWidget()
{
    return widgetOf(sysMember(u"SysApp", u"DeskTop"));
}

QWidget *appWidget()
{
    return widgetOf(sysMember(u"SysApp", u"App"));
}

Value newQuery(const QStringList &lines, Params params)
{
    Value q = TQuery::newObject();
    TQuery *t = TQuery::from(q);
    for (const QString &line : lines)
        t->addLine(line);
    for (const auto &[name, value] : params)
        t->setParam(name, value);
    return q;
}

QString expand(const QStringList &lines, Params params)
{
    return TQuery::from(newQuery(lines, params))->result();
}

std::shared_ptr<TPgTable> newCursor(const Value &query, const QString &table)
{
    return TPgTable::create(nullptr, query, table);
}

std::shared_ptr<TResult> runQuery(const QString &sql)
{
    const auto pg = defaultConnection();
    if (!pg)
        return nullptr;
    auto r = pg->query(sql);
    if (!r) {
        TPostGre::showError(r.error().message);
        return nullptr;
    }
    return *r;
}

QList<Value> rowPairs(const QString &sql)
{
    QList<Value> out;
    const auto r = runQuery(sql);
    if (!r)
        return out;
    const QStringList names = r->fieldNames();
    for (int row = 0; row < r->rows(); ++row) {
        ValueList pairs;
        for (int c = 0; c < names.size(); ++c)
            pairs.push_back(Value::list(Value(names.at(c)), r->cell(row, c)));
        out << Value::array(std::move(pairs));
    }
    return out;
}

Value pairsToRecord(const Value &pairs)
{
    Value rec = TType::newObject();
    TType::from(rec)->setData(pairs);
    return rec;
}

Value cursorRow(const TPgTable &cursor)
{
    const Value all = cursor.getData();
    ValueList pairs;
    for (int i = 0; i < all.size(); ++i)
        if (!sameName(all.at(i).at(0).text(), u"recid"))
            pairs.push_back(all.at(i));
    return Value::array(std::move(pairs));
}

Value firstRow(const QString &sql)
{
    const QList<Value> rows = rowPairs(sql);
    return rows.isEmpty() ? TType::newObject() : pairsToRecord(rows.first());
}

QString text(const Value &record, QStringView name)
{
    const Value v = member(record, name);
    return v.isNil() ? QString() : v.toDisplayString();
}

ListBar::ListBar(QWidget *parent, const QString &caption, QPoint lowerLeft, QSize size,
                 const char *font)
    : QLabel(QStringLiteral(" ") + caption, parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, gui::platformColor(8));
    p.setColor(QPalette::WindowText, gui::platformColor(0));
    setPalette(p);
    setFont(gui::platformFont(QString::fromLatin1(font)));
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    gui::placeChild(this, lowerLeft, size);
}

TDsBrowse *newGrid(QWidget *parent, const std::shared_ptr<TPgTable> &cursor, const GridSpec &spec,
                   QPoint lowerLeft, QSize size)
{
    auto *grid = new TDsBrowse(parent);
    gui::placeChild(grid, lowerLeft, size);
    grid->dataSet = Value(ObjectPtr(cursor));
    grid->fntSize = 10;
    grid->footter = false;
    grid->sizeCols = false;
    grid->colorSchema = spec.scheme;
    grid->colNames = spec.columns;
    grid->colPictures = Value::array(spec.widths);
    grid->setFocusPolicy(Qt::StrongFocus);
    return grid;
}

Value block(std::function<void(std::span<const Value>)> fn)
{
    return makeBlock([fn = std::move(fn)](std::span<const Value> a) {
        fn(a);
        return Value();
    });
}

gui::TIcon *newIcon(QWidget *parent, int picture, QPoint lowerLeft, std::function<void()> action)
{
    auto *icon = new gui::TIcon(parent, lowerLeft, {24, 24}, picture);
    icon->activate = block([action = std::move(action)](std::span<const Value>) { action(); });
    icon->create();
    return icon;
}

bool confirm(QWidget *owner, const QString &text)
{
    return gui::alertBox(owner, QStringLiteral("Pažnja"), text,
                         {QStringLiteral("Ne"), QStringLiteral("Da")}, 12)
        == 2;
}

void warn(const QString &text)
{
    showMessage(QStringLiteral("Pažnja"), text);
}

void callDeliverable(QWidget *owner, const QString &library, const QString &function,
                     const ValueList &args)
{
    const Result<Value> r = callByName(library, function, args);
    if (!r)
        gui::myMsgBox(owner, gui::msg::Error, r.error().message);
}

QString fitted(const QString &text, int length)
{
    return text.left(length).leftJustified(length, u' ');
}

bool modeAccepted(const QString &mode, const QString &key)
{
    return mode == u"I" || (mode == u"U" && !key.isEmpty());
}

RecordForm::RecordForm(const Value &parent, const Value &owner, const QString &titlePrefix,
                       bool insert)
{
    QWidget *ownerWidget = widgetOf(owner);
    QWidget *parentWidget = parent.isNil() ? desktopWidget() : widgetOf(parent);
    m_centreOn = ownerWidget ? ownerWidget : parentWidget;
    m_dlg = std::make_unique<modina2::TDialogEdit>(ownerWidget ? ownerWidget : parentWidget);
    m_dlg->setTitle(titlePrefix + (insert ? QStringLiteral("Unos") : QStringLiteral("Ispravka")));
    m_dlg->setAutoFillBackground(true);
    QPalette p = m_dlg->palette();
    p.setColor(QPalette::Window, insert ? QColor(190, 255, 190) : QColor(190, 190, 255));
    m_dlg->setPalette(p);
}

RecordForm::~RecordForm() = default;

void RecordForm::add(const QString &name, const Value &initial, const Value &source,
                     const QString &caption, const Value &picture, const Value &focusOut,
                     const Value &focusIn)
{
    const Value args[] = {Value(name), initial, source,
                          caption.isEmpty() ? Value() : Value(caption), Value(), Value(),
                          picture, Value(), focusIn, focusOut};
    m_dlg->addCtrl(args);
}

void RecordForm::create()
{
    if (m_created)
        return;
    m_created = true;
    m_dlg->create();
    centerOn(m_dlg.get(), m_centreOn);
}

bool RecordForm::run(const Value &focus)
{
    create();
    return m_dlg->showModal(focus);
}

Value RecordForm::value(const QString &name) const
{
    return member(m_dlg->getData(), name);
}

Value RecordForm::choice(const QString &name) const
{
    const Value v = value(name);
    const Value code = member(v, name.startsWith(u"arr", Qt::CaseInsensitive) ? u"Id" : u"Sifra");
    return code;
}

} // namespace zpv::klijenti

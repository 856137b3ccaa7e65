#include "modules/tavio/tpaneledit.h"

#include "db/tpgtable.h"
#include "gui/elementdyn.h"
#include "gui/frames.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "modules/sifarnik/formkit.h"
#include "modules/tavio/taviosql.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "gui/button.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace zpv::tavio {

namespace {

QWidget *panel(QWidget *parent, const char *name, QPoint at, QSize size, int colour)
{
    auto *w = gui::named(new QWidget(parent), name);
    gui::setBackground(w, colour);
    gui::placeChild(w, at, size);
    return w;
}

} // namespace

// ---- position button ----

PositionButton::PositionButton(QWidget *panel, QPoint lowerLeft, const QString &font) : QPushButton(panel)
{
    setFont(gui::platformFont(font));
    // A plain push button's face, not the coloured panel's it stands on.
    QPalette face = QApplication::palette(this);
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
        face.setColor(role, face.color(role));
    setPalette(face);
    gui::placeChild(this, lowerLeft, {84, 32});
    activate = makeBlock([](std::span<const Value>) { return Value(); });
    connect(this, &QPushButton::clicked, this, [this] {
        const Value self = objectValue(this);
        const Value args[] = {Value(), Value(), self};
        evalValue(activate, args);
    });
}

namespace {

const DynTable<QWidget> &positionTable()
{
    static const DynTable<QWidget> table(
        &gui::controlTable(),
        {{"Caption", [](const QWidget &w) { return Value(static_cast<const QPushButton &>(w).text()); },
          [](QWidget &w, const Value &v) { static_cast<QPushButton &>(w).setText(v.text()); }},
         {"Cargo", [](const QWidget &w) { return static_cast<const PositionButton &>(w).cargo; },
          [](QWidget &w, const Value &v) { static_cast<PositionButton &>(w).cargo = v; }},
         {"Activate", [](const QWidget &w) { return static_cast<const PositionButton &>(w).activate; },
          [](QWidget &w, const Value &v) { static_cast<PositionButton &>(w).activate = v; }}},
        {{"SetCaption", [](QWidget &w, std::span<const Value> a) {
              static_cast<QPushButton &>(w).setText(arg(a, 0).text());
              return Value();
          }},
         {"Configure", [](QWidget &, std::span<const Value>) { return Value(); }}});
    return table;
}

} // namespace

bool PositionButton::getMember(QStringView name, Value &out) const
{
    return positionTable().get(*this, name, out);
}

bool PositionButton::setMember(QStringView name, const Value &value)
{
    return positionTable().set(*this, name, value);
}

bool PositionButton::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return positionTable().call(*this, name, args, result);
}

// ---- the window ----

TPanelEdit::TPanelEdit(QWidget *owner, QPoint lowerLeft, QSize outer) : gui::TDialog(owner, lowerLeft, outer)
{
    setClassName(u"TPanelEdit"_qs);
    setTitle(u"Editor panela"_qs);
    setMinMaxButtons(false, false);
    setFont(gui::platformFont(u"8.Arial"));
    gui::setBackground(this, -2);
    buildPanels();
    buildEditArea();
}

TPanelEdit::~TPanelEdit() = default;

void TPanelEdit::buildPanels()
{
    auto *group = gui::named(new gui::TBoxRaised(this, {4, 4}, {492, 376}), "GrpPanel");
    gui::setBackground(group, 8);
    struct Level
    {
        const char *panel, *prefix;
        int y, height, colour, rows;
    };
    const Level levels[] = {{"PanHdr", "BtnHdr", 332, 40, 3, 1},
                            {"PanGrp", "BtnGrp", 208, 120, 2, 3},
                            {"PanArt", "BtnArt", 4, 200, 12, 5}};
    for (const Level &l : levels) {
        QWidget *p = panel(group, l.panel, {4, l.y}, {484, l.height}, l.colour);
        for (int r = 1; r <= l.rows; ++r) {
            for (int c = 1; c <= 5; ++c) {
                auto *b = new PositionButton(p, {8 + 96 * (c - 1), 4 + 40 * (l.rows - r)}, m_font);
                gui::named(b, QString::fromLatin1(l.prefix) + QString::number(r) + QString::number(c));
            }
        }
    }
}

void TPanelEdit::buildEditArea()
{
    auto *area = gui::named(new gui::TBoxRaised(this, {504, 4}, {284, 376}), "GrpEdit");
    struct Row
    {
        const char *label, *caption, *field;
        int y, width;
    };
    const Row rows[] = {{"LblPanel", "Panel", "InfPanel", 344, 176},
                        {"LblLokacija", "Lokacija", "InfLokacija", 312, 176},
                        {"LblNaziv", "Naziv", "EdtNaziv", 280, 176},
                        {"LblPretraga", "Pretraga", "EdtPretraga", 248, 140}};
    for (const Row &r : rows) {
        auto *label = gui::named(new QLabel(QString::fromLatin1(r.caption), area), r.label);
        label->setFont(gui::platformFont(u"10.MS Sans Serif"));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gui::placeChild(label, {12, r.y}, {80, 20});
        auto *edit = gui::named(new QLineEdit(area), r.field);
        gui::setBackground(edit, -47);
        gui::placeChild(edit, {96, r.y}, {r.width, 20});
    }
    field("InfPanel")->setReadOnly(true);
    field("InfLokacija")->setReadOnly(true);
    QLineEdit *naziv = field("EdtNaziv");
    naziv->setMaxLength(40);
    connect(naziv, &QLineEdit::returnPressed, this, [this] { primeniClick(); });
    connect(field("EdtPretraga"), &QLineEdit::returnPressed, this, [this] { pretraga(); });
    gui::named(sifarnik::newIcon(area, 653, {248, 248}, [this] { pretraga(); }), "IcoPretraga");

    m_qry = sifarnik::newQuery(sql::articleSearch, {{u"Buffer"_qs, Value(u"*"_qs)}});
    m_ds = sifarnik::newCursor(m_qry);

    struct Button
    {
        const char *name, *caption, *font;
        int x;
        void (TPanelEdit::*action)();
    };
    const Button buttons[] = {{"BtnPrimeni", "Primeni", "10.MS Sans Serif Bold", 8, &TPanelEdit::primeniClick},
                              {"BtnOslobodi", "Oslobodi", "10.MS Sans Serif", 100, &TPanelEdit::oslobodiClick},
                              {"BtnOdustani", "Odusatni", "10.MS Sans Serif", 192, &TPanelEdit::odustaniClick}};
    for (const Button &b : buttons) {
        gui::newButton(area, QString::fromLatin1(b.caption), {b.x, 12}, {80, 24},
                       QString::fromLatin1(b.font), b.name,
                       [this, action = b.action] { (this->*action)(); });
    }
}

QLineEdit *TPanelEdit::field(const char *name) const
{
    return qobject_cast<QLineEdit *>(gui::memberChild(this, QString::fromLatin1(name)));
}

PositionButton *TPanelEdit::position(const QString &prefix, const QString &code) const
{
    return qobject_cast<PositionButton *>(gui::memberChild(this, QString(prefix + code)));
}

void TPanelEdit::create()
{
    if (m_created)
        return;
    m_created = true;
    // The article list's query runs now, with its starting search value.
    auto *area = static_cast<QWidget *>(gui::memberChild(this, u"GrpEdit"));
    m_brw = gui::named(sifarnik::newGrid(area, m_ds, {QString(), {u"sifra"_qs, u"naziv"_qs}, {6, 30}},
                                         {8, 48}, {264, 188}),
                       "Brw");
    m_brw->itemSelected = sifarnik::block([this](std::span<const Value>) {
        odaberi();
        primeniClick();
    });
    m_brw->create();
    m_brw->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The buttons come after the list in the Tab order.
    for (const char *name : {"BtnPrimeni", "BtnOslobodi", "BtnOdustani"})
        setTabOrder(m_brw, static_cast<QWidget *>(gui::memberChild(this, QString::fromLatin1(name))));
    onFormLoad();
}

void TPanelEdit::onFormLoad()
{
    struct Level
    {
        const char16_t *prefix;
        int rows;
        void (TPanelEdit::*click)(PositionButton *, const Value &);
    };
    const Level levels[] = {{u"BtnHdr", 1, &TPanelEdit::hdrClick},
                            {u"BtnGrp", 3, &TPanelEdit::grpClick},
                            {u"BtnArt", 5, &TPanelEdit::artClick}};
    for (const Level &l : levels) {
        const QString prefix = QString::fromUtf16(l.prefix);
        const bool articles = l.rows == 5;
        // One action per level: the platform hands it the pressed button.
        const Value action = makeBlock([this, click = l.click](std::span<const Value> a) {
            if (auto *b = qobject_cast<PositionButton *>(widgetOf(arg(a, 2))))
                (this->*click)(b, b->cargo);
            return Value();
        });
        for (int r = 1; r <= l.rows; ++r) {
            for (int c = 1; c <= 5; ++c) {
                const QString code = QString::number(r) + QString::number(c);
                PositionButton *b = position(prefix, code);
                b->setText(QString());
                b->cargo = articles ? Value::list(code, false, QString(), QString())
                                    : Value::list(code, false, QString());
                b->activate = action;
                if (b->findChild<QLabel *>())
                    continue; // a second start-up keeps the labels it made
                auto *label = new QLabel(code, b);
                label->setAttribute(Qt::WA_TransparentForMouseEvents);
                label->setFont(gui::platformFont(u"8.MS Sans Serif"));
                gui::setBackground(label, -255);
                gui::setForeground(label, 8);
                gui::placeChild(label, {2, 2}, {16, 12});
                label->show();
            }
        }
    }
    setSearchEnabled(false);
    hdrLoad();
}

void TPanelEdit::setSearchEnabled(bool on)
{
    field("EdtPretraga")->setEnabled(on);
    static_cast<QWidget *>(gui::memberChild(this, u"IcoPretraga"))->setEnabled(on);
    m_brw->setEnabled(on);
}

const DynTable<TPanelEdit> &TPanelEdit::names()
{
    static const DynTable<TPanelEdit> table(
        {{"Font", [](const TPanelEdit &w) { return Value(w.m_font); }, nullptr},
         {"cHdr", [](const TPanelEdit &w) { return Value(w.m_cHdr); }, nullptr},
         {"cGrp", [](const TPanelEdit &w) { return Value(w.m_cGrp); }, nullptr},
         {"cArt", [](const TPanelEdit &w) { return Value(w.m_cArt); }, nullptr},
         {"Qry", [](const TPanelEdit &w) { return w.m_qry; }, nullptr},
         {"Ds", [](const TPanelEdit &w) { return Value(ObjectPtr(w.m_ds)); }, nullptr}},
        {{"Create", gui::createCall<TPanelEdit>},
         {"OnFormLoad", dynCall<&TPanelEdit::onFormLoad>},
         {"HdrLoad", dynCall<&TPanelEdit::hdrLoad>},
         {"GrpLoad", dynCall<&TPanelEdit::grpLoad>},
         {"ArtLoad", dynCall<&TPanelEdit::artLoad>},
         {"HdrClick", [](TPanelEdit &w, std::span<const Value> a) {
              w.hdrClick(qobject_cast<PositionButton *>(widgetOf(arg(a, 0))), arg(a, 1));
              return Value();
          }},
         {"GrpClick", [](TPanelEdit &w, std::span<const Value> a) {
              w.grpClick(qobject_cast<PositionButton *>(widgetOf(arg(a, 0))), arg(a, 1));
              return Value();
          }},
         {"ArtClick", [](TPanelEdit &w, std::span<const Value> a) {
              w.artClick(qobject_cast<PositionButton *>(widgetOf(arg(a, 0))), arg(a, 1));
              return Value();
          }},
         {"PrimeniClick", dynCall<&TPanelEdit::primeniClick>},
         {"OslobodiClick", dynCall<&TPanelEdit::oslobodiClick>},
         {"OdustaniClick", dynCall<&TPanelEdit::odustaniClick>},
         {"Pretraga", dynCall<&TPanelEdit::pretraga>},
         {"Odaberi", dynCall<&TPanelEdit::odaberi>}});
    return table;
}

bool TPanelEdit::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TPanelEdit::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::tavio

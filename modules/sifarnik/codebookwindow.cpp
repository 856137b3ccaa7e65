#include "modules/sifarnik/codebookwindow.h"

#include "gui/message.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/browserservices.h"
#include "gui/elementdyn.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/talert.h"
#include "gui/tdsbrowse.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"

#include <QLabel>
#include <QMenu>

namespace zpv::sifarnik {

std::function<Value(CodebookWindow &, const QString &, const Value &)>
editThrough(RecordEditFunction edit)
{
    return [edit](CodebookWindow &w, const QString &mode, const Value &key) {
        return edit(desktop(), &w, Value(mode), key);
    };
}

CodebookWindow::CodebookWindow(CodebookSpec spec, QWidget *owner)
    : gui::TDialog(owner, spec.position, spec.compact ? QSize(428, 300) : QSize(640, 480))
    , m_spec(std::move(spec))
    , m_firm(currentFirm())
{
    // The compact frame runs modally and belongs to whoever made it.
    if (!m_spec.compact)
        setAttribute(Qt::WA_DeleteOnClose);
    setClassName(m_spec.className);
    setTitle(m_spec.title);
    if (!m_spec.compact)
        setMinMaxButtons(true, false);
    setFont(gui::platformFont(u"8.Arial"));

    m_qry = TQuery::newObject();
    TQuery &q = query();
    for (const QString &line : m_spec.queryLines)
        q.addLine(line);
    if (m_spec.compact) {
        // The list holds every row: no search.
    } else if (m_spec.searchCondition.isEmpty()) {
        q.setParam(u"Buffer", QStringLiteral("*"));
    } else {
        q.setParam(u"Filter", QStringLiteral("false"));
    }
    if (m_spec.firmBound)
        q.setParam(u"Klijent", m_firm);
    for (const auto &[name, value] : m_spec.queryParams)
        q.setParam(name, value);
    m_ds = TPgTable::create(nullptr, m_qry, m_spec.table);
    if (m_spec.compact)
        m_ds->load();

    if (m_spec.compact) {
        m_brw = gui::named(newGrid(this, m_ds,
                                   {QStringLiteral("GRAY"), m_spec.colNames, m_spec.colPictures},
                                   QPoint(4, 4), QSize(372, 256)),
                           "Brw");
        m_brw->itemSelected = makeBlock([this](std::span<const Value>) {
            upd();
            return Value();
        });
        gui::named(newIcon(this, 701, {384, 228}, [this] { add(); }, {32, 32}), "IcoAdd");
        gui::named(newIcon(this, 702, {384, 184}, [this] { upd(); }, {32, 32}), "IcoUpd");
        gui::named(newIcon(this, 703, {384, 140}, [this] { del(); }, {32, 32}), "IcoDel");
        gui::named(newIcon(this, 652, {384, 4}, [] {}, {32, 32}), "IcoPrn");
    } else {
        auto *lbl = gui::named(new QLabel(QStringLiteral("Pretraga"), this), "LblPretraga");
        gui::placeChild(lbl, QPoint(8, 420), QSize(52, 20));
        m_edtPretraga =
            gui::named(new gui::TEditString(this, QPoint(64, 420), QSize(204, 20)), "EdtPretraga");
        m_edtPretraga->valid =
            makeBlock([this](std::span<const Value>) { return Value(search()); });
        m_edtPretraga->create();
        gui::named(newIcon(this, 653, QPoint(276, 420), [this] { search(); }), "IcoSearch");
        gui::named(newIcon(this, 701, QPoint(340, 420), [this] { add(); }), "IcoAdd");
        gui::named(newIcon(this, 702, QPoint(380, 420), [this] { upd(); }), "IcoUpd");
        gui::named(newIcon(this, 703, QPoint(420, 420), [this] { del(); }), "IcoDel");
        if (m_spec.actionMenu) {
            m_mnuAct = gui::named(new QMenu(QStringLiteral("Akcije"), this), "MnuAct");
            for (const CodebookAction &a : m_spec.actions) {
                if (a.caption.isEmpty()) {
                    m_mnuAct->addSeparator();
                    continue;
                }
                const QString code = a.code;
                connect(m_mnuAct->addAction(a.caption), &QAction::triggered, this,
                        [this, code] { setAkcija(code); });
            }
            gui::named(newMenuIcon(this, 651, QPoint(600, 420), m_mnuAct), "IcoConfig");
        }
        gui::named(new gui::TBoxRaised(this, QPoint(8, 408), QSize(616, 4)), "StatLine");

        m_brw = gui::named(new TDsBrowse(this), "Brw");
        gui::placeChild(m_brw, QPoint(8, 8), QSize(616, 392));
        m_brw->dataSet = Value(ObjectPtr(m_ds));
        m_brw->fntSize = 10;
        m_brw->footter = false;
        m_brw->sizeCols = m_spec.sizeCols;
        m_brw->colNames = m_spec.colNames;
        m_brw->colPictures = Value::array(m_spec.colPictures);
        m_brw->keyBoard = block([this](std::span<const Value> a) { keyBrw(keyOf(a)); });
    }
    m_brw->create();

    addMember(QStringLiteral("Qry"), m_qry);
    addMember(QStringLiteral("Ds"), Value(ObjectPtr(m_ds)));
    if (m_spec.inputParam) {
        m_inpParam = TType::newObject();
        addMember(QStringLiteral("InpParam"), m_inpParam);
    }
}

void CodebookWindow::formLoad()
{
    if (m_spec.onFormLoad)
        m_spec.onFormLoad(*this);
}

CodebookWindow::~CodebookWindow() = default;

TQuery &CodebookWindow::query() const
{
    return *TQuery::from(m_qry);
}

Value CodebookWindow::currentKey() const
{
    return m_ds->get(Value(m_spec.keyColumn));
}

bool CodebookWindow::search()
{
    const QString text = m_edtPretraga->getData().text().trimmed();
    TQuery &q = query();
    if (m_spec.searchCondition.isEmpty()) {
        q.setParam(u"Buffer", text);
    } else {
        q.setParam(u"Search", text);
        // The condition's own placeholders take the list's parameters. In parentheses, since
        // "#OID" adds an "and" after it.
        q.setParam(u"Filter", text.isEmpty()
                                  ? Value(QStringLiteral("true"))
                                  : q.fragment(QString(u'(' + m_spec.searchCondition + u')')));
    }
    m_ds->refresh();
    return true;
}

void CodebookWindow::add()
{
    const Value record = m_spec.edit(*this, QStringLiteral("I"), Value());
    if (record.isNil())
        return;
    if (m_spec.firmBound)
        TType::from(record)->set(u"Klijent", m_firm);
    const bool appended = m_ds->append(record);
    if (!appended && !m_spec.failInsert.isEmpty())
        gui::warning(m_spec.failInsert, QStringLiteral("Paznja"), this);
    if (m_spec.afterAppend)
        m_spec.afterAppend(*this, record);
}

void CodebookWindow::upd()
{
    if (m_ds->rowCount() == 0)
        return;
    const Value record = m_spec.edit(*this, QStringLiteral("U"), currentKey());
    if (record.isNil())
        return;
    if (!m_ds->update(record) && !m_spec.failUpdate.isEmpty())
        gui::warning(m_spec.failUpdate, QStringLiteral("Paznja"), this);
}

void CodebookWindow::del()
{
    if (m_ds->rowCount() == 0)
        return;
    const Value key = currentKey();
    const QString code = key.isNumber() ? QString::number(key.number()) : key.text();
    const QString text = m_spec.deletePrefix + code + u"] " +
                         m_ds->get(Value(QStringLiteral("naziv"))).text().trimmed() + u" ?";
    const bool yes = m_spec.askDelete ? m_spec.askDelete(this, text)
                                      : gui::ask(text, QStringLiteral("Paznja"), this);
    if (yes && (!m_spec.mayDelete || m_spec.mayDelete(*this, key)))
        m_ds->remove();
}

void CodebookWindow::keyBrw(int key)
{
    editKey(key, [this] { add(); }, [this] { upd(); }, [this] { del(); });
}

void CodebookWindow::setAkcija(const QString &code)
{
    if (m_spec.onAction)
        m_spec.onAction(*this, code);
}

bool CodebookWindow::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    static const DynTable<CodebookWindow> methods(
        {}, {{"Create",
              [](CodebookWindow &w, std::span<const Value> a) {
                  gui::applyWindowArgs(&w, a);
                  w.formLoad();
                  return windowValue(&w);
              }},
             // The action menu is filled as the window is made.
             {"OnFormLoad",
              [](CodebookWindow &w, std::span<const Value>) {
                  w.formLoad();
                  return Value();
              }},
             {"Search", dynCall<&CodebookWindow::search>},
             {"KeyBrw", dynCall<&CodebookWindow::keyBrw>},
             {"SetAkcija", dynCall<&CodebookWindow::setAkcija>}});
    // Add, Upd and Del under the codebook's own names ("GrpAdd"); Prn prints nothing yet.
    const QString prefix = m_spec.methodPrefix;
    if (name.startsWith(prefix, Qt::CaseInsensitive)) {
        const QStringView verb = name.mid(prefix.size());
        const std::function<void()> calls[] = {[this] { add(); }, [this] { upd(); },
                                               [this] { del(); }, [] {}};
        const char16_t *verbs[] = {u"Add", u"Upd", u"Del", u"Prn"};
        for (int i = 0; i < (m_spec.compact ? 4 : 3); ++i)
            if (verb.compare(QStringView(verbs[i]), Qt::CaseInsensitive) == 0) {
                calls[i]();
                result = Value();
                return true;
            }
    }
    return methods.call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::sifarnik

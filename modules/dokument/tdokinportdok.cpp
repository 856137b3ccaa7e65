// The import of lines from other documents: the candidate list of the import action, its
// marks and column sums, the action's parameters asked again, and the stored statement run
// once for the marked documents inside one transaction.
#include "modules/sifarnik/formkit.h"
#include "modules/dokument/tdokinportdok.h"

#include "db/shownquery.h"
#include "modules/dokument/dokservices.h"

#include "db/pgquery.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/transaction.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/membername.h"
#include "gui/talert.h"
#include "gui/gridview.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "platform/codeblock.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "platform/sqltext.h"
#include "gui/message.h"

namespace zpv::dokument {

namespace {

const QStringList kAction = {
    QStringLiteral("select *"),
    QStringLiteral("from qakcije"),
    QStringLiteral("where vd=$1 and tip='I' and izvor=$2;"),
};

const QString kPrefixes[] = {QStringLiteral("HDR."), QStringLiteral("DLG."),
                             QStringLiteral("VD."), QStringLiteral("MB.")};

const QString kSel = QStringLiteral("sel");

// The first of the stored templates that puts a typed or a row value into its statement as
// text ("@DLG.x" outside a quoted literal): such values reach SQL only as literals ($).
QString rawValue(std::initializer_list<QString> templates)
{
    const QStringList prefixes(std::begin(kPrefixes), std::end(kPrefixes));
    for (const QString &text : templates) {
        if (const QStringList raw = sql::rawPlaceholders(text, prefixes); !raw.isEmpty())
            return raw.first();
    }
    return {};
}

// A list control's value is its chosen row: the statement gets the row's first value.
Value paramValue(const Value &v)
{
    if (const TType *rec = TType::from(v))
        return rec->count() > 0 ? rec->valueAt(0) : Value();
    return v;
}

} // namespace

TDokInportDok::TDokInportDok(QWidget *owner, QPoint lowerLeft, QSize size)
    : gui::TDialog(owner, lowerLeft, size)
    , m_inpParam(TType::newObject())
    , m_outParam(TType::newObject())
    , m_tpos(TType::newObject())
    , m_qry(TQuery::newObject())
{
    setClassName(QStringLiteral("TDokInportDok"));
    setTitle(QStringLiteral("Uvoz stavki iz dokumenta"));
    setFont(gui::platformFont(u"8.Arial"));
    setMinMaxButtons(false, false);
    m_icoFilter = sifarnik::newIcon(
        this, 653, QPoint(756, 332), [this] { filter(); }, QSize(32, 32));
    gui::setMemberName(m_icoFilter, QStringLiteral("IcoFilter"));
    m_icoInport = sifarnik::newIcon(
        this, 657, QPoint(756, 180), [this] { inport(); }, QSize(32, 32));
    gui::setMemberName(m_icoInport, QStringLiteral("IcoInport"));
    addMember(QStringLiteral("InpParam"), m_inpParam);
    addMember(QStringLiteral("OutParam"), m_outParam);
    addMember(QStringLiteral("TPos"), m_tpos);
}

TDokInportDok::~TDokInportDok() = default;

TType &TDokInportDok::inpParam() const { return *TType::from(m_inpParam); }
TType &TDokInportDok::tpos() const { return *TType::from(m_tpos); }
TQuery &TDokInportDok::qry() const { return *TQuery::from(m_qry); }

void TDokInportDok::setPrefixed(const QString &prefix, const Value &record)
{
    const TType *rec = TType::from(record);
    if (!rec)
        return;
    for (int i = 0; i < rec->count(); ++i)
        qry().setParam(QString(prefix + rec->nameAt(i)),
                       prefix == kPrefixes[1] ? paramValue(rec->valueAt(i)) : rec->valueAt(i));
}

bool TDokInportDok::create()
{
    m_icoFilter->create();
    m_icoInport->create();
    TType &inp = inpParam();
    const Value tvd = inp.get(u"TVd");
    const Value vd = TType::from(tvd) ? TType::from(tvd)->get(u"Sifra") : Value();
    if (auto r = shownRows(kAction, {boundText(vd), boundText(inp.get(u"Izvor"))})) {
        if (r->exist())
            tpos().setData(r->getData());
        PGCLOSE(r);
    }
    // Without its row the action has no list and no statement: nothing to offer.
    if (tpos().count() == 0) {
        showFailure(QStringLiteral("Akcija uvoza \"%1\" nije pronađena za vrstu dokumenta %2.")
                        .arg(inp.get(u"Izvor").text().trimmed(), vd.text()));
        return false;
    }
    if (const QString raw = rawValue({tpos().get(u"Ds_Hdr_Query").text(), tpos().get(u"Query").text()});
        !raw.isEmpty()) {
        showFailure(QStringLiteral("Akcija uvoza \"%1\" umeće vrednost @%2 kao tekst naredbe; "
                                   "vrednosti se navode sa $.")
                        .arg(inp.get(u"Izvor").text().trimmed(), raw));
        return false;
    }
    qry().setQuery(tpos().get(u"Ds_Hdr_Query").text());
    qry().setParam(u"Izvor", inp.get(u"Izvor"));
    setPrefixed(kPrefixes[0], inp.get(u"THdr"));
    setPrefixed(kPrefixes[1], inp.get(u"TDlg"));
    setPrefixed(kPrefixes[2], tvd);
    setPrefixed(kPrefixes[3], inp.get(u"TMb"));
    m_ds = TPgTable::create(nullptr, m_qry, QString());

    const Value columns = brwTranslate(tpos().get(u"Ds_Hdr_Browse").text());
    m_brw = new TDsBrowse(this);
    gui::setMemberName(m_brw, QStringLiteral("Brw"));
    gui::placeChild(m_brw, QPoint(4, 4), QSize(744, 360));
    m_brw->fntSize = 10;
    m_brw->sizeCols = false;
    m_brw->colorSchema = QStringLiteral("GRAY");
    m_brw->dataSet = Value(ObjectPtr(m_ds));
    m_brw->view()->setTabAsKey(true);
    for (int i = 0; i < columns.at(0).size(); ++i)
        m_brw->colNames << columns.at(0).at(i).text();
    m_brw->colPictures = columns.at(1).isArray() ? columns.at(1) : Value::array();
    m_brw->itemSelected = makeBlock([this](std::span<const Value>) {
        toggleCurrent();
        return Value();
    });
    m_brw->keyBoard = makeBlock([this](std::span<const Value> a) {
        keyBrowse(a.empty() ? 0 : a[0].toInt());
        return Value();
    });
    m_brw->create();
    addMember(QStringLiteral("Brw"), objectValue(m_brw));
    showSums();
    return true;
}

// Sums of the numeric columns over all listed rows, once: a later Filter keeps them.
void TDokInportDok::showSums()
{
    if (!m_ds || m_ds->rowCount() == 0)
        return;
    TType sums;
    for (int r = 1; r <= m_ds->rowCount(); ++r) {
        m_ds->goTo(r);
        for (const QString &name : m_brw->colNames) {
            if (name.compare(u"oid", Qt::CaseInsensitive) == 0)
                continue;
            const Value v = m_ds->get(Value(name));
            if (!v.isNumber())
                continue;
            const Value had = sums.get(name);
            sums.set(name, Value(had.isNumber() ? had.number() + v.number() : v.number()));
        }
    }
    m_ds->goTop();
    for (int i = 0; i < sums.count(); ++i)
        m_brw->setCaption(QStringLiteral("F"), sums.nameAt(i), sums.valueAt(i));
}

void TDokInportDok::toggleCurrent()
{
    if (!m_ds || m_ds->rowCount() == 0)
        return;
    m_ds->set(kSel, Value(!m_ds->get(Value(kSel)).logical()));
    m_brw->refreshAll();
}

void TDokInportDok::keyBrowse(int key)
{
    if (!m_ds || m_ds->rowCount() == 0)
        return;
    const int at = m_ds->recNo();
    const auto all = [this](const std::function<bool(bool)> &next) {
        for (int r = 1; r <= m_ds->rowCount(); ++r) {
            m_ds->goTo(r);
            m_ds->set(kSel, Value(next(m_ds->get(Value(kSel)).logical())));
        }
    };
    switch (key) {
    case gui::key::Space:
        m_ds->set(kSel, Value(!m_ds->get(Value(kSel)).logical()));
        break;
    case 1: // Ctrl+A
        all([](bool) { return true; });
        break;
    case 4: // Ctrl+D
        all([](bool) { return false; });
        break;
    case gui::key::Tab:
        all([](bool on) { return !on; });
        break;
    default:
        break;
    }
    m_ds->goTo(at);
    m_brw->refreshAll();
}

void TDokInportDok::filter()
{
    TType &inp = inpParam();
    const TType *tvd = TType::from(inp.get(u"TVd"));
    const auto formRead = shownValue(
        nullptr, QStringLiteral("select forma from qakcije where vd=$1 and tip='I' and izvor=$2;"),
        {tvd ? tvd->get(u"Sifra").text() : QString(), inp.get(u"Izvor").text()});
    const Value form = formRead ? *formRead : Value();
    if (!paramDialog.isBlock()) {
        gui::warning(QStringLiteral("Operacija Filter nije dostupna u ovoj verziji programa."),
                     QStringLiteral("Pažnja"), this);
        return;
    }
    const Value args[] = {Value(form.text().trimmed()), objectValue(this), inp.get(u"TVd"),
                          inp.get(u"TMb"), inp.get(u"THdr")};
    const Value confirmed = evalValue(paramDialog, args);
    if (!TType::from(confirmed))
        return; // cancelled: the list and its parameters stay
    setPrefixed(kPrefixes[1], confirmed);
    m_ds->refresh();
    m_brw->refreshAll();
}

void TDokInportDok::inport()
{
    QStringList marked;
    if (m_ds) {
        const int at = m_ds->recNo();
        for (int r = 1; r <= m_ds->rowCount(); ++r) {
            m_ds->goTo(r);
            if (m_ds->get(Value(kSel)).logical())
                marked << sql::literal(Value(m_ds->get(Value(QStringLiteral("dokid"))).text()));
        }
        if (m_ds->rowCount() > 0)
            m_ds->goTo(at);
    }
    if (marked.isEmpty()) {
        setModalResult(Value(2));
        return;
    }
    TType &inp = inpParam();
    const TType *tvd = TType::from(inp.get(u"TVd"));
    const QString dst = tvd ? tvd->get(u"Tabela").text() : QString();
    const auto klasa = shownValue(nullptr, QStringLiteral("select klasa from vd where sifra=$1;"),
                                  {inp.get(u"Izvor").text().trimmed()});
    if (!klasa)
        return;
    const QString src = klasa->text().trimmed().toLower() + QStringLiteral("promet");
    // The table names go into the statement as they are: only line tables pass.
    for (const QString &table : {dst, src}) {
        if (!isLineTable(table)) {
            showFailure(QStringLiteral("Akcija neuspešno izvedena.\r\nNeispravan naziv tabele "
                                       "stavki: \"%1\".")
                            .arg(table));
            return;
        }
    }
    TQuery statement(tpos().get(u"Query").text());
    statement.setParam(u"DataSource", tpos().get(u"Ds_Source").text());
    statement.setParam(u"Dok_Lista", marked.join(u','));
    statement.setParam(u"Dst_Tabela", dst);
    statement.setParam(u"Src_Tabela", src);
    statement.setParam(u"Izvor", inp.get(u"Izvor"));
    const TType &params = qry().params();
    for (int i = 0; i < params.count(); ++i) {
        for (const QString &prefix : kPrefixes) {
            if (params.nameAt(i).startsWith(prefix, Qt::CaseInsensitive)) {
                statement.setParam(params.nameAt(i), params.valueAt(i));
                break;
            }
        }
    }
    // Every statement of the stored text is written, or none is.
    const Result<void> done = writeTogether([&](Transaction &tx) -> Result<void> {
        if (auto r = tx.exec(statement.result()); !r)
            return makeError(failureText(r.error()));
        return {};
    });
    if (done) {
        setModalResult(Value(1));
        return;
    }
    showFailure(QStringLiteral("Akcija neuspešno izvedena.\r\n") + done.error().message);
}

bool TDokInportDok::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Qry"))
        out = m_qry;
    else if (sameName(name, u"Ds"))
        out = m_ds ? Value(ObjectPtr(m_ds)) : Value();
    else
        return gui::TDialog::getMember(name, out);
    return true;
}

bool TDokInportDok::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    result = Value();
    if (sameName(name, u"Filter"))
        filter();
    else if (sameName(name, u"Inport"))
        inport();
    else if (sameName(name, u"KeyBrowse"))
        keyBrowse(args.empty() ? 0 : args[0].toInt());
    else if (sameName(name, u"OnFormLoad"))
        result = create();
    else
        return gui::TDialog::callMethod(name, args, result);
    return true;
}

} // namespace zpv::dokument

// The state moves of the ticked orders: entered to prepared, back to entered, prepared to
// finished; who moved them and when, and the paying account.
#include "modules/prenix/orders/texpvirman.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/transaction.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/tdslistbox.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "gui/button.h"

#include <QGroupBox>
#include <QPushButton>

namespace zpv::prenix {

using namespace sifarnik;

namespace {

// Each move names its source state as well: an order another workstation moved meanwhile is
// not moved again from a state it has left.
// $1 firm, $2 the ticked orders' keys; kUP, kPZ: $3 the paying account.
const QString kUP =
    QStringLiteral("update virmani set kli_tekuci=$3, stt='P', sttp_owner=log(), sttp_stamp=now() "
                   "where kid=$1 and oid = any($2::bigint[]) and stt='U'");
const QString kPU = QStringLiteral(
    "update virmani set kli_tekuci=null,stt='U', sttu_owner=log(), sttu_stamp=now(), "
    "sttp_owner=null, sttp_stamp=null "
    "where kid=$1 and oid = any($2::bigint[]) and stt='P'");
const QString kPZ =
    QStringLiteral("update virmani set kli_tekuci=$3,stt='Z', sttz_owner=log(), sttz_stamp=now() "
                   "where kid=$1 and oid = any($2::bigint[]) and stt='P'");

} // namespace

void TExpVirman::createStatusGroup()
{
    m_grpStatus = gui::named(new QGroupBox(u"Izmena statusa naloga"_qs, this), "GrpStatus");
    m_grpStatus->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
    gui::placeChild(m_grpStatus, {460, 172}, {328, 52});
    const std::tuple<const char16_t *, const char *, int, void (TExpVirman::*)()> buttons[] = {
        {u"U => P", "BtnUP", 8, &TExpVirman::sttUP},
        {u"P => U", "BtnPU", 116, &TExpVirman::sttPU},
        {u"P => Z", "BtnPZ", 224, &TExpVirman::sttPZ}};
    for (const auto &[caption, name, x, run] : buttons) {
        gui::newButton(m_grpStatus, QString::fromUtf16(caption), {x, 8}, {100, 24},
                       u"8.MS Sans Serif", name, [this, run = run] { (this->*run)(); });
    }
}

void TExpVirman::sttUP() { move(u"U"_qs, kUP, true); }
void TExpVirman::sttPU() { move(u"P"_qs, kPU, false); }
void TExpVirman::sttPZ() { move(u"P"_qs, kPZ, true); }

void TExpVirman::move(const QString &from, const QString &statement, bool account)
{
    if (m_ds->rowCount() == 0)
        return;
    const QString lista = tickedOids(from);
    if (lista.isEmpty())
        return;
    const Value own = m_lstTrKlijent->getData();
    if (account && (!own.isText() || own.text().isEmpty())) {
        gui::warning(u"Nevalidan tekuci racun Komitenta."_qs);
        return;
    }
    QStringList params = {currentFirm(), boundArray(lista.split(u','))};
    if (account)
        params << own.text();
    // All ticked orders move or none: one another workstation moved meanwhile stops the move.
    const qsizetype count = lista.count(u',') + 1;
    const Result<void> moved = writeTogether([&](Transaction &tx) -> Result<void> {
        const Result<ResultPtr> r = tx.exec(statement, params);
        if (!r)
            return r.error();
        if ((*r)->cmdTuples().toLongLong() != count)
            return makeError(
                u"Neki od odabranih naloga je u međuvremenu promenjen na drugom mestu."_qs);
        return {};
    });
    if (!moved) {
        showFailure(moved.error(), u"Status naloga nije promenjen."_qs);
        return;
    }
    reread();
}

} // namespace zpv::prenix

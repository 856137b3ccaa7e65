// The three levels of the panel: loading each level's stored positions and choosing a
// position, which makes it current and loads the level below.
#include "modules/tavio/tpaneledit.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/tresult.h"
#include "gui/membername.h"
#include "modules/sifarnik/formkit.h"
#include "modules/tavio/taviosql.h"

#include <QLineEdit>

namespace zpv::tavio {

namespace {

bool occupied(const PositionButton *b)
{
    return b && b->cargo.size() >= 2 && b->cargo.at(1).logical();
}

QString element(const Value &record, int i)
{
    return record.size() > i ? record.at(i).text() : QString();
}

} // namespace

void TPanelEdit::freeLevel(const QString &prefix, int rows)
{
    const bool articles = rows == 5;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= 5; ++c) {
            const QString code = QString::number(r) + QString::number(c);
            if (PositionButton *b = position(prefix, code)) {
                b->setText(QString());
                b->cargo = articles ? Value::list(code, false, QString(), QString())
                                    : Value::list(code, false, QString());
            }
        }
    }
}

void TPanelEdit::fillLevel(const QString &prefix, const QString &sql, const QStringList &params,
                           bool articles)
{
    const auto r = shownQuery(nullptr, sql, params);
    if (!r || !r.value())
        return;
    const TResult &rs = *r.value();
    for (int row = 1; row <= rs.rows(); ++row) {
        const QString id = rs.fieldGet(Value(u"id"_qs), row).text().trimmed();
        PositionButton *b = position(prefix, id);
        if (!b)
            continue; // a code that names no button of the level: the editor never writes one
        const QString naziv = rs.fieldGet(Value(u"naziv"_qs), row).text().trimmed();
        b->setText(naziv);
        b->cargo = articles ? Value::list(id, true, rs.fieldGet(Value(u"sifra"_qs), row).text(), naziv)
                            : Value::list(id, true, naziv);
    }
}

void TPanelEdit::hdrLoad()
{
    fillLevel(u"BtnHdr"_qs, sql::hdrLoad, {}, false);
}

void TPanelEdit::grpLoad()
{
    fillLevel(u"BtnGrp"_qs, sql::grpLoad, {m_cHdr}, false);
}

void TPanelEdit::artLoad()
{
    fillLevel(u"BtnArt"_qs, sql::artLoad, {m_cHdr, m_cGrp}, true);
}

void TPanelEdit::hdrClick(PositionButton *, const Value &record)
{
    m_cHdr = element(record, 0);
    m_cGrp.clear();
    m_cArt.clear();
    field("InfPanel")->setText(u"Kategorija"_qs);
    field("InfLokacija")->setText(u"KAT="_qs + m_cHdr);
    field("EdtNaziv")->setText(element(record, 2));
    field("EdtPretraga")->clear();
    setSearchEnabled(false);
    field("EdtNaziv")->setEnabled(true);
    freeLevel(u"BtnGrp"_qs, 3);
    freeLevel(u"BtnArt"_qs, 5);
    grpLoad();
    field("EdtNaziv")->setFocus();
}

void TPanelEdit::grpClick(PositionButton *, const Value &record)
{
    if (m_cHdr.isEmpty() || !occupied(position(u"BtnHdr"_qs, m_cHdr)))
        return;
    m_cGrp = element(record, 0);
    m_cArt.clear();
    field("InfPanel")->setText(u"Grupa"_qs);
    field("InfLokacija")->setText(u"KAT="_qs + m_cHdr + u" GRP="_qs + m_cGrp);
    field("EdtNaziv")->setText(element(record, 2));
    field("EdtPretraga")->clear();
    setSearchEnabled(false);
    field("EdtNaziv")->setEnabled(true);
    freeLevel(u"BtnArt"_qs, 5);
    artLoad();
    field("EdtNaziv")->setFocus();
}

void TPanelEdit::artClick(PositionButton *, const Value &record)
{
    if (m_cHdr.isEmpty() || m_cGrp.isEmpty() || !occupied(position(u"BtnGrp"_qs, m_cGrp)))
        return;
    m_cArt = element(record, 0);
    field("InfPanel")->setText(u"Artikal"_qs);
    field("InfLokacija")->setText(u"KAT="_qs + m_cHdr + u" GRP="_qs + m_cGrp + u" ART="_qs + m_cArt);
    field("EdtNaziv")->setText(element(record, 2) + u' ' + element(record, 3));
    field("EdtPretraga")->clear();
    setSearchEnabled(true);
    field("EdtNaziv")->setEnabled(false);
    sifarnik::setQueryParam(m_qry, u"Buffer", Value(element(record, 2)));
    m_ds->refresh();
    field("EdtPretraga")->setFocus();
}

} // namespace zpv::tavio

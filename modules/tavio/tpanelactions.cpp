// What acts on the current position of the panel: applying a name or an article, releasing
// the position, leaving, searching the articles and taking one into the name field.
#include "modules/tavio/tpaneledit.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/tdsbrowse.h"
#include "modules/sifarnik/formkit.h"
#include "modules/tavio/taviosql.h"
#include "platform/gui/posted.h"

#include <QLineEdit>

namespace zpv::tavio {

namespace {

// The current position as the level word and the selection name it.
struct Current
{
    const sql::LevelStatements *statements = nullptr;
    QString prefix, code;
    bool articles = false;
};

} // namespace

void TPanelEdit::primeniClick()
{
    const QString level = field("InfPanel")->text().trimmed();
    const QString name = field("EdtNaziv")->text().trimmed();
    Current at;
    QStringList key;
    QString stored = name;
    QString caption = name;
    Value record;
    if (level == u"Kategorija" && !m_cHdr.isEmpty()) {
        at = {&sql::groupLevel, u"BtnHdr"_qs, m_cHdr};
        key = {m_cHdr};
        record = Value::list(m_cHdr, true, name);
    } else if (level == u"Grupa" && !m_cHdr.isEmpty() && !m_cGrp.isEmpty()) {
        at = {&sql::categoryLevel, u"BtnGrp"_qs, m_cGrp};
        key = {m_cHdr, m_cGrp};
        record = Value::list(m_cGrp, true, name);
    } else if (level == u"Artikal" && !m_cHdr.isEmpty() && !m_cGrp.isEmpty() && !m_cArt.isEmpty()) {
        // The name field holds the article's code (six characters), a blank and its name.
        at = {&sql::articleLevel, u"BtnArt"_qs, m_cArt, true};
        key = {m_cHdr, m_cGrp, m_cArt};
        stored = name.left(6);
        caption = name.mid(7);
        record = Value::list(m_cArt, true, name.left(6), caption);
    } else {
        return;
    }
    const auto found = shownQuery(nullptr, at.statements->exists, key);
    const bool exists = found && found.value() && found.value()->rows() > 0
                        && found.value()->fieldGet(Value(u"ok"_qs), 1).logical();
    const auto written = shownQuery(nullptr, exists ? at.statements->update : at.statements->insert,
                                    key + QStringList{stored});
    if (!written)
        return;
    if (PositionButton *b = position(at.prefix, at.code)) {
        b->setText(caption);
        b->cargo = record;
    }
}

// The question names the position by its stored record, not by what the name field holds
// now: a name typed or an article taken but not applied is not what goes.
void TPanelEdit::oslobodiClick()
{
    const QString level = field("InfPanel")->text().trimmed();
    const auto stored = [this](const QString &prefix, const QString &code) -> PositionButton * {
        PositionButton *b = position(prefix, code);
        return b && b->cargo.size() >= 2 && b->cargo.at(1).logical() ? b : nullptr;
    };
    Current at;
    QStringList key;
    QString question;
    if (level == u"Kategorija" && !m_cHdr.isEmpty()) {
        if (PositionButton *b = stored(u"BtnHdr"_qs, m_cHdr)) {
            at = {&sql::groupLevel, u"BtnHdr"_qs, m_cHdr};
            key = {m_cHdr};
            question = u"Obrisati Kategoriju "_qs + m_cHdr + u' ' + b->cargo.at(2).text() + u" ?"_qs;
        }
    } else if (level == u"Grupa" && !m_cHdr.isEmpty() && !m_cGrp.isEmpty()) {
        if (PositionButton *b = stored(u"BtnGrp"_qs, m_cGrp)) {
            at = {&sql::categoryLevel, u"BtnGrp"_qs, m_cGrp};
            key = {m_cHdr, m_cGrp};
            question = u"Obrisati Grupu "_qs + m_cHdr + u':' + m_cGrp + u' ' + b->cargo.at(2).text() + u" ?"_qs;
        }
    } else if (level == u"Artikal" && !m_cHdr.isEmpty() && !m_cGrp.isEmpty() && !m_cArt.isEmpty()) {
        if (PositionButton *b = stored(u"BtnArt"_qs, m_cArt)) {
            at = {&sql::articleLevel, u"BtnArt"_qs, m_cArt, true};
            key = {m_cHdr, m_cGrp, m_cArt};
            question = u"Obrisati Artikal "_qs + m_cHdr + u':' + m_cGrp + u':' + m_cArt + u' '
                       + QString(b->cargo.at(2).text() + u' ' + b->cargo.at(3).text()).trimmed() + u" ?"_qs;
        }
    }
    if (!at.statements || !gui::ask(question, QStringLiteral("Paznja"), this))
        return;
    if (!shownQuery(nullptr, at.statements->remove, key))
        return;
    PositionButton *b = position(at.prefix, at.code);
    b->setText(QString());
    b->cargo = at.articles ? Value::list(at.code, false, QString(), QString()) : Value::list(at.code, false, QString());
    // The position is chosen again, freed, once this has returned.
    gui::postClick(b);
}

void TPanelEdit::odustaniClick()
{
    gui::postClose(this);
}

void TPanelEdit::pretraga()
{
    sifarnik::setQueryParam(m_qry, u"Buffer", Value(field("EdtPretraga")->text().trimmed()));
    m_ds->refresh();
    if (m_ds->rowCount() > 0)
        m_brw->view()->setFocus();
    else
        field("EdtPretraga")->setFocus();
}

void TPanelEdit::odaberi()
{
    if (m_ds->rowCount() == 0)
        return;
    field("EdtNaziv")->setText(m_ds->get(Value(u"sifra"_qs)).text() + u' '
                               + m_ds->get(Value(u"naziv"_qs)).text().trimmed());
}

} // namespace zpv::tavio

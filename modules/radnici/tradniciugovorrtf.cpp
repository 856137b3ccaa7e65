#include "modules/radnici/tradniciugovorrtf.h"

#include "db/shownquery.h"
#include "db/tresult.h"
#include "gui/arkon/codepage.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/talert.h"
#include "gui/ticon.h"
#include "modules/radnici/rtfedit.h"
#include "modules/radnici/rtftext.h"
#include "modules/radnici/ugovorisql.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/dyncall.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/modalservice.h"

#include <QPrintDialog>
#include <QPrinter>

namespace zpv::radnici {

using namespace sifarnik;

QString fillContractTemplate(const QString &rtfTemplate, const TResult &fields)
{
    const int codePage = rtfCodePage(rtfTemplate);
    TQuery q(rtfTemplate);
    q.setToSql(false);
    q.setTrimmed(true);
    for (int c = 0; c < fields.cols(); ++c) {
        Value v = fields.exist() ? fields.cell(0, c) : Value();
        if (v.isNil())
            v = Value(QString());
        // Trimmed before escaping: an escaped blank would no longer be trimmed.
        if (v.isCharacter())
            v = Value(rtfEscape(v.text().trimmed(), codePage));
        q.setParam(fields.fieldNames().at(c), v);
    }
    return q.result();
}

void openContractDocument(QWidget *owner, const QString &code, const QString &name, const QString &jmbg,
                          const QString &number)
{
    TRadniciUgovorRTF form(owner);
    TType *in = TType::from(form.inpParam());
    in->set(u"Sifra", Value(code));
    in->set(u"Naziv", Value(name));
    in->set(u"Jmbg", Value(jmbg));
    in->set(u"Ugovor", Value(number));
    centerOn(&form, owner);
    form.create();
    form.showModal();
}

TRadniciUgovorRTF::TRadniciUgovorRTF(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer), m_inpParam(TType::newObject())
{
    setClassName(u"TRadniciUgovorRTF"_qs);
    setTitle(u"Ugovor"_qs);
    setFont(gui::platformFont(u"8.Arial"));
    m_icoSav =
        gui::named(sifarnik::newIcon(this, 667, {4, 412}, [this] { save(); }, {32, 32}), "IcoSav");
    m_icoPrn = gui::named(sifarnik::newIcon(this, 652, {44, 412}, [this] { print(); }, {32, 32}),
                          "IcoPrn");
    m_rtf = gui::named(new RtfEdit(this), "RtfUgo");
    gui::placeChild(m_rtf, {4, 4}, {784, 404});
    m_rtf->setFocusPolicy(Qt::StrongFocus);
}

TRadniciUgovorRTF::~TRadniciUgovorRTF() = default;

void TRadniciUgovorRTF::create()
{
    if (m_created)
        return;
    m_created = true;
    m_icoSav->create();
    m_icoPrn->create();
    onFormLoad();
}

QString TRadniciUgovorRTF::titleLead() const
{
    return member(m_inpParam, u"Sifra").text() + u' ' + member(m_inpParam, u"Naziv").text().trimmed()
           + u' ' + member(m_inpParam, u"Jmbg").text().trimmed();
}

void TRadniciUgovorRTF::onFormLoad()
{
    m_rtf->setMember(u"Scrollbars", Value(3));
    m_rtf->setMember(u"UsePopupMenu", Value(true));
    m_rtf->setMember(u"Appearance", Value(1));
    m_rtf->setReadOnly(false);
    const Value contract = member(m_inpParam, u"Ugovor");
    const QStringList keys = {currentFirm(), boundText(contract)};
    const Result<ResultPtr> doc = shownQuery(nullptr, sql::contractDocument, keys);
    // A failed read has been shown; a contract whose model has no row has neither text.
    QString saved, klise;
    if (doc && doc.value()->exist()) {
        saved = doc.value()->cell(0, 1).text();
        klise = doc.value()->cell(0, 0).text();
    }
    m_saved = !saved.trimmed().isEmpty();
    setTitle(titleLead() + (m_saved ? u" - Ugovor"_qs : u" - Template"_qs));
    if (m_saved) {
        m_rtf->setTextRtf(saved);
        return;
    }
    const Result<ResultPtr> fields = shownQuery(nullptr, sql::contractFields.join(u"\r\n"), keys);
    m_rtf->setTextRtf(fields ? fillContractTemplate(klise, *fields.value()) : klise);
}

void TRadniciUgovorRTF::save()
{
    // A refusal shows the server's words only.
    if (!shownWrite(nullptr, sql::contractSave,
                    {m_rtf->textRtf(), currentFirm(), boundText(member(m_inpParam, u"Ugovor"))})) {
        gui::warning(u"Neuspelo snimanje ugovora"_qs, u"Greska"_qs);
        return;
    }
    m_saved = true;
    setTitle(titleLead() + u" - Ugovor"_qs);
    gui::inform(u"Ugovor uspesno snimljen"_qs, u"Obavestenje"_qs);
}

void TRadniciUgovorRTF::print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    ModalRequest request;
    request.kind = ModalRequest::Kind::PrintDialog;
    request.dialog = &dialog;
    if (modalService().run(request, [&dialog] { return dialog.exec(); }) == QDialog::Accepted)
        m_rtf->print(&printer);
}

const DynTable<TRadniciUgovorRTF> &TRadniciUgovorRTF::names()
{
    static const DynTable<TRadniciUgovorRTF> table(
        {{"InpParam", [](const TRadniciUgovorRTF &d) { return d.m_inpParam; }, nullptr}},
        {{"Create", gui::createCall<TRadniciUgovorRTF>},
         {"OnFormLoad", dynCall<&TRadniciUgovorRTF::onFormLoad>},
         {"Save", dynCall<&TRadniciUgovorRTF::save>},
         {"Print", dynCall<&TRadniciUgovorRTF::print>}});
    return table;
}

bool TRadniciUgovorRTF::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TRadniciUgovorRTF::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::radnici

#include "modules/radnici/traddosije.h"

#include "db/shownquery.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/browserservices.h"
#include "gui/controlsupport.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/tarlistbox.h"
#include "gui/tdate.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "gui/widgetpart.h"
#include "modules/radnici/radnicifoto.h"
#include "modules/radnici/radnicisql.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "gui/button.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zpv::radnici {

using namespace sifarnik;

PhotoArea::PhotoArea(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
}

void PhotoArea::setImage(const QImage &image)
{
    m_image = image;
    update();
}

QRect PhotoArea::target() const
{
    return QRect(QPoint(2, 4), QPoint(width() - 5, height() - 3));
}

void PhotoArea::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_image.isNull())
        return;
    QPainter p(this);
    // Stretched in each direction on its own, rows and columns dropped rather than blended.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(target(), m_image);
}

namespace {

constexpr int kStripColour = gui::makeRgbColor(212, 208, 200); // the button face

QLabel *strip(QWidget *parent, const QString &text, QPoint at, int width, const char *name)
{
    LabelLook look;
    look.font = "8.MS Sans Serif Bold";
    look.background = kStripColour;
    return gui::named(newLabel(parent, text, at, {width, 20}, look), name);
}

QWidget *panel(QWidget *parent, QPoint at, QSize size, const char *name)
{
    return gui::named(new gui::TBoxRecessed(parent, at, size), name);
}

QLabel *label(QWidget *parent, const QString &text, QPoint at, int width, const char *name)
{
    LabelLook look;
    look.font = "8.Ms Sans Serif";
    return gui::named(newLabel(parent, text, at, {width, 20}, look), name);
}

gui::TEditString *textField(QWidget *parent, QPoint at, int width, int length, const char *name)
{
    auto *f = gui::named(new gui::TEditString(parent, at, {width, 20}), name);
    f->setLength(length);
    f->create();
    return f;
}

TDsListBox *queryList(QWidget *parent, QPoint at, int width, const QStringList &query,
                      const char *name)
{
    auto *l = gui::named(new TDsListBox(parent), name);
    gui::placeChild(l, at, {width, 20});
    zpv::setMember(l->qry(), u"Query", Value(query.join(u"\r\n") + u"\r\n"));
    return l;
}

} // namespace

TRadDosije::TRadDosije(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer),
      m_inpParam(TType::newObject()),
      m_outParam(TType::newObject())
{
    setClassName(u"TRadDosije"_qs);
    setTitle(u"Dosije radnika"_qs);
    setFont(gui::platformFont(u"8.Arial"));
    build();
}

TRadDosije::~TRadDosije() = default;

void TRadDosije::build()
{
    const int h = height();
    // The left column from the top: the photo; from the bottom: status and archive.
    strip(this, u"Fotografija"_qs, {2, h - 24}, 164, "GrpFoto");
    m_imgFoto = gui::named(new PhotoArea(this), "ImgFoto");
    gui::placeChild(m_imgFoto, {2, h - 241}, {164, 217});
    gui::named(sifarnik::newIcon(this, 702, {2, h - 275}, [this] { fotoUpd(); }, {32, 32}),
               "IcoImgUpd");
    gui::named(sifarnik::newIcon(this, 703, {36, h - 275}, [this] { fotoDel(); }, {32, 32}),
               "IcoImgDel");
    strip(this, u"Arhiva dokumenata"_qs, {2, 184}, 160, "GrpArhiva");
    panel(this, {2, 68}, {160, 116}, "PanArhiva");
    strip(this, u"Status radnika"_qs, {2, 44}, 160, "GrpStatus");
    QWidget *status = panel(this, {2, 4}, {160, 40}, "PanStatus");

    // The right column: four groups of a caption strip over a panel, then the note.
    const int x = 172;
    int top = 4;
    const auto group = [&](const QString &caption, int panelHeight, const char *stripName,
                           const char *panelName) {
        strip(this, caption, {x, h - top - 20}, 456, stripName);
        QWidget *p = panel(this, {x, h - top - 20 - panelHeight}, {456, panelHeight}, panelName);
        top += 20 + panelHeight + 4;
        return p;
    };
    // A pair at the left: label at 8, field after it; at the right: the field ends 8 short of
    // the panel's edge, its label just before it.
    const auto left = [](int labelWidth) { return QPoint(8, 8 + labelWidth + 4); };
    const auto right = [](int labelWidth, int fieldWidth) {
        const int fx = 456 - 8 - fieldWidth;
        return QPoint(fx - 4 - labelWidth, fx);
    };

    QWidget *opste = group(u"Opšti podaci"_qs, 84, "GrpOpste", "PanOpste");
    QPoint l = left(60), r = right(60, 120);
    label(opste, u"Ime"_qs, {l.x(), 56}, 60, "LblIme");
    m_edtIme = textField(opste, {l.y(), 56}, 120, 20, "EdtIme");
    label(opste, u"Prezime"_qs, {l.x(), 32}, 60, "LblPrezime");
    m_edtPrezime = textField(opste, {l.y(), 32}, 120, 40, "EdtPrezime");
    label(opste, u"Pol"_qs, {l.x(), 8}, 60, "LblPol");
    m_lstPol = gui::named(new gui::TArListBox(opste), "LstPol");
    gui::placeChild(m_lstPol, {l.y(), 8}, {120, 20});
    m_lstPol->setDataArray(Value::array({Value::list(u"M-Muski"_qs, u"M"_qs),
                                         Value::list(u"Z-Zenski"_qs, u"Z"_qs)}));
    m_lstPol->setData(Value(u"M"_qs));
    label(opste, u"Jmbg"_qs, {r.x(), 56}, 60, "LblJmbg");
    m_edtJmbg = textField(opste, {r.y(), 56}, 120, 13, "EdtJmbg");
    m_edtJmbg->setPicture(u"@N"_qs);
    label(opste, u"Roditelj"_qs, {r.x(), 32}, 60, "LblRoditelj");
    m_edtRoditelj = textField(opste, {r.y(), 32}, 120, 20, "EdtRoditelj");
    r = right(60, 100);
    label(opste, u"Rođen"_qs, {r.x(), 8}, 60, "LblRodjen");
    m_edtRodjen = gui::named(new gui::TDate(opste, {r.y(), 8}, {100, 20}), "EdtRodjen");

    QWidget *ident = group(u"Lični identifikacioni podaci"_qs, 64, "GrpIdent", "PanIdent");
    l = left(60);
    r = right(84, 140);
    label(ident, u"Ident.Tip"_qs, {l.x(), 36}, 60, "LblIdentTip");
    m_lstIdentTip = queryList(ident, {l.y(), 36}, 120, sql::identKinds, "LstIdentTip");
    label(ident, u"Ident.Broj"_qs, {r.x(), 36}, 84, "LblIdentBroj");
    m_edtIdentBroj = textField(ident, {r.y(), 36}, 140, 20, "EdtIdentBroj");
    label(ident, u"L.K. Broj"_qs, {l.x(), 8}, 60, "LblDokBroj");
    m_edtDokBroj = textField(ident, {l.y(), 8}, 120, 10, "EdtDokBroj");
    r = right(84, 100);
    label(ident, u"L.K. Važi do"_qs, {r.x(), 8}, 84, "LblDokVazi");
    m_edtDokVazi = gui::named(new gui::TDate(ident, {r.y(), 8}, {100, 20}), "EdtDokVazi");

    QWidget *preb = group(u"Prebivalište / Kontakt"_qs, 64, "GrpPreb", "PanPreb");
    l = left(48);
    label(preb, u"Mesto"_qs, {l.x(), 36}, 48, "LblMesto");
    m_lstMesto = queryList(preb, {l.y(), 36}, 240, sql::places, "LstMesto");
    label(preb, u"Ulica"_qs, {l.x(), 8}, 48, "LblUlica");
    m_edtUlica = textField(preb, {l.y(), 8}, 168, 40, "EdtUlica");
    r = right(52, 88);
    label(preb, u"Telefon"_qs, {r.x(), 36}, 52, "LblTel");
    m_edtTel = textField(preb, {r.y(), 36}, 88, 20, "EdtTel");
    r = right(44, 168);
    label(preb, u"e-mail"_qs, {r.x(), 8}, 44, "LblMail");
    m_edtMail = textField(preb, {r.y(), 8}, 168, 50, "EdtMail");

    QWidget *nac = group(u"Nacionalni podaci"_qs, 64, "GrpNacia", "PanNacia");
    l = left(92);
    label(nac, u"Nacionalnost"_qs, {l.x(), 36}, 92, "LblNac");
    m_lstNac = queryList(nac, {l.y(), 36}, 168, sql::nationalities, "LstNac");
    label(nac, u"Veroispovest"_qs, {l.x(), 8}, 92, "LblVera");
    m_lstVera = queryList(nac, {l.y(), 8}, 168, sql::religions, "LstVera");
    r = right(52, 120);
    label(nac, u"Jezik"_qs, {r.x(), 36}, 52, "LblJezik");
    m_lstJezik = queryList(nac, {r.y(), 36}, 120, sql::languages, "LstJezik");
    label(nac, u"Praznik"_qs, {r.x(), 8}, 52, "LblPraznik");
    m_lstPraznik = queryList(nac, {r.y(), 8}, 120, sql::holidays, "LstPraznik");
    TQuery::from(m_lstPraznik->qry())->setParam(
        u"Godina", Value(sysMember(u"SysApp", u"Godina").text().toDouble()));

    m_chkStatus = gui::named(new QCheckBox(u"Aktivan"_qs, status), "ChkStatus");
    m_chkStatus->setFont(gui::platformFont(u"8.MS Sans Serif"));
    gui::placeChild(m_chkStatus, {8, 10}, {144, 20});
    m_chkStatus->setChecked(true);

    strip(this, u"Napomena"_qs, {x, 96}, 380, "GrpNapomena");
    m_edtNapomena = gui::named(new QPlainTextEdit(this), "EdtNapomena");
    gui::placeChild(m_edtNapomena, {x, 4}, {380, 92});
    m_edtNapomena->setTabChangesFocus(true);
    gui::named(sifarnik::newIcon(this, 652, {x + 380 + 4 + 16, 4 + 60 + 12}, [] {}, {32, 32}),
               "IcoPrint");
    m_btnOk = gui::newButton(this, u"OK"_qs, {x + 380 + 4, 4}, {64, 60}, u"8.MS Sans Serif Bold",
                             "BtnOk", [this] { onOk(); });
}

void TRadDosije::create()
{
    if (m_created)
        return;
    m_created = true;
    onFormLoad();
}

void TRadDosije::onFormLoad()
{
    const TType *in = TType::from(m_inpParam);
    if (in->get(u"Mode").text() == u"I") {
        m_lstPol->setData(Value(u"M"_qs));
        m_lstIdentTip->setData(Value(u"1"_qs));
        m_lstMesto->setData(Value());
        m_lstNac->setData(Value(u"068"_qs));
        m_lstVera->setData(Value(u"11"_qs));
        m_lstJezik->setData(Value(u"068"_qs));
        m_lstPraznik->setData(Value(u"000"_qs));
        imgDraw();
        return;
    }
    const QString firm = currentFirm();
    const QString code = in->get(u"Sifra").text();
    const Result<QByteArray> stored = readPhoto(firm, code);
    if (!stored)
        showFailure(stored.error());
    else if (!stored.value().isEmpty())
        m_imgFoto->setImage(QImage::fromData(stored.value()));

    const Value row = firstRow(sql::employeeByCode, {firm, code});
    const auto col = [&row](const char16_t *name) { return member(row, name); };
    m_edtIme->setData(col(u"ime"));
    m_edtPrezime->setData(col(u"prezime"));
    m_lstPol->setData(col(u"pol"));
    m_edtJmbg->setData(col(u"jmbg"));
    m_edtRoditelj->setData(col(u"roditelj"));
    m_edtRodjen->setData(col(u"rodjen"));
    m_lstIdentTip->setData(col(u"id_tip"));
    m_edtIdentBroj->setData(col(u"id_broj"));
    m_edtDokBroj->setData(col(u"lk_broj"));
    m_edtDokVazi->setData(col(u"lk_vazi"));
    m_lstMesto->setData(col(u"pre_mesto"));
    m_edtUlica->setData(col(u"pre_adresa"));
    m_edtTel->setData(col(u"kon_telefon"));
    m_edtMail->setData(col(u"kon_mail"));
    m_lstNac->setData(col(u"nac_nacia"));
    m_lstVera->setData(col(u"nac_ispovest"));
    m_lstJezik->setData(col(u"nac_jezik"));
    m_lstPraznik->setData(col(u"nac_praznik"));
    m_edtNapomena->setPlainText(col(u"napomena").text());
    m_chkStatus->setChecked(col(u"status").logical());
    // Texts come padded to their length: show each from its start.
    for (gui::TEditString *f : {m_edtIme, m_edtPrezime, m_edtJmbg, m_edtRoditelj, m_edtIdentBroj,
                                m_edtDokBroj, m_edtUlica, m_edtTel, m_edtMail})
        f->setCursorPosition(0);
    imgDraw();
}

void TRadDosije::imgDraw()
{
    m_imgFoto->update();
}

void TRadDosije::fotoUpd()
{
    QFileDialog dlg(this, u"Ucitaj sliku"_qs);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setNameFilter(u"JPG - Joined Photographic Experts Group (*.jpg)"_qs);
    dlg.setFileMode(QFileDialog::ExistingFile);
    const QString file = gui::runFileDialog(dlg);
    if (file.isEmpty())
        return;
    m_bmpChanged = true;
    m_bmpFile = file;
    m_imgFoto->setImage(QImage(file));
    imgDraw();
}

void TRadDosije::fotoDel()
{
    if (!gui::ask(u"Obrisati fotografiju ?"_qs, QStringLiteral("Paznja"), this))
        return;
    m_imgFoto->setImage(QImage());
    imgDraw();
    m_bmpChanged = true;
    m_bmpFile.clear();
}

void TRadDosije::onOk()
{
    TType *out = TType::from(m_outParam);
    out->set(u"FotoFile", Value(m_bmpFile));
    out->set(u"FotoChanged", Value(m_bmpChanged));
    out->set(u"Record",
             makeRecord({{u"Klijent"_qs, Value(currentFirm())},
                         {u"Ime"_qs, m_edtIme->getData()},
                         {u"Prezime"_qs, m_edtPrezime->getData()},
                         {u"Pol"_qs, m_lstPol->getData()},
                         {u"Jmbg"_qs, m_edtJmbg->getData()},
                         {u"Roditelj"_qs, m_edtRoditelj->getData()},
                         {u"Rodjen"_qs, m_edtRodjen->getData()},
                         {u"Id_Tip"_qs, m_lstIdentTip->getData()},
                         {u"Id_Broj"_qs, m_edtIdentBroj->getData()},
                         {u"Lk_Broj"_qs, m_edtDokBroj->getData()},
                         {u"Lk_Vazi"_qs, m_edtDokVazi->getData()},
                         {u"Pre_Drzava"_qs, m_lstMesto->getExtra(1)},
                         {u"Pre_Opstina"_qs, m_lstMesto->getExtra(2)},
                         {u"Pre_Mesto"_qs, m_lstMesto->getData()},
                         {u"Pre_Adresa"_qs, m_edtUlica->getData()},
                         {u"Kon_Telefon"_qs, m_edtTel->getData()},
                         {u"Kon_Mail"_qs, m_edtMail->getData()},
                         {u"Nac_Nacia"_qs, m_lstNac->getData()},
                         {u"Nac_Ispovest"_qs, m_lstVera->getData()},
                         {u"Nac_Jezik"_qs, m_lstJezik->getData()},
                         {u"Nac_Praznik"_qs, m_lstPraznik->getData()},
                         {u"Napomena"_qs, Value(m_edtNapomena->toPlainText())},
                         {u"Status"_qs, Value(m_chkStatus->isChecked())}}));
    setModalResult(1);
}

const DynTable<TRadDosije> &TRadDosije::names()
{
    static const DynTable<TRadDosije> table(
        {{"InpParam", [](const TRadDosije &d) { return d.m_inpParam; }, nullptr},
         {"OutParam", [](const TRadDosije &d) { return d.m_outParam; }, nullptr},
         {"BmpChanged", [](const TRadDosije &d) { return Value(d.m_bmpChanged); }, nullptr},
         {"BmpFile", [](const TRadDosije &d) { return Value(d.m_bmpFile); }, nullptr},
         // The photo shown, as the platform's bitmap in the photo area.
         {"BmpFoto", [](const TRadDosije &d) { return d.m_imgFoto ? gui::partValue(d.m_imgFoto, "XbpBitmap") : Value(); },
          nullptr}},
        {{"Create", gui::createCall<TRadDosije>},
         {"OnFormLoad", dynCall<&TRadDosije::onFormLoad>},
         {"ImgDraw", dynCall<&TRadDosije::imgDraw>},
         {"FotoUpd", dynCall<&TRadDosije::fotoUpd>},
         {"FotoDel", dynCall<&TRadDosije::fotoDel>},
         {"OnOk", dynCall<&TRadDosije::onOk>}});
    return table;
}

bool TRadDosije::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TRadDosije::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::radnici

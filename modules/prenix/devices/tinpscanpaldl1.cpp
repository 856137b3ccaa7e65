#include "modules/prenix/devices/tinpscanpaldl1.h"

#include "db/shownquery.h"
#include "gui/arkon/ttype.h"
#include "gui/browserservices.h"
#include "gui/button.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/tdatepicker.h"
#include "gui/teditstring.h"
#include "modules/prenix/statements/izvodimport.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QPushButton>

namespace zpv::prenix {

using namespace sifarnik;

namespace {

template <void (TInpScanPalDL1::*run)()> Value method(TInpScanPalDL1 &w, std::span<const Value>)
{
    (w.*run)();
    return Value();
}

const DynTable<TInpScanPalDL1> &bindings()
{
    static const DynTable<TInpScanPalDL1> table(
        {{"InpParam", [](const TInpScanPalDL1 &w) { return w.inpParam(); }, nullptr},
         {"OutParam", [](const TInpScanPalDL1 &w) { return w.outParam(); }, nullptr}},
        {{"Create", [](TInpScanPalDL1 &w, std::span<const Value>) {
              w.create();
              return objectValue(&w);
          }},
         {"OnFormLoad", method<&TInpScanPalDL1::onFormLoad>},
         {"DownLoad", method<&TInpScanPalDL1::downLoad>},
         {"FileSelect", method<&TInpScanPalDL1::fileSelect>},
         {"OkClick", method<&TInpScanPalDL1::okClick>}});
    return table;
}

} // namespace

TInpScanPalDL1::TInpScanPalDL1(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer), m_inpParam(TType::newObject()), m_outParam(TType::newObject())
{
    setClassName(u"TInpScanPalDL1"_qs);
    setTitle(u"Uvezi dokument"_qs);
    setFont(gui::platformFont(u"8.Arial"));
    setMinMaxButtons(false, false);
    setSizeable(false);
}

TInpScanPalDL1::~TInpScanPalDL1() = default;

QString TInpScanPalDL1::param(QStringView name) const
{
    return TType::from(m_inpParam)->get(name).text();
}

void TInpScanPalDL1::create()
{
    if (m_created)
        return;
    m_created = true;
    auto *grp = gui::named(new QFrame(this), "Grp");
    grp->setFrameStyle(QFrame::Box | QFrame::Sunken);
    gui::placeChild(grp, {4, 36}, {344, 124});
    LabelLook look;
    look.align = Qt::AlignRight | Qt::AlignVCenter;
    const auto label = [&](const QString &text, int y, const char *name) {
        gui::named(newLabel(grp, text, {4, y}, {80, 20}, look), name);
    };
    label(u"Broj"_qs, 100, "LblBroj");
    m_edtBroj = gui::named(new gui::TEditString(grp, {88, 100}, {52, 20}), "EdtBroj");
    m_edtBroj->setPicture(u"@N"_qs);
    m_edtBroj->setLength(6);
    m_edtBroj->create();
    label(u"Datum"_qs, 76, "LblDatum");
    m_edtDatum = gui::named(new gui::TDatePicker(grp, {88, 76}, {80, 20}), "EdtDatum");
    m_edtDatum->create();
    m_edtVreme = gui::named(new gui::TDatePicker(grp, {172, 76}, {80, 20}, u"time"_qs), "EdtVreme");
    m_edtVreme->create();
    label(u"Opis"_qs, 52, "LblOpis");
    m_edtOpis = gui::named(new gui::TEditString(grp, {88, 52}, {252, 20}), "EdtOpis");
    m_edtOpis->setLength(40);
    m_edtOpis->create();
    label(u"Uređaj"_qs, 28, "LblDevice");
    m_btnDownLoad = gui::newButton(grp, u"Preuzmi fajl iz uređaja"_qs, {88, 28}, {252, 20},
                                   u"8.MS Sans Serif Bold", "BtnDownLoad");
    connect(m_btnDownLoad, &QPushButton::clicked, this, [this] { downLoad(); });
    label(u"Fajl"_qs, 4, "LblFile");
    m_edtFile = gui::named(new gui::TEditString(grp, {88, 4}, {224, 20}), "EdtFile");
    m_edtFile->setLength(200);
    m_edtFile->create();
    m_btnFile = gui::newButton(grp, u"..."_qs, {320, 4}, {20, 20}, u"8.MS Sans Serif", "BtnFile");
    connect(m_btnFile, &QPushButton::clicked, this, [this] { fileSelect(); });
    m_btnOk =
        gui::newButton(this, u"Uvezi"_qs, {120, 4}, {100, 24}, u"8.MS Sans Serif Bold", "BtnOk");
    connect(m_btnOk, &QPushButton::clicked, this, [this] { okClick(); });
    m_btnCancel =
        gui::newButton(this, u"Odustani"_qs, {248, 4}, {100, 24}, u"8.MS Sans Serif", "BtnCancel");
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { setModalResult(Value(2)); });
    setTabOrder(m_edtBroj, m_edtDatum);
    setTabOrder(m_edtDatum, m_edtVreme);
    setTabOrder(m_edtVreme, m_edtOpis);
    setTabOrder(m_edtOpis, m_btnDownLoad);
    setTabOrder(m_btnDownLoad, m_edtFile);
    setTabOrder(m_edtFile, m_btnFile);
    setTabOrder(m_btnFile, m_btnOk);
    setTabOrder(m_btnOk, m_btnCancel);
    onFormLoad();
}

void TInpScanPalDL1::onFormLoad()
{
    const Value top =
        firstRow(QStringLiteral("select max(broj) as broj from inp_scanpal where kid=$1 and "
                                "objekat=$2 and vd=$3"),
                 {currentFirm(), param(u"Model"), param(u"Device")});
    const qint64 next = rowText(top, u"broj").trimmed().toLongLong() + 1;
    m_edtBroj->setData(Value(QString::number(next).rightJustified(6, u'0')));
    const QDateTime now = QDateTime::currentDateTime();
    m_edtDatum->setData(Value(now.date()));
    m_edtVreme->setData(Value(now.time().toString(u"HH:mm:ss"_qs)));
}

QString TInpScanPalDL1::proposedFile() const
{
    return rowText(firstRow(QStringLiteral("select cmd_read from uredjaj_model where sifra='SP1';")), u"cmd_read")
        .trimmed();
}

void TInpScanPalDL1::fileSelect()
{
    QFileDialog dlg(this, QStringLiteral("Ucitaj podatke iz"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setNameFilters({QStringLiteral("DAT Fajl (*.dat)")});
    const QString proposed = proposedFile();
    if (!proposed.isEmpty())
        dlg.selectFile(proposed);
    m_edtFile->setData(Value(gui::runFileDialog(dlg)));
}

void TInpScanPalDL1::okClick()
{
    const std::optional<QString> broj = statementNumber(m_edtBroj->getData().text());
    if (!broj) {
        gui::warning(QStringLiteral("Broj dokumenta mora biti broj od najviše šest cifara."));
        return;
    }
    TerminalHeader header;
    header.kid = currentFirm();
    header.model = param(u"Model");
    header.device = param(u"Device");
    header.broj = *broj;
    header.datum = QDateTime(m_edtDatum->getData().date(),
                             QTime::fromString(m_edtVreme->getData().text(), u"HH:mm:ss"_qs));
    header.info = m_edtOpis->getData().text().trimmed();
    // A refused check stops here: the import would go on as if the number were free.
    const Result<ResultPtr> taken = shownQuery(
        nullptr, QStringLiteral("select true from inp_scanpal where kid=$1 and dokid=$2"),
        {header.kid, header.dokid()});
    if (!taken)
        return;
    if ((*taken)->exist()) {
        gui::warning(QStringLiteral("Broj naloga zauzet."));
        return;
    }
    const QString path = m_edtFile->getData().text().trimmed();
    if (path.isEmpty()) {
        gui::warning(QStringLiteral("Fajl nije zadat."));
        return;
    }
    // A file that cannot be read has nothing to import, as an empty one.
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (bytes.isEmpty()) {
        gui::warning(QStringLiteral("Sadrzaj fajla je prazan."));
        return;
    }
    auto *out = TType::from(m_outParam);
    out->set(u"Ret", Value(-1));
    out->set(u"DokId", Value(QString()));
    Result<QString> stored = Error{};
    if (const Result<QList<TerminalLine>> lines = readTerminalFile(bytes, layout()); !lines)
        stored = lines.error();
    else
        stored = storeTerminalDocument(header, *lines);
    if (!stored) {
        gui::warning(stored.error().message +
                     (stored.error().detail.isEmpty() ? QString() : u'\n' + stored.error().detail));
        out->set(u"Ret", Value(2));
        return;
    }
    out->set(u"Ret", Value(0));
    out->set(u"DokId", Value(*stored));
    setModalResult(Value(1));
}

bool TInpScanPalDL1::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TInpScanPalDL1::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::prenix

#include "modules/dokument/tdokinfo.h"

#include "gui/button.h"
#include "gui/message.h"
#include "modules/dokument/dokservices.h"

#include "modules/sifarnik/codebookcontext.h"

#include "db/shownquery.h"
#include "gui/arkon/ttype.h"
#include "gui/membername.h"
#include "gui/talert.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace zpv::dokument {

namespace {

const QString kLoad =
    QStringLiteral("select napomena from info where kid=$1 and dokid=$2 and dokstav=$3;");

// One row per key: a note another workstation saved meanwhile is overwritten, never doubled.
const QString kSave =
    QStringLiteral("insert into info (kid,dokid,dokstav,napomena) values ($1,$2,$3,$4)"
                   " on conflict (kid,dokid,dokstav) do update set napomena=excluded.napomena;");

const QString kDelete =
    QStringLiteral("delete from info where kid=$1 and dokid=$2 and dokstav=$3;");

} // namespace

TDokInfo::TDokInfo(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer)
    , inpParam(TType::newObject())
{
    setClassName(QStringLiteral("TDokInfo"));
    setTitle(QStringLiteral("Info stavke"));
    setFont(gui::platformFont(u"8.Arial"));
}

void TDokInfo::create()
{
    const QSize area = size();
    m_edtInfo = new QPlainTextEdit(this);
    gui::setMemberName(m_edtInfo, QStringLiteral("EdtInfo"));
    m_edtInfo->setFont(gui::platformFont(u"8.MS Sans Serif"));
    m_edtInfo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_edtInfo->setTabChangesFocus(true);
    gui::placeChild(m_edtInfo, {4, 32}, {area.width() - 8, area.height() - 36});

    const int w = (area.width() - 16) / 3;
    const auto at = [w](int column) { return QPoint(4 + column * (w + 4), 4); };
    m_btnSnimi = gui::newButton(this, QStringLiteral("Snimi"), at(0), {w, 24},
                                u"8.MS Sans Serif Bold", "BtnSnimi");
    m_btnBrisi = gui::newButton(this, QStringLiteral("Obriši"), at(1), {w, 24}, u"8.MS Sans Serif",
                                "BtnBrisi");
    m_btnOdustani = gui::newButton(this, QStringLiteral("Odustani"), at(2), {w, 24},
                                   u"8.MS Sans Serif", "BtnOdustani");
    connect(m_btnSnimi, &QPushButton::clicked, this, &TDokInfo::snimi);
    connect(m_btnBrisi, &QPushButton::clicked, this, &TDokInfo::obrisi);
    connect(m_btnOdustani, &QPushButton::clicked, this, [this] { setModalResult(Value(2)); });
    onFormLoad();
}

namespace {

// The line's key as the statements' first three parameters.
QStringList key(const TType &inp)
{
    return {sifarnik::currentFirm(), inp.get(u"DokId").text(),
            QString::number(inp.get(u"DokStav").toInt())};
}

// Character 141 was the old editor's soft line break. Notes carried over in the database's
// code page hold it as that page's letter 141 (Ť), so that letter counts only before a line feed.
QString shownNote(QString text)
{
    static const QRegularExpression soft(QStringLiteral("\\x{008D}|\\x{0164}(?=\\n)"));
    text.replace(soft, QStringLiteral("\r"));
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

} // namespace

void TDokInfo::onFormLoad()
{
    const TType &inp = *TType::from(inpParam);
    setTitle(QString::number(inp.get(u"DokStav").toInt()) + QStringLiteral(":Info boks"));
    const auto note = shownValue(nullptr, kLoad, key(inp));
    m_edtInfo->setPlainText(!note || note->isNil() ? QString() : shownNote(note->text()));
}

void TDokInfo::snimi()
{
    // The editor's lines are stored with CR LF, as typed on the desktop.
    QString text = m_edtInfo->toPlainText();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    text.replace(u'\n', QStringLiteral("\r\n"));
    if (shownQuery(nullptr, kSave, key(*TType::from(inpParam)) << text))
        setModalResult(Value(1));
    else
        gui::warning(QStringLiteral("Info stavke nije upisan."), QStringLiteral("Pažnja"), this);
}

void TDokInfo::obrisi()
{
    if (!gui::ask(QStringLiteral("Obrisati info boks ?"), QStringLiteral("Pažnja"), this))
        return;
    if (shownQuery(nullptr, kDelete, key(*TType::from(inpParam))))
        setModalResult(Value(1));
    else
        gui::warning(QStringLiteral("Info stavke nije obrisan."), QStringLiteral("Pažnja"), this);
}

namespace {

const DynTable<TDokInfo> &bindings()
{
    static const DynTable<TDokInfo> table(
        {{"InpParam", [](const TDokInfo &w) { return w.inpParam; }, nullptr}},
        {{"Create",
          [](TDokInfo &w, std::span<const Value>) {
              w.create();
              return objectValue(&w);
          }},
         {"OnFormLoad",
          [](TDokInfo &w, std::span<const Value>) {
              w.onFormLoad();
              return Value();
          }},
         {"Snimi",
          [](TDokInfo &w, std::span<const Value>) {
              w.snimi();
              return Value();
          }},
         {"Obrisi", [](TDokInfo &w, std::span<const Value>) {
              w.obrisi();
              return Value();
          }}});
    return table;
}

} // namespace

bool TDokInfo::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TDokInfo::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) ||
           gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::dokument

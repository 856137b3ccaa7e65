#include "modules/bezbednost/tmenijiedit.h"

#include "gui/message.h"
#include "modules/bezbednost/formparts.h"

#include "gui/arkon/ttype.h"
#include "gui/frames.h"
#include "gui/menuaction.h"
#include "gui/teditstring.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/modalservice.h"
#include "gui/button.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace zpv::bezbednost {

namespace {

QRadioButton *radio(const QString &caption, QWidget *parent, QPoint at, int width = 80)
{
    auto *b = new QRadioButton(caption, parent);
    b->setFont(gui::platformFont(u"8.MS Sans Serif"));
    gui::placeChild(b, at, {width, 20});
    return b;
}

} // namespace

TMenijiEdit::TMenijiEdit(QWidget *owner, const QString &title, const QString &mode, const Value &row)
    : gui::TDialog(owner, {}, {420, 240}), m_mode(mode), m_inpParam(TType::newObject()),
      m_outParam(TType::newObject())
{
    setClassName(QStringLiteral("TMenijiEdit"));
    setTitle(title);
    setFont(gui::platformFont(u"8.Arial"));
    if (const TType *r = TType::from(row))
        TType::from(m_inpParam)->setData(r->getData());
    TType::from(m_inpParam)->set(u"Mode", mode);

    m_lblNaslov = bandLabel(QString(), this, {4, 172}, {404, 36}, QColor(0, 0, 128));
    m_lblNaslov->setFont(gui::platformFont(u"8.MS Sans Serif"));

    m_grpPozicija = new gui::TBoxGroup(this, {4, 112}, {160, 56});
    m_grpPozicija->setTitle(QStringLiteral("Pozicija"));
    m_rbIspred = radio(QStringLiteral("Ispred"), this, {10, 120}, 52);
    m_rbU = radio(QStringLiteral("U"), this, {64, 120}, 40);
    m_rbIza = radio(QStringLiteral("Iza"), this, {106, 120}, 50);
    auto *positions = new QButtonGroup(this);
    for (auto *b : {m_rbIspred, m_rbU, m_rbIza})
        positions->addButton(b);
    m_rbU->setChecked(true);

    auto *grpVrsta = new gui::TBoxGroup(this, {4, 36}, {160, 72});
    grpVrsta->setTitle(QStringLiteral("Vrsta"));
    m_rbMeni = radio(QStringLiteral("Meni"), this, {10, 66});
    m_rbSeparator = radio(QStringLiteral("Separator"), this, {84, 66});
    m_rbKodniBlok = radio(QStringLiteral("Kodni blok"), this, {10, 44});
    m_rbDll = radio(QStringLiteral("DLL Poziv"), this, {84, 44});
    auto *kinds = new QButtonGroup(this);
    for (auto *b : {m_rbMeni, m_rbSeparator, m_rbKodniBlok, m_rbDll})
        kinds->addButton(b);

    const auto field = [this](const QString &caption, int y, int length) {
        rowLabel(caption, this, {168, y}, {60, 20})->setFont(gui::platformFont(u"8.MS Sans Serif"));
        auto *f = new gui::TEditString(this, {232, y}, {176, 20});
        f->setLength(length);
        f->setMaxLength(length);
        return f;
    };
    m_edtNaziv = field(QStringLiteral("Naziv"), 144, 30);
    m_edtFunkcija = field(QStringLiteral("Funkcija"), 120, 100);
    m_edtDll = field(QStringLiteral("DLL"), 96, 20);
    m_edtParametri = field(QStringLiteral("Parametri"), 72, 200);
    rowLabel(QStringLiteral("Status"), this, {168, 48}, {60, 20})->setFont(gui::platformFont(u"8.MS Sans Serif"));
    m_edtStatus = new QCheckBox(QStringLiteral("Aktivan"), this);
    m_edtStatus->setFont(gui::platformFont(u"8.MS Sans Serif"));
    gui::placeChild(m_edtStatus, {232, 48}, {100, 20});
    m_edtStatus->setChecked(true);
    m_btnOk = gui::newButton(this, QStringLiteral("Ok"), {164, 8}, {88, 24},
                             u"8.MS Sans Serif Bold", nullptr, [this] { okClick(); });

    connect(m_rbIspred, &QRadioButton::toggled, this, [this](bool on) { if (on) m_pozicija = QStringLiteral("S"); });
    connect(m_rbU, &QRadioButton::toggled, this, [this](bool on) { if (on) m_pozicija = QStringLiteral("U"); });
    connect(m_rbIza, &QRadioButton::toggled, this, [this](bool on) { if (on) m_pozicija = QStringLiteral("Z"); });
    connect(m_rbMeni, &QRadioButton::toggled, this, [this](bool on) { if (on) m_vrsta = QStringLiteral("M"); });
    connect(m_rbSeparator, &QRadioButton::toggled, this, [this](bool on) { if (on) m_vrsta = QStringLiteral("S"); });
    connect(m_rbKodniBlok, &QRadioButton::toggled, this, [this](bool on) { if (on) m_vrsta = QStringLiteral("B"); });
    connect(m_rbDll, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_vrsta = QStringLiteral("D");
    });
    // Filled once: filled again on every activation, a message box would take back the
    // position and kind the user had chosen.
    onFormLoad();
}

QRadioButton *TMenijiEdit::kindButton(const QString &code) const
{
    return code == u"M" ? m_rbMeni : code == u"S" ? m_rbSeparator : code == u"B" ? m_rbKodniBlok
                                                    : code == u"D" ? m_rbDll
                                                                   : nullptr;
}

void TMenijiEdit::onFormLoad()
{
    TType *in = TType::from(m_inpParam);
    const auto fill = [in](const char16_t *name, const Value &value) {
        if (in->get(QStringView(name)).isNil())
            in->set(QStringView(name), value);
    };
    fill(u"Sifra", Value(0));
    fill(u"Pripada", Value(0));
    fill(u"Tip", QStringLiteral("M"));
    fill(u"SubMeni", Value(false));
    fill(u"Status", Value(true));
    fill(u"Naziv", QStringLiteral("Glavni meni"));
    const int pripada = in->get(u"Pripada").toInt();
    const int sifra = in->get(u"Sifra").toInt();
    const QString tip = in->get(u"Tip").text().trimmed();
    if (m_mode == u"U") {
        if (pripada == 0)
            m_rbSeparator->setEnabled(false);
        if (tip == u"M") {
            setPoz(QStringLiteral("U"));
            if (pripada == 0 && sifra == 0) {
                m_rbIspred->setEnabled(false);
                m_rbIza->setEnabled(false);
            }
        } else if (tip == u"S" || tip == u"B" || tip == u"D") {
            setPoz(QStringLiteral("S"));
            m_rbU->setEnabled(false);
        }
        setVrs(QStringLiteral("M"));
    } else if (m_mode == u"I") {
        setPoz(in->get(u"Pozicija").text());
        setVrs(tip);
        m_grpPozicija->setEnabled(false);
        for (auto *b : {m_rbIspred, m_rbU, m_rbIza})
            b->setEnabled(false);
        m_edtNaziv->setData(in->get(u"Naziv").text().trimmed());
        m_edtFunkcija->setData(in->get(u"Interfejs").text().trimmed());
        m_edtDll->setData(in->get(u"Lib").text().trimmed());
        m_edtParametri->setData(in->get(u"PLista").text().trimmed());
        m_edtStatus->setChecked(in->get(u"Status").logical());
        for (auto *field : findChildren<gui::TEditString *>())
            field->setCursorPosition(0);
    }
    const auto yesNo = [in](const char16_t *name) {
        return in->get(QStringView(name)).logical() ? QStringLiteral("DA") : QStringLiteral("NE");
    };
    m_lblNaslov->setText(QStringLiteral("[ %1 => %2 ] Tip:%3 Podmeni:%4 Aktivan:%5\r\n%6")
                             .arg(QString::number(pripada), QString::number(sifra), tip, yesNo(u"SubMeni"),
                                  yesNo(u"Status"), in->get(u"Naziv").text().trimmed()));
}

void TMenijiEdit::setPoz(const QString &code)
{
    m_pozicija = code;
    if (code == u"S")
        m_rbIspred->setChecked(true);
    else if (code == u"U")
        m_rbU->setChecked(true);
    else if (code == u"Z")
        m_rbIza->setChecked(true);
}

void TMenijiEdit::setVrs(const QString &code)
{
    m_vrsta = code;
    if (QRadioButton *b = kindButton(code))
        b->setChecked(true);
}

void TMenijiEdit::okClick()
{
    // A "D" row is stored only as the main window can call it: names of letters, digits and
    // "_", the argument list of constants.
    if (m_vrsta == u"D") {
        gui::MenuRow row;
        row.tip = m_vrsta;
        row.lib = m_edtDll->text();
        row.interfejs = m_edtFunkcija->text();
        row.plista = m_edtParametri->text();
        const Result<gui::MenuAction> checked = gui::prepareMenuAction(row);
        if (!checked) {
            gui::warning(checked.error().message, QStringLiteral("Paznja"));
            return;
        }
    }
    TType *out = TType::from(m_outParam);
    out->set(u"Pozicija", m_pozicija);
    out->set(u"Tip", m_vrsta);
    out->set(u"Naziv", m_edtNaziv->getData());
    out->set(u"Lib", m_edtDll->getData());
    out->set(u"Interfejs", m_edtFunkcija->getData());
    out->set(u"PLista", m_edtParametri->getData());
    out->set(u"Status", Value(m_edtStatus->isChecked()));
    setModalResult(1);
}

} // namespace zpv::bezbednost

#pragma once

#include "modules/radnici/radnici_export.h"

#include "gui/tdialog.h"
#include "platform/dyntable.h"

#include <QFrame>
#include <QImage>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace zpv {
class TDsListBox;
namespace gui {
class TArListBox;
class TDate;
class TEditString;
class TIcon;
} // namespace gui
} // namespace zpv

namespace zpv::radnici {

// The photo area: the picture stretched over the area less its frame, without smoothing.
class RADNICI_EXPORT PhotoArea final : public QFrame
{
    Q_OBJECT
public:
    explicit PhotoArea(QWidget *parent);
    const QImage &image() const { return m_image; }
    void setImage(const QImage &image);
    // The rectangle the picture fills: (2, 2) to (width - 4, height - 4) from the lower left.
    QRect target() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

// The personnel file of an employee ("Dosije radnika"): InpParam Mode "I" (new) or another
// (Sifra: the employee to open); on OK OutParam holds Record (the 23 columns of radnici it
// shows), FotoChanged and FotoFile. It writes nothing.
class RADNICI_EXPORT TRadDosije final : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TRadDosije(QWidget *owner = nullptr, QPoint lowerLeft = {286, 90},
                        QSize outer = {640, 529});
    ~TRadDosije() override;

    // Loads the employee (or the presets of a new one) and the stored photo.
    void create();
    void onFormLoad();
    void imgDraw();
    void fotoUpd();
    void fotoDel();
    void onOk();

    const Value &inpParam() const { return m_inpParam; }
    const Value &outParam() const { return m_outParam; }
    PhotoArea *photo() const { return m_imgFoto; }
    QPushButton *okButton() const { return m_btnOk; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    void build();
    static const DynTable<TRadDosije> &names();

    Value m_inpParam, m_outParam;
    bool m_bmpChanged = false;
    QString m_bmpFile;
    PhotoArea *m_imgFoto = nullptr;
    gui::TEditString *m_edtIme = nullptr, *m_edtPrezime = nullptr, *m_edtJmbg = nullptr,
                     *m_edtRoditelj = nullptr, *m_edtIdentBroj = nullptr,
                     *m_edtDokBroj = nullptr, *m_edtUlica = nullptr, *m_edtTel = nullptr,
                     *m_edtMail = nullptr;
    gui::TArListBox *m_lstPol = nullptr;
    gui::TDate *m_edtRodjen = nullptr, *m_edtDokVazi = nullptr;
    TDsListBox *m_lstIdentTip = nullptr, *m_lstMesto = nullptr, *m_lstNac = nullptr,
               *m_lstVera = nullptr, *m_lstJezik = nullptr, *m_lstPraznik = nullptr;
    QCheckBox *m_chkStatus = nullptr;
    QPlainTextEdit *m_edtNapomena = nullptr;
    QPushButton *m_btnOk = nullptr;
    bool m_created = false;
};

} // namespace zpv::radnici

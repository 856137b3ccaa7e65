#pragma once

#include "modules/dokument/dokument_export.h"

#include "gui/tdialog.h"

#include <memory>

class QLabel;
class QLineEdit;

namespace zpv {
class TDsBrowse;
class TPgTable;
namespace gui {
class TIcon;
}
} // namespace zpv

namespace zpv::dokument {

// The goods batches of one line: batch number and quantity of each, their total against the
// line's quantity. Every change is written at once, row by row.
class DOKUMENT_EXPORT TDokSerije : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TDokSerije(QWidget *owner = nullptr, QPoint lowerLeft = {}, QSize outer = {440, 320});
    ~TDokSerije() override;

    // Tip, DokId, DokStav, Id, Magacin, Sifra, Naziv, Datum, Kol: set before create().
    Value inpParam;
    void create();
    void onFormLoad();
    void add();
    void upd();
    void del();
    void suma();

    // The stock of a batch over all documents of the object and item.
    double stanje(const QString &serija) const;

    TPgTable *ds() const { return m_ds.get(); }
    TDsBrowse *brw() const { return m_brw; }
    QLineEdit *infKol() const { return m_infKol; }
    QLineEdit *infRazlika() const { return m_infRazlika; }
    Value dsValue() const;
    const Value &qryValue() const { return m_qry; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    // The add and correction dialog; false when it was not confirmed.
    bool edit(bool insert, QString &serija, double &kol);
    QString quantityColumn() const;

    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
    QLineEdit *m_infKol = nullptr;
    QLineEdit *m_infRazlika = nullptr;
};

} // namespace zpv::dokument

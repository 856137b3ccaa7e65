#pragma once

#include "modules/prenix/prenix_export.h"

#include "gui/tdialog.h"

#include <memory>

class QPushButton;

namespace zpv {
class TDsBrowse;
class TDsListBox;
class TPgTable;
} // namespace zpv

namespace zpv::prenix {

// "Izvoz artikala u vage": the PLU list of a scale group at one of the firm's retail objects
// (PLU code from the barcode, the object's price), exported in the form of the chosen scale
// make: Dibal, Bizerba (loaded onto the scale at once) or Vedia.
class PRENIX_EXPORT TExpVaga final : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TExpVaga(QWidget *owner = nullptr, QPoint lowerLeft = {286, 262}, QSize outer = {640, 350});
    ~TExpVaga() override;

    void create();
    void onFormLoad();
    void kreiraj();
    void izvezi();

    TPgTable *list() const { return m_ds.get(); }
    const Value &qry() const { return m_qry; }
    TDsListBox *objectList() const { return m_lstObj; }
    TDsListBox *groupList() const { return m_lstGrupa; }
    TDsListBox *makeList() const { return m_lstVaga; }
    TDsBrowse *grid() const { return m_brw; }
    QPushButton *createButton() const { return m_btnKreiraj; }
    QPushButton *exportButton() const { return m_btnIzvezi; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    // Saves the file through the save dialog, with the name proposed.
    void saveAs(const QByteArray &file, const QString &proposed, const QString &suffix, const QString &filter);

    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsListBox *m_lstObj = nullptr, *m_lstGrupa = nullptr, *m_lstVaga = nullptr;
    TDsBrowse *m_brw = nullptr;
    QPushButton *m_btnKreiraj = nullptr, *m_btnIzvezi = nullptr;
    bool m_created = false;
};

} // namespace zpv::prenix

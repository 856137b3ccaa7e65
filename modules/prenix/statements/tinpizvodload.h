#pragma once

#include "modules/prenix/prenix_export.h"

#include "gui/tdialog.h"

class QPushButton;

namespace zpv {
class TDsListBox;
namespace gui {
class TDatePicker;
class TEditString;
} // namespace gui
} // namespace zpv

namespace zpv::prenix {

// The import of one statement file for an own account: number, date, e-banking schema and
// file; the file is read by the schema and stored with its items in one transaction.
// InpParam: DsHdr (the opener's statement cursor), Provajder, Objekat, Vd. OutParam: Ret
// (0 stored, 2 refused: nothing stored, the dialog stays open) and DokId.
class PRENIX_EXPORT TInpIzvodLoad final : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TInpIzvodLoad(QWidget *owner = nullptr, QPoint lowerLeft = {279, 413}, QSize outer = {346, 191});
    ~TInpIzvodLoad() override;

    void create();
    void onFormLoad();
    void fileSelect();
    void okClick();
    // The readers by their names: the text of a file (or, for the XML ones, of one element) of
    // the reader's format in, its item tuples out, one per line; none when it is refused.
    static Value readItems(const QString &schema, const QString &text);

    const Value &inpParam() const { return m_inpParam; }
    const Value &outParam() const { return m_outParam; }
    gui::TEditString *numberField() const { return m_edtBroj; }
    gui::TDatePicker *dateField() const { return m_edtDatum; }
    TDsListBox *schemaList() const { return m_lstSema; }
    gui::TEditString *fileField() const { return m_edtFajl; }
    QPushButton *fileButton() const { return m_btnFajl; }
    QPushButton *okButton() const { return m_btnOk; }
    QPushButton *cancelButton() const { return m_btnCancel; }
    QPushButton *formatsButton() const { return m_btnFormati; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    QString param(QStringView name) const;

    Value m_inpParam, m_outParam;
    gui::TEditString *m_edtBroj = nullptr, *m_edtFajl = nullptr;
    gui::TDatePicker *m_edtDatum = nullptr;
    TDsListBox *m_lstSema = nullptr;
    QPushButton *m_btnFajl = nullptr, *m_btnOk = nullptr, *m_btnCancel = nullptr,
                *m_btnFormati = nullptr;
    bool m_created = false;
};

} // namespace zpv::prenix

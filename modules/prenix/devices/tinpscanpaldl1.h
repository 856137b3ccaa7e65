#pragma once

#include "modules/prenix/prenix_export.h"
#include "modules/prenix/devices/terminalimport.h"

#include "gui/tdialog.h"

class QPushButton;

namespace zpv::gui {
class TDatePicker;
class TEditString;
} // namespace zpv::gui

namespace zpv::prenix {

// "Uvezi dokument": one data file of a terminal of model SP1 becomes a terminal document of the
// current firm: number, date and time, description and file; header and lines are stored in
// one transaction. InpParam: DsHdr (the opener's document cursor), Model, Device. OutParam: Ret
// (0 stored, 2 refused: nothing stored, the dialog stays open) and DokId.
class PRENIX_EXPORT TInpScanPalDL1 : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TInpScanPalDL1(QWidget *owner = nullptr, QPoint lowerLeft = {507, 408}, QSize outer = {360, 200});
    ~TInpScanPalDL1() override;

    void create();
    void onFormLoad();
    // SP1 terminals leave their file on disk: nothing to fetch.
    virtual void downLoad() {}
    void fileSelect();
    void okClick();

    const Value &inpParam() const { return m_inpParam; }
    const Value &outParam() const { return m_outParam; }
    gui::TEditString *numberField() const { return m_edtBroj; }
    gui::TDatePicker *dateField() const { return m_edtDatum; }
    gui::TDatePicker *timeField() const { return m_edtVreme; }
    gui::TEditString *infoField() const { return m_edtOpis; }
    gui::TEditString *fileField() const { return m_edtFile; }
    QPushButton *downLoadButton() const { return m_btnDownLoad; }
    QPushButton *fileButton() const { return m_btnFile; }
    QPushButton *okButton() const { return m_btnOk; }
    QPushButton *cancelButton() const { return m_btnCancel; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    QString param(QStringView name) const;
    // The file dialog's proposed name: the model's cmd_read.
    virtual QString proposedFile() const;
    virtual TerminalLayout layout() const { return TerminalLayout::SP1; }

private:
    Value m_inpParam, m_outParam;
    gui::TEditString *m_edtBroj = nullptr, *m_edtOpis = nullptr, *m_edtFile = nullptr;
    gui::TDatePicker *m_edtDatum = nullptr, *m_edtVreme = nullptr;
    QPushButton *m_btnDownLoad = nullptr, *m_btnFile = nullptr, *m_btnOk = nullptr, *m_btnCancel = nullptr;
    bool m_created = false;
};

} // namespace zpv::prenix

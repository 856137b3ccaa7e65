#pragma once

#include "modules/robno/robno_export.h"

#include "gui/tdialog.h"

#include <memory>

namespace zpv {
class TDsBrowse;
class TPgTable;
namespace gui {
class TProgBar;
} // namespace gui
} // namespace zpv

namespace zpv::robno {

// "Etikete": the shelf-label rows of one object of the current firm, deleted one or all at
// once, filled from the clipboard (the terminal's scanned codes or a row list with item keys
// and prices of the same object) and printed.
class ROBNO_EXPORT TRobEtikete : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TRobEtikete(QWidget *owner = nullptr, QPoint lowerLeft = {}, QSize outer = {560, 400});
    ~TRobEtikete() override;

    void create();
    void onFormLoad();
    void dlgKey(int key);
    void brwKey(int key);
    void del();
    void delAll();
    // Reads the clipboard; true when label rows were written.
    bool paste();
    void print();

    const Value &inpParam() const { return m_inpParam; }
    const Value &qryValue() const { return m_qry; }
    Value dsValue() const;
    TPgTable *ds() const { return m_ds.get(); }
    TDsBrowse *brw() const { return m_brw; }
    gui::TProgBar *progBar() const { return m_progBar; }

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool write(const QList<std::pair<QString, Value>> &rows);

    Value m_inpParam;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
    gui::TProgBar *m_progBar = nullptr;
    bool m_created = false;
};

} // namespace zpv::robno

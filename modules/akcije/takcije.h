#pragma once

#include "modules/akcije/akcije_export.h"

#include "gui/tdialog.h"

#include <memory>

class QMenu;

namespace zpv {
class TDsBrowse;
class TPgTable;
} // namespace zpv

namespace zpv::akcije {

// "Uslovi i Akcije": the firm's active retail objects above, the marked object's promotion
// rules below. Rules are added and changed in TAkcijeEdit, deleted, renumbered with + and -,
// marked, copied into another object of the firm and exported to the clipboard ("AKC").
class AKCIJE_EXPORT TAkcije : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TAkcije(QWidget *owner = nullptr, QPoint pos = {447, 140}, QSize size = {640, 480});
    ~TAkcije() override;

    void create();
    void onFormLoad();
    void add();
    void upd();
    void del();
    // The copy menu's item `item` (from 1): the marked rules into the object it names; answers
    // how many rules were copied.
    int akc(int item);
    void prn() {}
    void brwKey(int key);
    // Ctrl+C: the marked rules as a clipboard row list; answers how many were exported.
    int izvoz();

    TPgTable *dsObj() const { return m_dsObj.get(); }
    TPgTable *dsAkc() const { return m_dsAkc.get(); }
    TDsBrowse *brwObj() const { return m_brwObj; }
    TDsBrowse *brwAkc() const { return m_brwAkc; }
    QMenu *mnuAkc() const { return m_mnuAkc; }
    // The retail object whose rules are listed.
    void markObject(int row);

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    QList<int> markedCodes() const;
    void openEditor(bool isNew);

    QString m_klijent; // the firm the window was opened for
    Value m_qryObj;
    Value m_qryAkc;
    std::shared_ptr<TPgTable> m_dsObj;
    std::shared_ptr<TPgTable> m_dsAkc;
    TDsBrowse *m_brwObj = nullptr;
    TDsBrowse *m_brwAkc = nullptr;
    QMenu *m_mnuAkc = nullptr;
};

} // namespace zpv::akcije

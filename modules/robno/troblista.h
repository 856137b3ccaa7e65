#pragma once

#include "modules/robno/robno_export.h"

#include "gui/tdialog.h"

#include <QPointer>

#include <memory>

class QCheckBox;

namespace zpv {
class TDsBrowse;
class TPgTable;
namespace gui {
class TDate;
} // namespace gui
} // namespace zpv

namespace zpv::robno {

class TRobEtikete;
class TRobFilter;
class TRobKartica;
struct StockFilter;

// "Robna lista": the stock of the items of one object of the current firm, searched through the
// item filter panel, with the status and period the card, the stock info and the print take,
// the shelf-label actions, the copy and print of the marked rows and the item actions. It owns
// one stock card, shown for the chosen row.
class ROBNO_EXPORT TRobLista : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TRobLista(QWidget *owner = nullptr, QPoint lowerLeft = {293, 117}, QSize outer = {950, 600});
    ~TRobLista() override;

    void create();
    void onFormLoad();
    void trazi();
    void brwKey(int key);
    void kartica();
    void report();
    void kopiraj();
    void etiketeAdd();
    void etiketeAll();
    TRobEtikete *etiketeView();
    void unos();
    void ispravka();
    void osobine();
    void info();
    void istorija();

    // What the panel asks for now.
    StockFilter filterChoices() const;

    const Value &inpParam() const { return m_inpParam; }
    const Value &qryValue() const { return m_qry; }
    Value dsValue() const;
    const Value &anchorValue() const { return m_anchor; }
    TPgTable *ds() const { return m_ds.get(); }
    TDsBrowse *brw() const { return m_brw; }
    TRobFilter *filter() const { return m_filter; }
    TRobKartica *card() const { return m_kar; }
    gui::TDate *periodOd() const { return m_edtOd; }
    gui::TDate *periodDo() const { return m_edtDo; }
    // The footer's total of the last search.
    double total() const { return m_total; }

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void addAnchor(QWidget *w, const char *x, const char *y, const char *wr, const char *hr);
    // The current row's key, code and name into a child window's input.
    void rowInto(const Value &input) const;
    void cardSettingsInto(const Value &input) const;
    QList<int> markedRows() const;
    bool writeLabels(const QList<int> &rows);

    Value m_anchor;
    Value m_inpParam;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TRobFilter *m_filter = nullptr;
    TRobKartica *m_kar = nullptr;
    TDsBrowse *m_brw = nullptr;
    QCheckBox *m_chkU = nullptr;
    QCheckBox *m_chkN = nullptr;
    QCheckBox *m_chkK = nullptr;
    gui::TDate *m_edtOd = nullptr;
    gui::TDate *m_edtDo = nullptr;
    double m_total = 0;
    bool m_anchored = false;
    bool m_created = false;
};

} // namespace zpv::robno

#pragma once

#include "modules/akcije/akcije_export.h"

#include "gui/tdialog.h"

#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;

namespace zpv {
class TDsBrowse;
class TPgTable;
class TType;
namespace gui {
class TArListBox;
class TDate;
class TEditNumber;
class TEditString;
class TTime;
} // namespace gui
} // namespace zpv

namespace zpv::akcije {

// "Editor Akcija": one promotion rule of a retail object, entered or corrected and tried on a
// sample receipt before the opener writes it. The sample receipt belongs to this session; the
// rule's SQL runs only through funkcije.akcija_upit (read-only, its own role, a time-out).
class AKCIJE_EXPORT TAkcijeEdit : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TAkcijeEdit(QWidget *parent = nullptr, QWidget *owner = nullptr, QPoint pos = {297, 59},
                         QSize size = {1148, 552});
    ~TAkcijeEdit() override;

    void create();
    void onFormLoad();
    void varDok(QWidget *button);
    void varStv(QWidget *button);
    void varAgg(QWidget *button);
    void varKal(QWidget *button);
    void trazi();
    void test();
    void onOk();

    const Value &inpParam() const { return m_inpParam; }
    const Value &outParam() const { return m_outParam; }
    // The sample receipt of this session.
    const QString &dokId() const { return m_dokId; }
    TPgTable *ds() const { return m_ds.get(); }
    // The variable list a button last popped up (its entries' captions).
    const QStringList &lastVariables() const { return m_lastVariables; }

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One line of the sample receipt for what the user typed: [quantity*]code, barcode, scale
    // label or part of a name; nothing when no item is sold in the shop under it.
    void addSampleLine(QString text);
    // The rule's text run by the server's reading role: its rows as records; nothing when the
    // server refused it (the box has been shown).
    std::optional<QList<Value>> runRule(const QString &text);
    Value header();
    Value ruleValues(const Value &dok);
    void fillParams(TType &q, const Value &dok, const Value &agg) const;
    QString lineTemplate() const;
    void popVariables(QWidget *button, const QStringList &entries);

    Value m_inpParam;
    Value m_outParam;
    Value m_qDok;
    Value m_qStv;
    Value m_tMes;
    Value m_tDan;
    QString m_hlpUpit, m_hlpUslov, m_hlpIznos;
    QString m_klijent;
    QString m_dokId;
    QStringList m_lastVariables;

    QCheckBox *m_edtStatus = nullptr;
    gui::TEditNumber *m_edtPoredak = nullptr;
    gui::TEditString *m_edtNaslov = nullptr;
    gui::TArListBox *m_lstTip = nullptr;
    QCheckBox *m_chkKombinuj = nullptr;
    QPlainTextEdit *m_edtUpit = nullptr;
    QPlainTextEdit *m_edtUslov = nullptr;
    QPlainTextEdit *m_edtIznos = nullptr;
    QCheckBox *m_chkPoruka = nullptr;
    QPlainTextEdit *m_edtPoruka = nullptr;
    QCheckBox *m_chkTekst = nullptr;
    QPlainTextEdit *m_edtTekst = nullptr;
    QLabel *m_infInfo = nullptr;
    gui::TDate *m_edtDatum = nullptr;
    gui::TTime *m_edtVreme = nullptr;
    gui::TEditString *m_edtTrazi = nullptr;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
    gui::TEditNumber *m_infBruto = nullptr;
    gui::TEditNumber *m_infPopust = nullptr;
    gui::TEditNumber *m_infNeto = nullptr;
    QPlainTextEdit *m_infTestEkran = nullptr;
    QPlainTextEdit *m_infTestFp = nullptr;
};

} // namespace zpv::akcije

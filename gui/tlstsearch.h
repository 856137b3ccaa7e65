#pragma once

#include "gui/modina_export.h"
#include "platform/dyn.h"

#include <QGroupBox>

class QComboBox;

namespace zpv::gui {
class TGradButton;
class TGradPanel;
}

namespace zpv {

// A search-and-pick strip: a combo box for the search text, a button "?" and a panel showing
// the chosen row. The source is an SQL template (the search text fills Var1, or Var01 when
// there are ten or more values; aTrs fills Trans1..; aVar the further Var values) whose rows
// are {code, name}, or an array of {code, name} rows searched in memory. Data holds
// {code, code + "-" + name} per row; Item is 1-based, 0 when nothing is chosen.
class MODINA_EXPORT TLstSearch : public QGroupBox, public Dyn
{
    Q_OBJECT

public:
    explicit TLstSearch(QWidget *parent = nullptr);

    // NIL keeps the current source; NIL arrays count as empty.
    void setData(const Value &source, const Value &trs = {}, const Value &vars = {});
    // The chosen row's code; NIL when nothing is chosen, so that no caller pastes a
    // placeholder text into a statement.
    Value getData() const;
    bool search();
    bool odaberi();

    const Value &data() const { return m_data; }
    int item() const { return m_item; }
    const Value &query() const { return m_query; }
    void setQuery(const Value &query) { m_query = query; }
    const Value &trs() const { return m_trs; }
    void setTrs(const Value &trs) { m_trs = trs; }
    const Value &vars() const { return m_vars; }
    void setVars(const Value &vars) { m_vars = vars; }
    QComboBox *lista() const { return m_lista; }
    gui::TGradButton *dugme() const { return m_dugme; }
    gui::TGradPanel *tekst() const { return m_tekst; }

    QString className() const override { return QStringLiteral("TLstSearch"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The first row whose code is `text` or whose display text contains it (upper case).
    int findRow(const QString &text) const;
    bool choose(int row);

    Value m_query;
    Value m_data = Value::array();
    int m_item = 0;
    Value m_trs = Value::array();
    Value m_vars = Value::array();
    QComboBox *m_lista;
    gui::TGradButton *m_dugme;
    gui::TGradPanel *m_tekst;
};

} // namespace zpv

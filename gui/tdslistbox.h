#pragma once

#include "gui/modina_export.h"
#include "gui/tarlistbox.h"

namespace zpv {

// A drop-down list filled from a query: each row gives {trimmed column 1, column 2 as the
// result types it, the further columns}. The query's text and parameters are set as members
// of the list itself: "Query" (any case) sets the text, any other member that neither the list
// nor the platform control (TabStop, ToolTipText) knows a parameter. Choosing, Item, GetData and GetMaxLength are the array list's, over the
// loaded entries; the form's ItemSelected gets (NIL, NIL, list) after a pick in the list.
class MODINA_EXPORT TDsListBox : public gui::TArListBox
{
    Q_OBJECT

public:
    explicit TDsListBox(QWidget *parent = nullptr);

    const Value &qry() const { return m_qry; }
    void setQry(const Value &qry) { m_qry = qry; }
    const Value &data() const { return dataArray(); }

    // Runs the query again when `reload`, then chooses the first entry whose code equals
    // `code` exactly (same kind, texts in full); no code chooses the first entry.
    void setData(const Value &code, bool reload = true);
    // Extra value `pos` (from 1) of the chosen entry; NIL when there is none.
    Value getExtra(int pos) const;

    QString className() const override { return QStringLiteral("TDsListBox"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    Value m_qry;
};

} // namespace zpv

#pragma once

#include "gui/modina_export.h"
#include "platform/dyn.h"

#include <QFrame>
#include <QList>

class QLabel;

namespace zpv::gui {

// A bar chart built from labels: one column per row {caption, value[, tooltip, ...]}, a title
// strip above and a footer strip below; clicking a bar hands its whole row to bCallBack.
class MODINA_EXPORT TFlatChart final : public QFrame, public Dyn
{
    Q_OBJECT
public:
    explicit TFlatChart(QWidget *parent, QPoint lowerLeft = {}, QSize size = QSize(200, 136));
    QString className() const override { return QStringLiteral("TFlatChart"); }

    QString cHead;
    QString cFoot;
    int nHeadSize = 20;
    int nFootSize = 16;
    Value bCallBack;

    // A non-empty array replaces the rows (copied); anything else keeps them. Redraws at the
    // current size.
    void setData(const Value &rows = {});
    const Value &data() const { return m_data; }
    const QList<QFrame *> &columns() const { return m_columns; }
    QLabel *head() const { return m_head; }
    QLabel *foot() const { return m_foot; }

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Value m_data = Value::array();
    QList<QFrame *> m_columns;
    QLabel *m_head;
    QLabel *m_foot;
};

} // namespace zpv::gui

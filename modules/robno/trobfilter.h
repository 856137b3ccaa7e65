#pragma once

#include "modules/robno/robno_export.h"

#include "platform/dyn.h"

#include <QCheckBox>
#include <QFrame>

class QLabel;
class QPushButton;

namespace zpv {
class TDsListBox;
namespace gui {
class TArListBox;
class TEditNumber;
class TEditString;
} // namespace gui
} // namespace zpv

namespace zpv::robno {

// A three-state box: 0 unchecked, 1 checked, 2 the third state.
class ROBNO_EXPORT TriStateBox final : public QCheckBox, public Dyn
{
    Q_OBJECT
public:
    TriStateBox(const QString &caption, QWidget *parent);
    int state() const;
    void setState(int state);
    QString className() const override { return QStringLiteral("Xbp3State"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;
};

// The item filter panel the goods windows of one object place above their grid. It collects
// the user's choices and builds no SQL: "Traži" (and Enter in a text field) runs the embedding
// window's search, given in bTrazi before Create; the window reads the controls by name and
// writes the row count and the time back into InfBs and InfVi.
class ROBNO_EXPORT TRobFilter final : public QFrame, public Dyn
{
    Q_OBJECT

public:
    // The embedding window's drawing area, the panel's lower-left corner and size.
    explicit TRobFilter(QWidget *parent, QPoint lowerLeft = {4, 420}, QSize size = {932, 140});
    ~TRobFilter() override;

    Value bTrazi;
    void create();
    // The embedding window's load of the lists: groups, types, tariffs, the object's suppliers
    // (skipped when `magacin` is empty) and its catalogue's producers, then the fixed lists.
    void loadLists(const QString &magacin, const QString &maska);
    // The counters after a search.
    void setCounters(int rows, double seconds);

    const Value &anchorValue() const { return m_anchor; }
    QPushButton *btnTrazi() const { return m_btnTrazi; }

    QString className() const override { return QStringLiteral("TRobFilter"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void addAnchor(QWidget *w);

    Value m_anchor;
    bool m_anchored = false;
    QList<gui::TEditString *> m_texts;
    QList<TDsListBox *> m_dbLists;   // groups, types, tariffs, suppliers, producers
    QList<gui::TArListBox *> m_fixed; // stock part, the three sign lists, the reference list
    QCheckBox *m_chkStanje = nullptr;
    QPushButton *m_btnTrazi = nullptr;
    QLabel *m_infBs = nullptr;
    QLabel *m_infVi = nullptr;
};

} // namespace zpv::robno

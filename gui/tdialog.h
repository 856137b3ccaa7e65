#pragma once

#include "gui/modina_export.h"
#include "platform/dyn.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QEventLoop;

namespace zpv::gui {

// The alphas of a fade-in of `steps` steps (none for 0 or less): 255 * p / 100 for each step
// p of 100 / steps percent, then 255 once more.
MODINA_EXPORT QList<int> fadeAlphas(int steps);

// The base of the module forms: a top-level window over its owner with a modal run of its own.
// Sizes and positions are the platform's (outer size, lower-left origin); scripts reach the
// form's members and its registered children by name.
class MODINA_EXPORT TDialog : public QWidget, public Dyn
{
    Q_OBJECT

public:
    // `owner` is the window the form belongs to (Qt parent); `ownerIsParent` is the case of a
    // form whose platform parent is its owner: such a run leaves the other windows usable.
    explicit TDialog(QWidget *owner = nullptr, QPoint lowerLeft = {}, QSize outer = {},
                     bool ownerIsParent = false);
    ~TDialog() override;

    // Runs the form modally through the modal service and returns ModalResult as a number
    // (a non-numeric ModalResult also ends the run: read it with modalResultValue()).
    int showModal(QWidget *focus = nullptr, int fadeSteps = 0);
    // The modal run itself, without the modal service (for boxes that make their own request).
    Value runModal(QWidget *focus = nullptr, int fadeSteps = 0);

    int modalResult() const { return m_modalResult.toInt(); }
    const Value &modalResultValue() const { return m_modalResult; }
    void setModalResult(const Value &result);
    bool isModal() const { return m_isModal; }

    void setTitle(const QString &title) { setWindowTitle(title); }
    // Minimise and maximise buttons; a sizeable border (style 2) for large work windows.
    void setMinMaxButtons(bool min, bool max);
    void setSizeable(bool sizeable);
    void setOuterSize(QSize outer);

    // A named member for scripts (a child control, a value).
    void addMember(const QString &name, const Value &value);
    Value memberValue(QStringView name) const;

    QString className() const override { return m_className; }
    void setClassName(const QString &name) { m_className = name; }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;
    // Assigns one of the window's own members (not one a script added); false for any other name.
    bool setWindowMember(QStringView name, const Value &value);

Q_SIGNALS:
    void modalRunStarted();

protected:
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void scheduleCheck();
    void checkEnd();

    Value m_modalResult = 0;
    bool m_isModal = false;
    bool m_ownerIsParent = false;
    bool m_closeSeen = false;
    bool m_checkQueued = false;
    QEventLoop *m_loop = nullptr;
    QHash<QString, Value> m_members;
    QStringList m_memberOrder;
    QString m_className = QStringLiteral("TDialog");
};

} // namespace zpv::gui

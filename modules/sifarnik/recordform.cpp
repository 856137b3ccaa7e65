#include "modules/sifarnik/recordform.h"

#include "gui/arkon/windowplace.h"
#include "gui/message.h"
#include "gui/talert.h"
#include "gui2/tdialogedit.h"
#include "modules/sifarnik/codebookcontext.h"

#include <QApplication>
#include <QColor>
#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>

namespace zpv::sifarnik {

bool modeAccepted(const QString &mode, const QString &key)
{
    return mode == u"I" || (mode == u"U" && !key.isEmpty());
}

RecordForm::RecordForm(const Value &parent, const Value &owner, const QString &titlePrefix,
                       bool insert)
{
    QWidget *ownerWidget = widgetOf(owner);
    QWidget *parentWidget = parent.isNil() ? desktop() : widgetOf(parent);
    m_centreOn = ownerWidget ? ownerWidget : parentWidget;
    m_dlg = std::make_unique<modina2::TDialogEdit>(ownerWidget ? ownerWidget : parentWidget);
    m_dlg->setTitle(titlePrefix + (insert ? QStringLiteral("Unos") : QStringLiteral("Ispravka")));
    m_dlg->setAutoFillBackground(true);
    QPalette p = m_dlg->palette();
    p.setColor(QPalette::Window, insert ? QColor(190, 255, 190) : QColor(190, 190, 255));
    m_dlg->setPalette(p);
}

RecordForm::~RecordForm() = default;

void RecordForm::add(const QString &name, const Value &initial, const Value &source,
                     const QString &caption, const Value &picture, const Value &focusOut,
                     const Value &focusIn)
{
    const Value args[] = {Value(name), initial, source,
                          caption.isEmpty() ? Value() : Value(caption), Value(), Value(),
                          picture, Value(), focusIn, focusOut};
    m_dlg->addCtrl(args);
    m_captions.insert(name.toLower(), caption);
}

void RecordForm::create()
{
    if (m_created)
        return;
    m_created = true;
    m_dlg->create();
    centerOn(m_dlg.get(), m_centreOn);
}

QStringList RecordForm::unchosen(const QStringList &lists) const
{
    QStringList missing;
    for (const QString &name : lists) {
        // A row whose code is blank counts as no choice.
        const Value code = currentChoice(name);
        if (code.isNil() || (code.isCharacter() && code.text().trimmed().isEmpty())) {
            const QString caption = m_captions.value(name.toLower());
            missing << (caption.isEmpty() ? name.mid(3) : caption);
        }
    }
    return missing;
}

std::unique_ptr<OkKeyGuard> refuseOkUnless(modina2::TDialogEdit &dlg, std::function<QString()> refusal)
{
    QPushButton *ok = dlg.okButton();
    auto allowed = [&dlg, refusal = std::move(refusal)] {
        const QString reason = refusal();
        if (!reason.isEmpty())
            gui::warning(reason, QStringLiteral("Upozorenje"), &dlg);
        return reason.isEmpty();
    };
    QObject::disconnect(ok, &QPushButton::clicked, &dlg, nullptr);
    QObject::connect(ok, &QPushButton::clicked, &dlg, [&dlg, allowed] {
        if (allowed())
            dlg.setModalResult(1);
    });
    auto guard = std::make_unique<OkKeyGuard>(ok, allowed);
    // The dialog's run watches keys application-wide; filters run newest first, so the guard
    // goes in as the run starts.
    QObject::connect(&dlg, &gui::TDialog::modalRunStarted, guard.get(),
                     [g = guard.get()] { qApp->installEventFilter(g); });
    return guard;
}

bool RecordForm::run(const QStringList &requiredLists, const Value &focus, const Check &check)
{
    create();
    if (!requiredLists.isEmpty() || check) {
        m_okGuard = refuseOkUnless(*m_dlg, [this, requiredLists, check]() -> QString {
            const QStringList missing = unchosen(requiredLists);
            if (!missing.isEmpty())
                return QStringLiteral("Izaberite: ") + missing.join(QStringLiteral(", ")) + u'.';
            return check ? check(*this) : QString();
        });
    }
    return m_dlg->showModal(focus);
}

Value RecordForm::value(const QString &name) const
{
    return member(m_dlg->getData(), name);
}

Value RecordForm::current(const QString &name) const
{
    return m_dlg->valueOf(m_dlg->idByItem(Value(name)));
}

Value RecordForm::choice(const QString &name) const
{
    return codeOf(name, value(name));
}

Value RecordForm::codeOf(const QString &name, const Value &fieldValue)
{
    return member(fieldValue, name.startsWith(u"arr", Qt::CaseInsensitive) ? u"Id" : u"Sifra");
}

OkKeyGuard::OkKeyGuard(QObject *ok, std::function<bool()> allowed)
    : m_ok(ok), m_allowed(std::move(allowed))
{}

bool OkKeyGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ok && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !m_allowed())
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zpv::sifarnik

// The tables of a floor area: adding, copying, renaming, deleting, and the selection in which
// a table is dragged and resized; its row is written when the selection is released.
#include "modules/tavio/treonedit.h"

#include "db/shownquery.h"
#include "db/tresult.h"
#include "modules/sifarnik/formkit.h"
#include "modules/tavio/taviosql.h"
#include "modules/tavio/trackergeometry.h"
#include "modules/tavio/ttracker.h"
#include "platform/gui/placement.h"

#include <QGuiApplication>
#include <QMenu>

namespace zpv::tavio {

namespace {

// Two numbers as the text of an int[] parameter.
QString pair(int a, int b)
{
    return u'{' + QString::number(a) + u',' + QString::number(b) + u'}';
}

} // namespace

TableButton *TReonEdit::selected() const
{
    return m_track ? qobject_cast<TableButton *>(m_track->tracked()) : nullptr;
}

void TReonEdit::stoAdd(std::optional<QPoint> pos, std::optional<QSize> size)
{
    AreaTab *tab = frontTab();
    if (!tab)
        return;
    const QRect place = keptInside(QRect(pos.value_or(QPoint(4, 4)), size.value_or(QSize(80, 24))),
                                   tab->picture()->size());
    // Code and label come from the server, under a lock of the area.
    const auto r = shownQuery(nullptr, sql::tableInsert,
                              plan({QString::number(tab->code()), pair(place.x(), place.y()),
                                    pair(place.width(), place.height())}));
    if (!r || !r.value() || r.value()->rows() != 1)
        return;
    const int code = r.value()->fieldGet(Value(u"sifra"_qs), 1).toInt();
    addTableButton(tab->picture(), tab->code(), code, QString::number(code), place.topLeft(), place.size());
}

void TReonEdit::stoDel()
{
    TableButton *button = selected();
    if (!button)
        return;
    // The row goes first: a refused delete leaves the table on the screen as in the database.
    const auto r =
        shownQuery(nullptr, sql::tableDelete,
                   plan({QString::number(button->area()), QString::number(button->code())}));
    if (!r)
        return;
    m_track->destroy();
    m_track = nullptr;
    m_refPos.reset();
}

void TReonEdit::stoAkc(const QString &action)
{
    TableButton *button = selected();
    if (!button)
        return;
    if (action == u"CLONE") {
        const QPoint at = gui::platformPos(m_track) + gui::platformPos(button);
        stoAdd(QPoint(at.x() + 8, at.y() - 8), button->size());
    } else if (action == u"RENAME") {
        const auto name = askName(u"Sto:[ISPR]"_qs, sifarnik::fitted(button->text(), 4), u"Broj"_qs, u"@N"_qs);
        if (!name)
            return;
        const QString naziv = name->trimmed();
        const auto r = shownWrite(
            nullptr, sql::tableRename,
            plan({QString::number(button->area()), QString::number(button->code()), naziv}));
        if (r)
            button->setText(naziv);
    }
}

void TReonEdit::onLbDown(TableButton *button, QPoint pos)
{
    if (m_track && selected() != button)
        deSelect();
    m_refPos = pos;
    select(button);
}

void TReonEdit::select(TableButton *button)
{
    if (m_track)
        return;
    QWidget *area = button->parentWidget();
    const QPoint at = gui::platformPos(button);
    const QSize size = button->size();
    m_heldPlace = QRect(at, size);
    m_track = new TTracker(area, at - QPoint(kHandle, kHandle), size + QSize(2 * kHandle, 2 * kHandle));
    m_track->create();
    button->setParent(m_track);
    gui::placeChild(button, {kHandle, kHandle}, size);
    button->show();
    // Moved into the frame the button lost the press's grab: it takes it again, so the same
    // press drags the table.
    if (QGuiApplication::mouseButtons() & Qt::LeftButton)
        button->grabMouse();
}

void TReonEdit::onMotion(TableButton *, QPoint pos)
{
    if (!m_refPos || !m_track || pos == *m_refPos)
        return;
    TableButton *button = selected();
    QWidget *area = m_track->parentWidget();
    if (!button || !area)
        return;
    // The table follows the pointer in steps of 8 and never leaves the picture.
    const QPoint moved = gui::platformPos(m_track) + snapped(pos - *m_refPos);
    const QRect table = keptInside(QRect(moved + QPoint(kHandle, kHandle), button->size()), area->size());
    gui::movePlatform(m_track, table.topLeft() - QPoint(kHandle, kHandle));
}

void TReonEdit::onLbUp(TableButton *button, QPoint)
{
    m_refPos.reset();
    if (button && QWidget::mouseGrabber() == button)
        button->releaseMouse();
}

void TReonEdit::tableMenu(TableButton *button, QPoint pos)
{
    onLbDown(button, pos);
    QPointer<TableButton> pressed(button);
    connect(m_mnuSto, &QMenu::aboutToHide, this, [this, pressed, pos] {
        if (pressed)
            onLbUp(pressed, pos);
    }, Qt::SingleShotConnection);
    m_mnuSto->popup(button->mapToGlobal(QPoint(pos.x(), button->height() - pos.y())));
}

void TReonEdit::deSelect()
{
    if (!m_track)
        return;
    QWidget *area = m_track->parentWidget();
    TableButton *button = selected();
    const QPoint frame = gui::platformPos(m_track);
    m_refPos.reset();
    if (button && QWidget::mouseGrabber() == button)
        button->releaseMouse();
    if (!button) {
        m_track->destroy();
        m_track = nullptr;
        return;
    }
    // A handle may have dragged the frame over the edge: the table is kept inside.
    const QRect place = keptInside(QRect(frame + gui::platformPos(button), button->size()), area->size());
    button->hide();
    button->setParent(area);
    gui::placeChild(button, place.topLeft(), place.size());
    m_track->destroy();
    m_track = nullptr;
    button->show();
    const auto stored =
        shownWrite(nullptr, sql::tableStore,
                   plan({QString::number(button->area()), QString::number(button->code()),
                         pair(place.x(), place.y()), pair(place.width(), place.height())}));
    if (!stored)
        putBack(button);
}

void TReonEdit::putBack(TableButton *button)
{
    const auto r =
        shownQuery(nullptr, sql::tablePlace,
                   plan({QString::number(button->area()), QString::number(button->code())}));
    if (!r || !r.value()) {
        gui::placeChild(button, m_heldPlace.topLeft(), m_heldPlace.size());
        return;
    }
    const TResult &t = *r.value();
    if (t.rows() != 1) {
        button->hide();
        button->deleteLater();
        return;
    }
    const auto num = [&t](const char16_t *column) {
        return t.fieldGet(Value(QString::fromUtf16(column)), 1).toInt();
    };
    gui::placeChild(button, {num(u"pozx"), num(u"pozy")}, {num(u"velx"), num(u"vely")});
}

} // namespace zpv::tavio

#pragma once

#include "modules/tavio/tavio_export.h"

#include "gui/tdialog.h"
#include "modules/tavio/ttracker.h"
#include "platform/dyntable.h"
#include "platform/result.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QPushButton>

#include <initializer_list>
#include <optional>
#include <utility>

class QMenu;
class QPainter;

namespace zpv::gui {
class TIcon;
}

namespace zpv::tavio {

class TReonEdit;

// A guest table on the picture: a push button whose Cargo is {area code, table code}; its mouse
// goes to the editor.
class TAVIO_EXPORT TableButton final : public QPushButton, public Dyn
{
    Q_OBJECT
public:
    TableButton(QWidget *picture, TReonEdit *editor, int area, int code, const QString &caption);
    int area() const { return m_area; }
    int code() const { return m_code; }

    QString className() const override { return QStringLiteral("XbpPushButton"); }
    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointer<TReonEdit> m_editor;
    int m_area;
    int m_code;
};

// The picture area of a floor area's page: 512 x 384, the stretched picture, the tables.
class TAVIO_EXPORT PictureArea final : public QWidget
{
    Q_OBJECT
public:
    PictureArea(QWidget *page, TReonEdit *editor);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointer<TReonEdit> m_editor;
};

// A floor area's tab: its button in the tab row and its page, shown only while it is in
// front (not minimised).
class TAVIO_EXPORT AreaTab final : public QWidget, public Dyn
{
    Q_OBJECT
public:
    AreaTab(QWidget *parent, TReonEdit *editor, int code, int index, const QString &caption,
            double preOffset, double postOffset);
    ~AreaTab() override;

    int code() const { return m_code; }
    int index() const { return m_index; }
    QString caption() const;
    void setCaption(const QString &caption);
    bool minimized() const { return m_minimized; }
    void minimize();
    void maximize();
    PictureArea *picture() const { return m_picture; }
    QPushButton *tabButton() const { return m_tab; }
    double preOffset() const { return m_pre; }
    double postOffset() const { return m_post; }

    QString className() const override { return QStringLiteral("XbpTabPage"); }
    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    QPointer<QPushButton> m_tab;
    PictureArea *m_picture;
    int m_code, m_index;
    double m_pre, m_post;
    bool m_minimized = true;
};

// The floor editor ("Reoni") of the current firm: one tab per floor area with its picture and
// its tables, the area and table icons, the two action menus. A table is moved and resized in
// a tracker frame and its row is written when the selection is released.
class TAVIO_EXPORT TReonEdit final : public gui::TDialog
{
    Q_OBJECT
public:
    explicit TReonEdit(QWidget *owner = nullptr, QPoint lowerLeft = {283, 137}, QSize outer = {640, 460});
    ~TReonEdit() override;

    void create();
    void onFormLoad();
    void reonDisp();
    void tabSelect(AreaTab *tab);
    void imgDraw(PictureArea *area, QPainter &painter);

    void reonAdd();
    void reonUpd();
    void reonDel();
    void imgAkc(const QString &action);

    void stoAdd(std::optional<QPoint> pos = {}, std::optional<QSize> size = {});
    void stoDel();
    void stoAkc(const QString &action);

    void onLbDown(TableButton *button, QPoint pos);
    void onMotion(TableButton *button, QPoint pos);
    void onLbUp(TableButton *button, QPoint pos);
    void select(TableButton *button);
    void deSelect();

    // A right click: the button selected, then the menu pops up at `pos` (platform
    // coordinates of `at`); OnLbUp follows when the menu has closed.
    void tableMenu(TableButton *button, QPoint pos);
    void areaMenu(PictureArea *area, QPoint pos);

    const QList<AreaTab *> &tabs() const { return m_tabs; }
    int currentTab() const { return m_nTab; }
    TTracker *tracker() const { return m_track; }
    TableButton *selected() const;
    const QImage &picture(int index) const { return m_bmp.at(index - 1); }
    QMenu *areaActions() const { return m_mnuReon; }
    QMenu *tableActions() const { return m_mnuSto; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    AreaTab *frontTab() const;
    AreaTab *shownTab() const;
    TableButton *addTableButton(PictureArea *area, int reon, int code, const QString &caption,
                                QPoint pos, QSize size);
    QString firm() const;
    // A refused store: the table is drawn again where its row has it, or removed with its row.
    void putBack(TableButton *button);
    // The parameters of a statement of the firm's plan: the firm ($1), the object ($2), then
    // `more`.
    QStringList plan(const QStringList &more = {}) const;
    // The name dialog of areas and tables: the text typed, nothing when cancelled.
    std::optional<QString> askName(const QString &title, const QString &start, const QString &caption,
                                   const QString &picture = {});
    static const DynTable<TReonEdit> &names();

    QString m_objekat;
    QMenu *m_mnuReon = nullptr;
    QMenu *m_mnuSto = nullptr;
    QPointer<TTracker> m_track;
    std::optional<QPoint> m_refPos;
    QRect m_heldPlace; // the selected table's place as it was drawn when pressed
    int m_nTab = 0;
    QList<AreaTab *> m_tabs;
    QList<QImage> m_bmp;
    bool m_created = false;
};

} // namespace zpv::tavio

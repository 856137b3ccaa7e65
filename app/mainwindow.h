#pragma once

#include "platform/dyn.h"

#include <QSet>
#include <QWidget>

class QLabel;
class QMenu;
class QMenuBar;

namespace zpv::gui {
class TImageMenu;
}

namespace zpv::shell {

// The main window: a strip as wide as the screen and 120 pixels high with the menu the
// database allows the user's group and three status lines. Scripts and modules reach it as
// SysApp:App (ModalResult, SetInfo, LoadMenu, Izlaz).
class TMain final : public QWidget, public Dyn
{
    Q_OBJECT

public:
    explicit TMain(QWidget *parent = nullptr);
    ~TMain() override;

    // Rebuilds the menu bar from view_korisnik_grupa_meni, level by level.
    void loadMenu();
    // The menu of the rows under `pripada` as a submenu of the menu bar.
    gui::TImageMenu *loadSubMenu(int pripada, const QString &caption);
    // What creation runs: the menu under a busy box, then the status lines.
    void onFormLoad();
    void setInfo();
    // The status lines' anchor entries {line, {"XF", "YF"}, {"XR", "YF"}}.
    Value anchors() const;
    void izlaz();
    // "Program > Odjava": asks "Odjava?" and on yes logs out (the login comes again).
    void odjava();
    // The strip at the top of the screen: as wide as the screen, its height unchanged.
    void placeAsStrip();

    int modalResult() const { return m_modalResult; }
    void setModalResult(int result);

    QMenuBar *menuBar() const { return m_menuBar; }
    QLabel *statusBar() const { return m_statusBar; }
    QLabel *statInfo1() const { return m_statInfo1; }
    QLabel *statInfo2() const { return m_statInfo2; }
    gui::TImageMenu *newSubMenu(QWidget *parent, const QString &caption);

    QString className() const override { return QStringLiteral("TMain"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

Q_SIGNALS:
    void modalResultChanged(int result);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:

    QMenuBar *m_menuBar = nullptr;
    QLabel *m_statInfo1 = nullptr;
    QLabel *m_statInfo2 = nullptr;
    QLabel *m_statusBar = nullptr;
    int m_modalResult = 0;
};

// Runs the main window until its ModalResult leaves 0 and returns that result; F12 opens the
// calculator in every window this loop serves.
int mainDisp();

} // namespace zpv::shell

#pragma once

#include "modules/dokument/dokument_export.h"

#include "gui/tdialog.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace zpv::gui {
class TEditString;
class TIcon;
} // namespace zpv::gui

namespace zpv::dokument {

class TDokDokument;

// The document navigator: numbering-place types, sub-kinds, directions, the kinds the user's
// group may see and the numbering places; activating a place opens a new document window.
class DOKUMENT_EXPORT TDokNavigator : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TDokNavigator(QWidget *owner);

    // Sizes the window by the desktop and the main window, builds the tree.
    void onFormLoad();
    void load();
    void pretraga(const QString &text);
    // Opens a document window on the selected numbering place; nullptr for any other node.
    TDokDokument *akcija();
    // The document windows this navigator opened that are still open.
    QList<TDokDokument *> openWindows() const;
    void listaDok(const QString &id);
    void lista();

    QTreeWidget *tree() const { return m_tree; }
    gui::TEditString *searchField() const { return m_edtSearch; }

    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QTreeWidgetItem *node(QTreeWidgetItem *parent, const QString &caption, int picture);
    void loadVid(QTreeWidgetItem *root, const QString &tip, const QString &naziv);
    void loadTip(QTreeWidgetItem *parent, const QString &tip, const QString &vid,
                 const QString &naziv);
    void loadVd(QTreeWidgetItem *parent, const QString &tip, const QString &vid,
                const QString &smer, const QString &naziv);
    void loadMb(QTreeWidgetItem *parent, const QString &tip, const QString &vid,
                const QString &vd, const QString &naziv);
    QTreeWidgetItem *pretragaSub(QTreeWidgetItem *node, const QString &needle) const;

    gui::TEditString *m_edtSearch = nullptr;
    gui::TIcon *m_icoSearch = nullptr;
    gui::TIcon *m_icoMenu = nullptr;
    QTreeWidget *m_tree = nullptr;
    QList<Value> m_places; // the place records of the leaves, by the index in their data
    int m_kinds = 0;       // the kinds the user's group may see, of the last load
};

} // namespace zpv::dokument

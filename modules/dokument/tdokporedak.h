#pragma once

#include "modules/dokument/dokument_export.h"

#include "gui/tdialog.h"

#include <QSet>

class QTreeWidget;
class QTreeWidgetItem;

namespace zpv::dokument {

class TDokDokument;

// A document with the documents linked to it: its parent ("Nadređeni"), its components
// ("Sastavni") and its descendants to any depth ("Podređeni"). Selecting a document opens it
// in a new document window beside the tree. Links that run in a ring are shown once: the walk
// never enters a document already in the tree.
class DOKUMENT_EXPORT TDokPoredak : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TDokPoredak(QWidget *owner = nullptr, QPoint lowerLeft = {}, QSize outer = {300, 500});

    QString dokId; // set before create()
    void create();
    void onFormLoad();
    // Adds `id` and its descendants under `parent`.
    void subLoad(QTreeWidgetItem *parent, const QString &id, const QString &naziv);
    // Opens the selected document; nullptr for a branch node or a refused kind.
    TDokDokument *akcija();

    QTreeWidget *treeLista() const { return m_tree; }

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QTreeWidgetItem *documentNode(QTreeWidgetItem *parent, const QString &caption,
                                  const QString &id);

    QTreeWidget *m_tree = nullptr;
    QSet<QString> m_shown; // the documents already in the tree
};

} // namespace zpv::dokument

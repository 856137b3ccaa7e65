#pragma once

#include "modules/sifarnik/sifarnik_export.h"

#include "gui/tdialog.h"

#include <QList>

#include <functional>
#include <memory>

class QMenu;

namespace zpv {
class TDsBrowse;
class TPgTable;
class TQuery;
namespace gui {
class TEditString;
class TIcon;
} // namespace gui
} // namespace zpv

namespace zpv::sifarnik {

class CodebookWindow;

// An item of the action menu "Akcije"; an empty caption is a separator.
struct CodebookAction
{
    QString caption;
    QString code;
};

// What one codebook gives the window: its title, list query and table, grid columns, search,
// record edit function, messages and actions. The mechanics are the window's.
struct CodebookSpec
{
    QString className;
    QString title;
    QStringList queryLines; // "@FILTER" and "#OID" as the list needs them
    QString table;
    QStringList colNames;
    ValueList colPictures;
    // The condition of a non-blank search over $SEARCH and @SEARCH. Empty: the query itself
    // holds the condition over $BUFFER and @BUFFER, and a search only sets Buffer.
    QString searchCondition;
    bool firmBound = false; // the list and the rows written belong to the window's firm
    bool sizeCols = false;
    bool actionMenu = true; // IcoConfig and MnuAct
    QList<CodebookAction> actions;
    std::function<void(CodebookWindow &, const QString &code)> onAction;
    // The record edit function: mode "I" or "U" with the current row's key.
    std::function<Value(CodebookWindow &, const QString &mode, const Value &key)> edit;
    QString keyColumn = QStringLiteral("sifra");
    QString deletePrefix; // "Obrisati Banke [" ... code "] " name " ?"
    QString failInsert;   // empty: the database layer's box says it all
    QString failUpdate;
    // After an append, stored or refused (the work places narrow the list to the row).
    std::function<void(CodebookWindow &, const Value &record)> afterAppend;
    QPoint position = QPoint(305, 118);
    // The small frame of a codebook opened over another window (ARTIKLI's groups and types):
    // 428 x 300, the grid in the "GRAY" scheme (a double click corrects) with the icons to add,
    // correct, delete and print at its right; no search row, no action menu. It runs modally
    // and is not deleted when closed: its maker owns it.
    bool compact = false;
    // Parameters of the list query set before its first read (the compact frame reads at once).
    QList<std::pair<QString, Value>> queryParams;
    // The script names of Add, Upd and Del (and Prn of the compact frame) start with it ("Grp").
    QString methodPrefix;
    // An InpParam record the opener fills before Create; onFormLoad runs at Create.
    bool inputParam = false;
    std::function<void(CodebookWindow &)> onFormLoad;
    // The delete question (default: gui::ask titled "Paznja"), then whether the row may go
    // (it says why not itself).
    std::function<bool(QWidget *, const QString &)> askDelete;
    std::function<bool(CodebookWindow &, const Value &key)> mayDelete;
};

// An exported record edit function: (parent, owner, mode, key).
using RecordEditFunction = Value (*)(QWidget *parent, QWidget *owner, const Value &mode,
                                     const Value &key);
// A codebook's edit over such a function, called with the desktop and the window.
SIFARNIK_EXPORT std::function<Value(CodebookWindow &, const QString &, const Value &)>
editThrough(RecordEditFunction edit);

// The codebook window: search row, icons to add, correct and delete, the action menu and a
// grid over an editable table cursor. Enter in the grid adds, Insert corrects, Delete deletes.
class SIFARNIK_EXPORT CodebookWindow : public gui::TDialog
{
    Q_OBJECT

public:
    CodebookWindow(CodebookSpec spec, QWidget *owner);
    ~CodebookWindow() override;

    const CodebookSpec &spec() const { return m_spec; }
    // The firm whose rows a firm-bound window lists and writes, fixed when it was made.
    const QString &firm() const { return m_firm; }

    bool search();
    void add();
    void upd();
    void del();
    void keyBrw(int key);
    void setAkcija(const QString &code);
    // The codebook's own load (spec.onFormLoad), as Create and OnFormLoad run it.
    void formLoad();

    TPgTable &dataSet() const { return *m_ds; }
    TQuery &query() const;
    TDsBrowse *grid() const { return m_brw; }
    gui::TEditString *searchField() const { return m_edtPretraga; }
    QMenu *actionMenu() const { return m_mnuAct; }
    Value currentKey() const;
    // The record the opener fills (spec.inputParam).
    Value inpParam() const { return m_inpParam; }

    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    CodebookSpec m_spec;
    QString m_firm;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    gui::TEditString *m_edtPretraga = nullptr;
    TDsBrowse *m_brw = nullptr;
    QMenu *m_mnuAct = nullptr;
    Value m_inpParam;
};

} // namespace zpv::sifarnik

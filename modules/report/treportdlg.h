#pragma once

#include "gui/tdialog.h"
#include "platform/result.h"
#include "platform/value.h"

#include <QPointer>

class QAction;
class QMenu;
class QToolBar;

namespace zpv {
class TDsBrowse;
class TPgTable;
class TQuery;
class TType;
namespace report {
class ReportEngine;
}
}

namespace zpv::reportdlg {

// The report dialog: the reports linked to a selector (Vd, Vid), a toolbar with preview and
// print, mail, save as PDF or in eleven formats, the stamp and signature toggles. Non-modal;
// closing destroys it.
class TReportDlg final : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TReportDlg(QWidget *owner);
    ~TReportDlg() override;

    QString vd, vid;
    Value inpType;     // the dialog's own copy of the caller's parameters (TType)
    bool lPecat = false;
    bool lPotpis = false;

    // Builds the toolbar and the grid and loads the list (OnFormLoad).
    void create();
    void onFormLoad();

    // Toolbar and menu dispatch by key, as clicks do.
    void barClick(const QString &key);
    void mnuClick(const QString &key);

    // The output actions.
    void print();
    void save() { saveAs(QStringLiteral("Save")); }
    void saveAs(const QString &formatKey);
    void mail();

    // The definition and script of a report, its script run, the definition file written;
    // the parameter pairs the action goes on with; NIL (shown) when the definition could not
    // be read.
    Value compose(const QString &definitionFile, const QString &sifra, const QString &naziv, bool pdfFonts);
    // An engine instance set up for the definition file, not yet run.
    Result<std::unique_ptr<report::ReportEngine>> report(const QString &definitionFile, const QString &title,
                                                         const Value &pairs);
    QString makeParam(const Value &pairs) const;

    TDsBrowse *browse() const { return m_brw; }
    QToolBar *toolBar() const { return m_bar; }
    QAction *barAction(const QString &key) const;
    QMenu *saveMenu() const { return m_saveMenu; }
    const std::shared_ptr<TPgTable> &dataSet() const { return m_ds; }

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Chosen
    {
        QString sifra, naziv;
    };
    enum class Kind { View, Save, Mail };
    // The common frame of the actions: list check, compose, confirmation, log row, engine
    // steps under the action's own error trap, clean-up.
    void runAction(Kind kind, const QString &formatKey);
    bool current(Chosen &chosen) const;
    QString askOutputPath(const QString &extension);
    // False (shown) when the log row was not written.
    bool logAction(const Chosen &chosen, const QString &tip, const QString &info, const Value &pairs);
    void showEngineError(const Error &error);

    QToolBar *m_bar = nullptr;
    QMenu *m_saveMenu = nullptr;
    std::shared_ptr<TQuery> m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
};

} // namespace zpv::reportdlg

#pragma once

#include "modules/dokument/dokument_export.h"

#include "gui/tdialog.h"

#include <QPointer>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace zpv {
class TDsBrowse;
class TPgTable;
class TQuery;
class TType;
namespace gui {
class GridView;
class TBoxRaised;
class TBoxRecessed;
class TDatePicker;
class TIcon;
} // namespace gui
namespace sifarnik {
class OkKeyGuard;
}
namespace modina2 {
class ComboField;
class TDialogEdit;
class TArrSelect;
class TQrySelect;
class TStrSelect;
} // namespace modina2
} // namespace zpv

namespace zpv::dokument {

// The document window: the documents of one kind, sub-kind and numbering place of the current
// firm, with the list view (filter panel, list, lines of the marked document) and the document
// view (title, navigation, header fields, lines, sums). Everything that differs between kinds
// comes from the kind's definitions, read once when the window is created.
class DOKUMENT_EXPORT TDokDokument : public gui::TDialog
{
    Q_OBJECT

public:
    // The opener's inputs: numbering-place type, place code, kind and sub-kind.
    struct Input
    {
        QString tip;
        QString sifra;
        QString vd;
        QString vid;
    };

    TDokDokument(QWidget *owner, QPoint lowerLeft = QPoint(280, 210),
                 QSize size = QSize(800, 600));
    ~TDokDokument() override;

    // Create: loads the kind's definitions (OnFormLoad) and focuses "Traži".
    void create(const Input &input);
    // The openers' create: false (the window deleted, `w` cleared) when the kind's definitions
    // are missing, after the opener's box whose text takes the code and its meaning.
    static bool createOrSay(TDokDokument *&w, const Input &input, QWidget *boxOwner,
                            const QString &title, const QString &text);
    // The openers' next steps: menus, filter, the first search (of one document when an id is
    // given, else of all, under the desktop's busy box) and anchors.
    void openList(const QString &oneDokId = {});
    // 0 when the kind's forms and browses are defined, else the opener's error code 1..5.
    int definitionError() const;
    static QString definitionErrorText(int code);

    void initFilter();
    void showFlt();
    void showDok();
    void trazi(const QString &dokId = {});
    void anchoring();
    // The filter set to one document number (the document view of one document).
    void filterOneDocument(const QString &dokId);

    void nav();
    void navFirst();
    void navPgUp();
    void navUp();
    void navDn();
    void navPgDn();
    void navLast();
    void keyBrw(const QString &view, int key);

    // Entry and correction of the header and of a line through the kind's forms.
    void hdrUnos();
    void hdrIspr();
    void bdyUnos();
    void bdyIspr();
    // Deleting the current or the marked documents and lines.
    void hdrBris();
    void hdrBrisMass();
    void bdyBris();
    void bdyBrisMass();
    // One status step of the current document, or of the marked ones.
    void stt();
    void sttMass();

    // cDokId's assignment: the document left is re-posted when the rule asks for it.
    void setDokId(const QString &id);
    QString dokId() const { return m_dokId; }
    bool changed() const { return m_changed; }
    void setChanged(bool on) { m_changed = on; }
    // The modal view of one document closes without re-posting.
    void setCloseQuietly(bool on) { m_closeQuietly = on; }

    const QString &id() const { return m_id; }
    TType &tvd() const;
    TType &tmb() const;
    TPgTable *dsHdr() const { return m_dsHdr.get(); }
    TPgTable *dsBdy() const { return m_dsBdy.get(); }
    TPgTable *dsSum() const { return m_dsSum.get(); }
    TDsBrowse *brwHdr() const { return m_brwHdr; }
    TDsBrowse *brwDokBdy() const { return m_brwDokBdy; }
    gui::GridView *brwDokHdr() const { return m_brwDokHdr; }
    QLabel *info() const { return m_info; }
    QLabel *title() const { return m_lblDokTitle; }
    // Errors of the kind's definitions found while loading (reported in one box).
    const QStringList &definitionFaults() const { return m_faults; }

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

    // Printing, clipboard and look-ups: the single-document view's line search field.
    modina2::TStrSelect *edtBdySearch() const { return m_edtBdySearch; }
    // Menus, database-defined actions and function-key forms (dokmenu.cpp, dokakcije.cpp,
    // dokkeyforms.cpp).
    // The seven menu buttons along the top edge; the openers call it once, before InitFilter.
    void initMenu();
    // The form of a function key's entry in TVd:KeyColumn, in its mode.
    void keyExec(const QString &key, const QString &form, const QString &mode);
    // A method of the window by name, as menus and keys call it; a missing one says so.
    void runOperation(const QString &name) { operation(name); }
    // Document exchange (import from documents, HTML, XML and CSV).
    TDsBrowse *brwBdy() const { return m_brwBdy; }
    // Re-posting, reversal and cloning: the list is walked without the row-change reaction.
    void setMarking(bool on) { m_marking = on; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // A key of the window (platform key code); false when it is not one of the window's.
    bool keyBoard(int key);
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildFilterPanel();
    void buildDocumentView();
    void onFormLoad(const Input &input);
    QString filterCondition(const QString &dokId) const;
    void setHeaderParams(const QString &dokId);
    void makeGrids();
    void rowMarked();
    void refreshLines();
    void footerTotals();
    void renewHeaderFields();
    void setTitleFromRow();
    void step(int rows, bool absolute);
    void operation(const QString &name);
    void entryForm(bool line, const QString &mode);
    std::unique_ptr<sifarnik::OkKeyGuard> keepDateInYear(modina2::TDialogEdit &dlg, bool insert);
    void storeForm(bool line, bool insert, const TType &form, QString params,
                   std::vector<Value> args, modina2::TDialogEdit &dlg);
    void repostLeaving(const QString &leftId);
    bool takeNewLines();
    int keyOfEvent(QKeyEvent *event) const;
    void applyAnchors();
    void addAnchor(QWidget *w, const char *x, const char *y, const char *wr, const char *hr);

    Value m_anchor;
    bool m_changed = false;
    bool m_closeQuietly = false;
    bool m_anchored = false;
    QString m_dokId;
    QString m_kont;
    QString m_id;
    Value m_inpParam;
    Value m_tvd;
    Value m_tmb;
    Value m_thdr;
    Value m_tbdy;
    QStringList m_faults;

    QLabel *m_info = nullptr;
    gui::TBoxRaised *m_panFlt = nullptr;
    gui::TBoxRaised *m_panDok = nullptr;
    gui::TBoxRecessed *m_grpFlt = nullptr;

    // The filter panel.
    QCheckBox *m_chkNalBroj = nullptr;
    modina2::TStrSelect *m_edtNalBrOd = nullptr;
    modina2::TStrSelect *m_edtNalBrDo = nullptr;
    QCheckBox *m_chkNalDatum = nullptr;
    gui::TDatePicker *m_edtNalDatOd = nullptr;
    gui::TDatePicker *m_edtNalDatDo = nullptr;
    QCheckBox *m_chkRacun = nullptr;
    modina2::TStrSelect *m_edtRacun = nullptr;
    QCheckBox *m_chkRacDatum = nullptr;
    gui::TDatePicker *m_edtRnDatOd = nullptr;
    gui::TDatePicker *m_edtRnDatDo = nullptr;
    QCheckBox *m_chkEnt = nullptr;
    modina2::TStrSelect *m_edtEnt = nullptr;
    QCheckBox *m_chkOblik = nullptr;
    modina2::TArrSelect *m_lstOblik = nullptr;
    QCheckBox *m_chkStatus = nullptr;
    modina2::TArrSelect *m_lstStatus = nullptr;
    QCheckBox *m_chkLimit = nullptr;
    modina2::TArrSelect *m_lstLimit = nullptr;
    QCheckBox *m_chkIspravljen = nullptr;
    QCheckBox *m_chkStorniran = nullptr;
    QCheckBox *m_chkMoneta = nullptr;
    modina2::TQrySelect *m_lstMoneta = nullptr;
    QCheckBox *m_chkValuta = nullptr;
    modina2::TQrySelect *m_lstValuta = nullptr;
    QCheckBox *m_chkPlacanje = nullptr;
    modina2::TQrySelect *m_lstPlacanje = nullptr;
    QCheckBox *m_chkPrevoz = nullptr;
    modina2::TQrySelect *m_lstPrevoz = nullptr;
    QCheckBox *m_chkUgovor = nullptr;
    QComboBox *m_lstUgovor = nullptr;
    QCheckBox *m_chkKomerc = nullptr;
    QComboBox *m_lstKomerc = nullptr;
    QCheckBox *m_chkRNalog = nullptr;
    QComboBox *m_lstRNalog = nullptr;
    QCheckBox *m_chkLinija = nullptr;
    modina2::TQrySelect *m_lstLinija = nullptr;
    QList<QCheckBox *> m_checks;

    // The document view.
    QLabel *m_lblDokTitle = nullptr;
    QPushButton *m_btnStatus = nullptr;
    modina2::TStrSelect *m_edtBdySearch = nullptr;

    // Made by the first search.
    Value m_qryHdr;
    Value m_qryBdy;
    Value m_qrySum;
    std::shared_ptr<TPgTable> m_dsHdr;
    std::shared_ptr<TPgTable> m_dsBdy;
    std::shared_ptr<TPgTable> m_dsSum;
    TDsBrowse *m_brwHdr = nullptr;
    TDsBrowse *m_brwBdy = nullptr;
    gui::GridView *m_brwDokHdr = nullptr; // the header fields as name/value lines
    TDsBrowse *m_brwDokBdy = nullptr;
    TDsBrowse *m_brwDokSum = nullptr;
    bool m_marking = false;
};

} // namespace zpv::dokument

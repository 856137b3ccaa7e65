#pragma once

#include "blob_export.h"

#include "blobstore.h"

#include "gui/tdialog.h"

#include <QTemporaryDir>

#include <memory>

class QMenu;

namespace zpv {
class TPgTable;
class TPostGre;
class TQuery;
class TDsBrowse;
namespace gui {
class TIcon;
class TProgBar;
class WebView;
} // namespace gui
} // namespace zpv

namespace zpv::blob {

// The attachment window of one key: the list of the key's attachments, the viewer pane and the
// actions that store, correct, delete, mail, save, print and scan them. Files taken out of the
// database go to a folder of this window's own (mode 0700), removed with the window.
class BLOB_EXPORT TBlob final : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TBlob(QWidget *owner = nullptr, QPoint lowerLeft = {527, 62}, QSize outer = {800, 640});
    ~TBlob() override;

    // InpParam (a record of Klijent, Godina, DokId): the key, set before create().
    void setKey(const Key &key);
    Key key() const;

    // Makes the controls, records their anchoring and runs onFormLoad().
    void create();
    void onFormLoad();
    void keyPressed(int code);

    void odaberi();
    void add();
    void upd();
    void del();
    void eml();
    void sav();
    void scn();
    void prn1();
    void prn2();

    QString baseTitle() const;
    // The window's own private folder; empty when it could not be made (see hasFolder).
    QString folder() const { return m_folder.isValid() ? m_folder.path() : QString(); }
    TPgTable *ds() const { return m_ds.get(); }
    TDsBrowse *brw() const { return m_brw; }
    gui::TProgBar *bar() const { return m_bar; }
    gui::WebView *pan() const { return m_pan.get(); }
    QMenu *printMenu() const { return m_menu; }
    gui::TIcon *icon(int n) const { return m_icons.value(n); }

    QString className() const override { return QStringLiteral("TBlob"); }
    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Marked
    {
        qint64 loOid = 0;
        QString naziv;
        QString ext;
    };
    // The marked rows in list order; pictures only when asked. The cursor's row is kept.
    QList<Marked> collectMarked(bool picturesOnly) const;
    // Name and description from the edit dialog; false when cancelled or the name is refused.
    bool askName(bool correcting, QString &naziv, QString &info);
    // A file of at most 1 MB chosen by the user; false when none or too long.
    bool chooseContent(QString &path, QByteArray &bytes);
    void showBlank();
    // False, with an error box, when the private folder could not be made: the window then
    // writes no file anywhere.
    bool hasFolder();
    void progress(int value, int max = -1);
    void setMarks(int code);

    Value m_inpParam;
    std::shared_ptr<TPostGre> m_db;
    std::shared_ptr<TQuery> m_qry;
    std::shared_ptr<TPgTable> m_ds;
    Value m_anchor;
    QMenu *m_menu = nullptr;
    QHash<int, gui::TIcon *> m_icons;
    TDsBrowse *m_brw = nullptr;
    gui::TProgBar *m_bar = nullptr;
    std::unique_ptr<gui::WebView> m_pan;
    QRect m_panBase;
    QSize m_sizeBase;
    QTemporaryDir m_folder;
};

} // namespace zpv::blob

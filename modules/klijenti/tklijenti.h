#pragma once

#include "gui/tdialog.h"
#include "modules/klijenti/klijenti_export.h"
#include "platform/value.h"

#include <QUrl>

#include <functional>
#include <memory>

class QMenu;

namespace zpv {
class TDsBrowse;
class TPgTable;
namespace gui {
class TEditString;
}
} // namespace zpv

namespace zpv::sifarnik {
class ListBar;
struct ListActions;
}

namespace zpv::klijenti {

// Where a web address is opened (the web view; tests record it).
using WebOpener = std::function<void(const QString &title, const QUrl &address, QWidget *owner)>;
KLIJENTI_EXPORT void setWebOpener(WebOpener opener);

// "Šifarnik Klijenata": the firms (the current one until a search) and the contacts of the
// marked firm, each with add, correct, delete, print and an actions menu.
class KLIJENTI_EXPORT TKlijenti : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TKlijenti(QWidget *owner = nullptr, QPoint lowerLeft = {305, 118}, QSize outer = {800, 600});
    ~TKlijenti() override;

    void create();
    bool kliTrazi();
    void kliOdaberi();
    void kliAdd();
    void kliUpd();
    void kliDel();
    void kliPrn();
    void kliKey(int key);
    void kliAkcija(const QString &code);
    void konAdd();
    void konUpd();
    void konDel();
    void konKey(int key);
    void konAkcija(const QString &code);

    TPgTable *ds() const { return m_ds.get(); }
    TPgTable *dsKon() const { return m_dsKon.get(); }
    TDsBrowse *brw() const { return m_brw; }
    TDsBrowse *brwKon() const { return m_brwKon; }
    gui::TEditString *edtPretraga() const { return m_edtPretraga; }
    QMenu *actMnu() const { return m_actMnu; }
    QMenu *konMnu() const { return m_konMnu; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void anchor(QWidget *w, const char *x, const char *y, const char *width, const char *height);
    sifarnik::ListBar *bar(const QString &caption, const char *list, QPoint lowerLeft,
                           const sifarnik::ListActions &actions);
    void addMenus();
    bool hasFirm() const;
    bool hasContact() const;
    QString firmText(const char *column) const;
    void lookUp(const QString &key);
    void openWeb(const QString &title, const QString &stored);

    Value m_anchor = Value::array();
    Value m_qry;
    // What the list shows, as the print's report binds it: one firm by its code, or the
    // searched text (NIL narrows nothing).
    Value m_listSifra;
    Value m_listSearch;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
    sifarnik::ListBar *m_lblKlijenti = nullptr;
    gui::TEditString *m_edtPretraga = nullptr;
    Value m_qryKon;
    std::shared_ptr<TPgTable> m_dsKon;
    TDsBrowse *m_brwKon = nullptr;
    sifarnik::ListBar *m_lblKontakti = nullptr;
    QMenu *m_actMnu = nullptr;
    QMenu *m_konMnu = nullptr;
    bool m_created = false;
};

} // namespace zpv::klijenti

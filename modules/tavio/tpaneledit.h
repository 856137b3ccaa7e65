#pragma once

#include "modules/tavio/tavio_export.h"

#include "gui/tdialog.h"
#include "platform/dyntable.h"

#include <QPushButton>

#include <memory>

class QLineEdit;

namespace zpv {
class TDsBrowse;
class TPgTable;
namespace gui {
class TIcon;
}
} // namespace zpv

namespace zpv::tavio {

// A position of the touch panel: a push button whose Cargo holds its position record and whose
// Activate block its level's action.
class TAVIO_EXPORT PositionButton final : public QPushButton, public Dyn
{
    Q_OBJECT
public:
    PositionButton(QWidget *panel, QPoint lowerLeft, const QString &font);

    Value cargo;
    Value activate;

    QString className() const override { return QStringLiteral("XbpPushButton"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;
};

// The touch-panel editor ("Editor panela"): five panel groups, fifteen categories of the chosen
// group and twenty-five article positions of the chosen category; the edit area names a group
// or category, or places an article found in the list on the chosen position.
class TAVIO_EXPORT TPanelEdit final : public gui::TDialog
{
    Q_OBJECT
public:
    explicit TPanelEdit(QWidget *owner = nullptr, QPoint lowerLeft = {336, 187}, QSize outer = {800, 420});
    ~TPanelEdit() override;

    void create();
    void onFormLoad();
    void hdrLoad();
    void hdrClick(PositionButton *button, const Value &record);
    void grpLoad();
    void grpClick(PositionButton *button, const Value &record);
    void artLoad();
    void artClick(PositionButton *button, const Value &record);
    void primeniClick();
    void oslobodiClick();
    void odustaniClick();
    void pretraga();
    void odaberi();

    // The button of a level ("BtnHdr", "BtnGrp", "BtnArt") and position code; nullptr for none.
    PositionButton *position(const QString &prefix, const QString &code) const;
    QLineEdit *field(const char *name) const;
    TDsBrowse *articles() const { return m_brw; }
    TPgTable *articleCursor() const { return m_ds.get(); }
    QString cHdr() const { return m_cHdr; }
    QString cGrp() const { return m_cGrp; }
    QString cArt() const { return m_cArt; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    void buildPanels();
    void buildEditArea();
    void freeLevel(const QString &prefix, int rows);
    void fillLevel(const QString &prefix, const QString &sql, const QStringList &params,
                   bool articles);
    void setSearchEnabled(bool on);
    static const DynTable<TPanelEdit> &names();

    QString m_font = QStringLiteral("8.Ms Sans Serif");
    QString m_cHdr, m_cGrp, m_cArt;
    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
    bool m_created = false;
};

} // namespace zpv::tavio

#pragma once

#include "gui/tdialog.h"
#include "modules/update/update_export.h"
#include "modules/update/updatefiles.h"
#include "platform/dyntable.h"

class QLabel;
class QPushButton;

namespace zpv::gui {
class TProgBar;
}

namespace zpv::update {

// The update window "Nadogradnja programa": "Preuzmi" downloads the listed files (and the
// signed manifest) into the update folder; "Instaliraj" verifies them, writes the script that
// installs them after the program has ended and ends the main window with -1.
class UPDATE_EXPORT TUpdate : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TUpdate(QWidget *owner = nullptr, QPoint lowerLeft = {283, 369}, QSize outer = {417, 135});

    // InpParam:Lista holds the entries to fetch (name, size, date, time).
    Value inpParam() const { return m_inpParam; }
    void create();
    void preuzmi();
    void instaliraj();
    QString toDateTimeCall(const Value &date, const QString &time) const;

    gui::TProgBar *pBar() const { return m_pBar; }
    QLabel *inf() const { return m_inf; }
    QPushButton *btnPreuzmi() const { return m_btnPreuzmi; }
    QPushButton *btnInstal() const { return m_btnInstal; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    static const DynTable<TUpdate> &names();
    QString downloadAddress(const QString &name) const;

    Value m_inpParam;
    gui::TProgBar *m_pBar = nullptr;
    QLabel *m_inf = nullptr;
    QPushButton *m_btnPreuzmi = nullptr;
    QPushButton *m_btnInstal = nullptr;
};

// The application's edition word and version (SysApp:Ident's second and third texts).
UPDATE_EXPORT QString editionPath();

// UPDATE: the check against the service's list; opens the update window on consent.
UPDATE_EXPORT void checkForUpdate(const Value &mode);

} // namespace zpv::update

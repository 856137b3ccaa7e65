#pragma once

#include "modules/robno/robno_export.h"

#include "gui/tdialog.h"

class QCheckBox;

namespace zpv::gui {
class TEditNumber;
}

namespace zpv::robno {

// "Ispravka osobine": the limits, alarm and flags of one stock row; "Primeni" answers 1 (this
// object), "Primeni na sve" 8 (every listed object), "Zatvori" 2. It writes nothing itself.
class ROBNO_EXPORT TRobOsobineEdit : public gui::TDialog
{
    Q_OBJECT

public:
    explicit TRobOsobineEdit(QWidget *owner = nullptr);

    void create();
    void onFormLoad();
    void primeni(int result);

    const Value &inpParam() const { return m_inpParam; }
    const Value &outParam() const { return m_outParam; }
    gui::TEditNumber *edtMin() const { return m_edt[0]; }

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    Value m_inpParam;
    Value m_outParam;
    gui::TEditNumber *m_edt[4] = {};
    QCheckBox *m_chk[3] = {};
};

} // namespace zpv::robno

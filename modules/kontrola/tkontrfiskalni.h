#pragma once

#include "modules/kontrola/tkontrola.h"

class QLabel;

namespace zpv {
class TDsListBox;
}

namespace zpv::kontrola {

// "Kontrola fiskalnog prometa": a shop's register takings, the day reports' goods and what the
// day reports posted, day by day; only the days where two of them differ by more than the
// tolerance are listed, with running differences and the usual causes of the marked day.
class KONTROLA_EXPORT TKontrFiskalni final : public TKontrola
{
    Q_OBJECT

public:
    explicit TKontrFiskalni(QWidget *owner);

    void onFormLoad() override;
    void trazi() override;
    // The causes of the marked day in the information line.
    void info();

    TDsListBox *objects() const { return m_lstObjekat; }
    QString infoText() const;

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    static const DynTable<TKontrFiskalni> &names();

    TDsListBox *m_lstObjekat = nullptr;
    QLabel *m_info = nullptr;
};

} // namespace zpv::kontrola

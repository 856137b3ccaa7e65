#pragma once

#include "modules/partneri/partneri_export.h"

#include "gui/tdialog.h"

#include <QList>

#include <functional>
#include <memory>
#include <span>
#include <utility>

namespace zpv {
class TDsBrowse;
class TPgTable;
} // namespace zpv

namespace zpv::partneri {

// A window over one list of a partner's rows in the current firm (sales conditions, mass
// services, prices), opened from the register: the opener's parameters in InpParam (set before
// create()), the list's query and cursor, and the operations scripts call by name.
class PARTNERI_EXPORT PartnerListWindow : public gui::TDialog
{
    Q_OBJECT
public:
    ~PartnerListWindow() override;

    Value inpParam;
    virtual void create() = 0;
    // The form load: the list for what InpParam names.
    virtual void onFormLoad() = 0;

    TDsBrowse *grid() const { return m_brw; }

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    // An operation by name (any case) with the call's arguments; "Create" is always there.
    using Method = std::pair<const char16_t *, std::function<void(std::span<const Value>)>>;

    PartnerListWindow(QWidget *owner, QPoint lowerLeft, QSize outer, const QString &className,
                      const QString &title, QList<Method> methods);

    // The add, correct and delete icons at the foot of the list, from `x` on.
    void editIcons(int x, std::function<void()> add, std::function<void()> upd,
                   std::function<void()> del);
    // Deletes the marked row after the question about it.
    void deleteAsked(const QString &question, const QString &nameColumn);

    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;

private:
    QList<Method> m_methods;
};

} // namespace zpv::partneri

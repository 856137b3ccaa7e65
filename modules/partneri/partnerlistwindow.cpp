#include "modules/partneri/partnerlistwindow.h"

#include "gui/membername.h"
#include "gui/ticon.h"
#include "gui/tdsbrowse.h"

#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "modules/sifarnik/formkit.h"
#include "platform/gui/fonts.h"

namespace zpv::partneri {

PartnerListWindow::PartnerListWindow(QWidget *owner, QPoint lowerLeft, QSize outer,
                                     const QString &className, const QString &title,
                                     QList<Method> methods)
    : gui::TDialog(owner, lowerLeft, outer)
    , inpParam(TType::newObject())
    , m_methods(std::move(methods))
{
    setClassName(className);
    setTitle(title);
    setFont(gui::platformFont(u"8.Arial"));
}

PartnerListWindow::~PartnerListWindow() = default;

void PartnerListWindow::editIcons(int x, std::function<void()> add, std::function<void()> upd,
                                  std::function<void()> del)
{
    gui::named(sifarnik::newIcon(this, 701, {x, 228}, std::move(add), {32, 32}), "IcoAdd");
    gui::named(sifarnik::newIcon(this, 702, {x + 40, 228}, std::move(upd), {32, 32}), "IcoUpd");
    gui::named(sifarnik::newIcon(this, 703, {x + 80, 228}, std::move(del), {32, 32}), "IcoDel");
}

void PartnerListWindow::deleteAsked(const QString &question, const QString &nameColumn)
{
    if (m_ds->rowCount() > 0 && sifarnik::askDelete(this, *m_ds, question, nameColumn))
        m_ds->remove();
}

bool PartnerListWindow::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"InpParam"))
        out = inpParam;
    else if (sameName(name, u"Ds"))
        out = Value(ObjectPtr(m_ds));
    else if (sameName(name, u"Qry"))
        out = m_qry;
    else if (sameName(name, u"Brw"))
        out = objectValue(m_brw);
    else
        return gui::TDialog::getMember(name, out);
    return true;
}

bool PartnerListWindow::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    result = Value();
    if (sameName(name, u"Create")) {
        result = gui::createCall(*this, args);
        return true;
    }
    if (sameName(name, u"OnFormLoad")) {
        onFormLoad();
        return true;
    }
    for (const auto &[method, run] : m_methods) {
        if (sameName(name, QStringView(method))) {
            run(args);
            return true;
        }
    }
    return gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::partneri

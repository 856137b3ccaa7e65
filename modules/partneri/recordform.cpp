#include "modules/partneri/recordform.h"

#include "db/pgquery.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/talert.h"
#include "gui2/tdialogedit.h"
#include "modules/partneri/formsupport.h"

#include <QColor>
#include <QPalette>

namespace zpv::partneri {

RecordForm::RecordForm(const Value &parent, const Value &owner, const QString &titlePrefix,
                       bool insert)
{
    QWidget *ownerWidget = widgetOf(owner);
    QWidget *parentWidget = parent.isNil() ? desktopWidget() : widgetOf(parent);
    m_centreOn = ownerWidget ? ownerWidget : parentWidget;
    m_dlg = std::make_unique<modina2::TDialogEdit>(ownerWidget ? ownerWidget : parentWidget);
    m_dlg->setTitle(titlePrefix + (insert ? QStringLiteral("Unos") : QStringLiteral("Ispravka")));
    m_dlg->setAutoFillBackground(true);
    QPalette p = m_dlg->palette();
    p.setColor(QPalette::Window, insert ? QColor(190, 255, 190) : QColor(190, 190, 255));
    m_dlg->setPalette(p);
}

RecordForm::~RecordForm() = default;

void RecordForm::add(const QString &name, const Value &initial, const Value &source,
                     const QString &caption, const Value &picture, const Value &focusOut)
{
    const Value args[] = {Value(name), initial, source, Value(caption), Value(), Value(),
                          picture, Value(), Value(), focusOut};
    m_dlg->addCtrl(args);
    m_captions.insert(name.toLower(), caption);
}

bool RecordForm::run(const QStringList &requiredLists)
{
    m_dlg->create();
    centerOn(m_dlg.get(), m_centreOn);
    while (m_dlg->showModal()) {
        QStringList missing;
        for (const QString &name : requiredLists) {
            if (choice(name).isNil())
                missing << m_captions.value(name.toLower(), name.mid(3));
        }
        if (missing.isEmpty())
            return true;
        gui::myMsgBox(m_dlg.get(), gui::msg::Warning,
                      QStringLiteral("Izaberite: ") + missing.join(QStringLiteral(", ")) + u'.');
    }
    return false;
}

Value RecordForm::value(const QString &name) const
{
    return member(m_dlg->getData(), name);
}

Value RecordForm::choice(const QString &name) const
{
    const Value v = value(name);
    const Value code = member(v, name.startsWith(u"arr", Qt::CaseInsensitive) ? u"Id" : u"Sifra");
    return code.isCharacter() && code.text().trimmed().isEmpty() ? Value() : code;
}

Value readRow(const QString &statement, std::initializer_list<std::pair<QString, Value>> params)
{
    TQuery q(statement);
    for (const auto &[name, value] : params)
        q.setParam(name, value);
    Value row = TType::newObject();
    const ResultPtr r = PGUSE(nullptr, Value(q.result()));
    if (r && r->exist()) {
        const Value pairs = r->getData();
        for (int i = 0; i < pairs.size(); ++i)
            TType::from(row)->set(pairs.at(i).at(0).text(), pairs.at(i).at(1));
    }
    PGCLOSE(r);
    return row;
}

QString rowText(const Value &row, QStringView column)
{
    return member(row, column).text();
}

} // namespace zpv::partneri

#pragma once

// The plain platform elements of the document windows (check boxes, push buttons, static texts,
// lists, the tree and the header-field grid) answering by name, so that the anchoring table
// and the stored scripts reach them as they reach the toolkit's own controls.

#include "gui/elementdyn.h"
#include "platform/dyn.h"

#include <QCheckBox>
#include <QLabel>

#include <type_traits>

namespace zpv::dokument {

template <typename W> class Element : public W, public Dyn
{
public:
    Element(const QString &className, QWidget *parent) : W(parent), m_className(className) {}

    QString className() const override { return m_className; }
    bool getMember(QStringView name, Value &out) const override
    {
        return gui::elementGetMember(this, name, out);
    }
    bool setMember(QStringView name, const Value &value) override
    {
        return gui::elementSetMember(this, name, value);
    }
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override
    {
        if constexpr (std::is_base_of_v<QCheckBox, W>) {
            if (sameName(name, u"GetData")) {
                result = this->isChecked();
                return true;
            }
            if (sameName(name, u"SetData")) {
                this->setChecked(!args.empty() && args[0].logical());
                result = this->isChecked();
                return true;
            }
        }
        if constexpr (std::is_base_of_v<QLabel, W>) {
            if (sameName(name, u"SetCaption")) {
                this->setText(args.empty() ? QString() : args[0].text());
                return true;
            }
        }
        return gui::elementCallMethod(this, this, name, args, result);
    }

private:
    QString m_className;
};

} // namespace zpv::dokument

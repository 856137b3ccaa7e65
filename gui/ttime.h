#pragma once

#include "gui/threepartfield.h"

namespace zpv::gui {

// The time-of-day entry field: hours:minutes:seconds; its value is the text "HH:MM:SS".
class MODINA_EXPORT TTime final : public ThreePartField
{
    Q_OBJECT
public:
    explicit TTime(QWidget *parent, QPoint lowerLeft = {}, QSize size = QSize(84, 20));
    QString className() const override { return QStringLiteral("TTime"); }

    // An empty value (empty text, 0, empty date, NIL) shows the current time; a text is read at
    // the fixed positions 1-2, 4-5 and 7-8; any other value keeps the previous Buffer.
    void setData(const Value &value) override;
    Value getData() override;
    bool isValid() override;
    QString partsText() const;

protected:
    bool isSeparatorKey(int platformKey) const override;
    void enterPressed() override;
};

} // namespace zpv::gui
